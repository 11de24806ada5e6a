/*
 * Wraps a Qt combo box as a control that keeps its chosen entry in listIndex_, apart from Qt's
 * current index. Its Text comes from the edit field, except in style 2, the uneditable list.
 * Programmatic changes set quiet_, so any activated signal they set off is not taken as a user
 * choice. User choices and select() both end in userChose, which raises Click only when the entry
 * changes.
 */
#include "combo_box.h"

#include <QComboBox>
#include <QLineEdit>

#include "store_error.h"

namespace controls {

namespace {
[[noreturn]] void badIndex() { throw store::StoreError("Invalid property array index"); }
}  // namespace

ComboBox::ComboBox(Container& parent, QString name) : Control(parent, std::move(name), new QComboBox, Layer::Windowed) {
  QComboBox* c = combo();
  c->setInsertPolicy(QComboBox::NoInsert);
  connectEvent(c, &QComboBox::activated, [this](int index) { userChose(index); });
  setStyle(0);
  setDefaultColors(vbWindowBackground, vbWindowText);
  Move(0, 0, 1215, 315);
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget()); }

void ComboBox::setStyle(int style) {
  style_ = style;
  QComboBox* c = combo();
  quiet_ = true;
  c->setEditable(style != 2);
  if (QLineEdit* edit = c->lineEdit()) {
    // Registering the inner edit field with this element lets its mouse and key events reach this
    // control's handlers.
    adoptWidget(edit);
    connectEvent(edit, &QLineEdit::textEdited, [this] { raise(Change); });
    edit->clear();
  }
  c->setCurrentIndex(listIndex_);
  quiet_ = false;
}

void ComboBox::AddItem(const QString& item, int index) {
  QComboBox* c = combo();
  if (index < -1 || index > c->count()) badIndex();
  const QString text = Text();
  quiet_ = true;
  c->insertItem(index < 0 ? c->count() : index, item);
  // Inserting at or before the chosen entry shifts it down: with entry 2 chosen, an insert at 1
  // makes it 3, while an append (-1) never shifts it.
  if (listIndex_ >= 0 && index >= 0 && index <= listIndex_) ++listIndex_;
  c->setCurrentIndex(listIndex_);
  // Moving Qt's current index rewrites the edit field, so the text read before the insert is put
  // back.
  if (style_ != 2) c->setEditText(text);
  quiet_ = false;
}

void ComboBox::RemoveItem(int index) {
  QComboBox* c = combo();
  if (index < 0 || index >= c->count()) badIndex();
  quiet_ = true;
  c->removeItem(index);
  // Removing the chosen entry leaves nothing chosen.
  if (index == listIndex_) listIndex_ = -1;
  else if (index < listIndex_) --listIndex_;
  c->setCurrentIndex(listIndex_);
  quiet_ = false;
}

void ComboBox::Clear() {
  quiet_ = true;
  combo()->clear();
  listIndex_ = -1;
  if (style_ != 2) combo()->setEditText({});
  quiet_ = false;
}

int ComboBox::ListCount() const { return combo()->count(); }

QString ComboBox::List(int index) const { return index >= 0 && index < combo()->count() ? combo()->itemText(index) : QString(); }

void ComboBox::setList(int index, const QString& item) {
  if (index < 0 || index >= combo()->count()) badIndex();
  combo()->setItemText(index, item);
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= combo()->count()) throw store::StoreError("Invalid property value");
  if (index == listIndex_) return;
  quiet_ = true;
  listIndex_ = index;
  combo()->setCurrentIndex(index);
  if (style_ != 2 && index >= 0) combo()->setEditText(combo()->itemText(index));
  quiet_ = false;
  raise(Click);
}

QString ComboBox::Text() const {
  if (style_ != 2) return combo()->currentText();
  return List(listIndex_);
}

void ComboBox::setText(const QString& text) {
  if (style_ != 2) {
    combo()->setEditText(text);
    raise(Change);
    return;
  }
  // MatchFixedString compares the whole text and ignores case, so "abc" chooses an entry "ABC".
  const int index = combo()->findText(text, Qt::MatchFixedString);
  if (index < 0) throw store::StoreError("Invalid property value");
  setListIndex(index);
}

void ComboBox::userChose(int index) {
  if (quiet_) return;
  if (index == listIndex_) return;
  listIndex_ = index;
  raise(Click);
}

bool ComboBox::select(int index) {
  if (!acceptsUserInput() || index < 0 || index >= combo()->count()) return false;
  combo()->setCurrentIndex(index);
  // Emitting activated takes the same path as a real choice, so userChose raises Click if the
  // entry changes.
  emit combo()->activated(index);
  return true;
}

}  // namespace controls
