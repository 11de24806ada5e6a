/*
 * Shows a list of entries in a QListWidget and keeps the control's own index apart from Qt's rows:
 * an entry's index is its row plus firstIndex_, so entries that start below zero still sit on rows
 * from 0. listIndex_ is the record of the choice; moveSelection changes it and the widget under
 * quiet_, and its callers raise Click when it reports a move. Keyboard moves reach listIndex_
 * through currentRowChanged. Mouse presses and double clicks arrive as points in twips, are turned
 * into rows by rowAt, and select and dblClickItem send them at an entry's centre.
 */
#include "list_control.h"

#include <QFocusEvent>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "store_error.h"
#include "twips.h"

namespace controls {

namespace {

// A list that has no current entry gets its first one from Qt when it takes
// the focus by Tab, by the window's activation or from the window system.
// That entry is none the user chose: the focus leaves the current entry as
// it was.
class EntryList final : public QListWidget {
 public:
  bool takingFocus() const { return takingFocus_; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // A persistent index; an invalid one means no entry was current.
    const QPersistentModelIndex before = currentIndex();
    takingFocus_ = true;
    QListWidget::focusInEvent(event);
    // NoUpdate puts the current entry back without touching the selection; an invalid `before`
    // leaves none current again.
    if (currentIndex() != before) selectionModel()->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
    takingFocus_ = false;
  }

 private:
  bool takingFocus_ = false;
};

}  // namespace

ListControl::ListControl(Container& parent, QString name)
    : Control(parent, std::move(name), new EntryList, Layer::Windowed) {
  QListWidget* l = list();
  adoptWidget(l->viewport());
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  // The keyboard moves the selection as a click would.
  connectEvent(l, &QListWidget::currentRowChanged, [this, l](int row) {
    // Changes the control makes itself, and the one Qt makes when the focus arrives, are not the
    // user's.
    if (quiet_ || static_cast<EntryList*>(l)->takingFocus()) return;
    // Row -1 (no current entry) maps to -1 whatever firstIndex_ is; row 2 with firstIndex_ -1
    // gives entry 1.
    const int index = row < 0 ? -1 : row + firstIndex_;
    if (index != listIndex_) {
      listIndex_ = index;
      raise(Click);
    }
  });
  setDefaultColors(vbWindowBackground, vbWindowText);
  Move(0, 0, 1215, 1425);
}

QListWidget* ListControl::list() const { return static_cast<QListWidget*>(widget()); }

int ListControl::listCount() const { return list()->count(); }

QString ListControl::entry(int index) const {
  const int row = index - firstIndex_;
  // An index outside the rows gives an empty string: with firstIndex_ 0 and three rows, index 5
  // gives row 5 and so none.
  if (index < firstIndex_ || row >= list()->count()) return {};
  return list()->item(row)->text();
}

void ListControl::showRows(const QStringList& rows, int first) {
  // New rows reset the choice to -1 without raising Click.
  quiet_ = true;
  QListWidget* l = list();
  l->clear();
  l->addItems(rows);
  firstIndex_ = first;
  listIndex_ = -1;
  // In a folder list entry -1 is a row of its own: the open folder.
  l->setCurrentRow(first < 0 ? -1 - first : -1);
  quiet_ = false;
}

bool ListControl::moveSelection(int index) {
  // Returns false and leaves the widget alone when the index is already chosen.
  if (index == listIndex_) return false;
  quiet_ = true;
  listIndex_ = index;
  const int row = index - firstIndex_;
  QListWidget* l = list();
  // An index with no row, such as -1 in a list that starts at 0, leaves no current entry and
  // nothing selected.
  if (index < firstIndex_ || row >= l->count()) {
    l->setCurrentRow(-1);
    l->clearSelection();
  } else {
    // Lists with several selected entries keep their selection apart.
    const bool single = l->selectionMode() == QAbstractItemView::SingleSelection;
    l->setCurrentRow(row, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    l->scrollToItem(l->item(row));
  }
  quiet_ = false;
  return true;
}

void ListControl::setListIndex(int index) {
  // The lowest index accepted is -1, or firstIndex_ when the list starts lower; a refused index
  // throws before anything changes.
  if (index < std::min(-1, firstIndex_) || index >= listCount())
    throw store::StoreError("Invalid property value");
  if (moveSelection(index)) raise(Click);
}

int ListControl::TopIndex() const {
  const QListWidget* l = list();
  // The vertical scroll bar's value is taken as the top row, and firstIndex_ turns it into an
  // entry; an empty list gives 0.
  return l->count() ? l->verticalScrollBar()->value() + firstIndex_ : 0;
}

void ListControl::setTopIndex(int index) { list()->verticalScrollBar()->setValue(index - firstIndex_); }

int ListControl::rowAt(QPointF twips) const {
  const QPoint px(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
  // The point is in the list's pixels, but indexAt works in the viewport's, which gives -1 where
  // no entry lies.
  const QPoint inViewport = list()->viewport()->mapFrom(list(), px);
  return list()->indexAt(inViewport).row();
}

QPointF ListControl::entryPoint(int index) const {
  QListWidget* l = list();
  QListWidgetItem* item = l->item(index - firstIndex_);
  if (!item) return {};
  // The item is scrolled into view first, so its rectangle, and therefore the centre returned, lie
  // on screen.
  l->scrollToItem(item);
  const QPoint centre = l->viewport()->mapTo(l, l->visualItemRect(item).center());
  return {pixelsToTwips(centre.x()), pixelsToTwips(centre.y())};
}

void ListControl::userChoseEntry(int index, int shift) {
  (void)shift;
  // Click is left to the caller, which compares indexes around the whole press.
  moveSelection(index);
}

bool ListControl::userPress(int button, int shift, QPointF twips) {
  const int row = rowAt(twips);
  const int before = listIndex_;
  // Only the left button on an entry chooses it.
  if (row >= 0 && button == 1) userChoseEntry(row + firstIndex_, shift);
  list()->setFocus(Qt::MouseFocusReason);
  Control::userPress(button, shift, twips);
  // Click comes after the base handling and only if the index moved, so a press on the chosen
  // entry raises none.
  if (listIndex_ != before) raise(Click);
  return true;
}

bool ListControl::userDoubleClick(int button, int, QPointF twips) {
  const int row = rowAt(twips);
  if (row < 0 || button != 1) return true;
  // Click only if the entry changed, then DblClick, then the entry is opened.
  if (moveSelection(row + firstIndex_)) raise(Click);
  raise(DblClick);
  userOpenedEntry(row + firstIndex_);
  return true;
}

bool ListControl::select(int index, int button, int shift) {
  if (!acceptsUserInput() || index < firstIndex_ || index - firstIndex_ >= list()->count()) return false;
  const QPointF at = entryPoint(index);
  // When mouseDown refuses, no mouseUp is sent.
  if (!mouseDown(button, shift, at.x(), at.y())) return false;
  mouseUp(button, shift, at.x(), at.y());
  return true;
}

bool ListControl::dblClickItem(int index) {
  if (!acceptsUserInput() || index < firstIndex_ || index - firstIndex_ >= list()->count()) return false;
  const QPointF at = entryPoint(index);
  return dblClick(at.x(), at.y());
}

}  // namespace controls
