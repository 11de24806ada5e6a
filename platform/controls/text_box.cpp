/*
 * A text box over a QPlainTextEdit that keeps its text with "\n" line breaks inside and hands it
 * out with "\r\n" in Text and SelText. The editor subclass screens keys and pastes: a single-line
 * box drops Enter and turns pasted breaks into spaces, and allowsTyping refuses what Locked
 * forbids or what would pass MaxLength, counted in the "\r\n" form. Every change to the document
 * raises Change, setText included. Multi-line, scroll bars and wrapping depend on each other, so
 * setMultiLine and setScrollBars both end in applyScrollBars.
 */
#include "text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace controls {

// The editor behind a text box: keeps one line in a single-line box and
// refuses what MaxLength and Locked forbid.
class TextEdit : public QPlainTextEdit {
 public:
  // owner_ is the TextBox that creates this editor.
  explicit TextEdit(TextBox* owner) : owner_(owner) {}
  TextBox* owner_;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in a single-line box is dropped and never reaches the editor.
    if (enter && !owner_->multiLine_) return;
    const QString typed = enter ? QString("\n") : event->text();
    // Only Enter or a key that types a printable character adds text; movement and control keys
    // pass straight on.
    const bool adds = enter || (!typed.isEmpty() && typed.at(0).isPrint());
    if (adds && !owner_->allowsTyping(typed)) return;
    // Typed characters are already refused by allowsTyping in a locked box; these are the keys
    // that would remove text or break a line.
    if (owner_->locked_ && (enter || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) return;
    QPlainTextEdit::keyPressEvent(event);
  }
  void insertFromMimeData(const QMimeData* source) override {
    QString text = source->text();
    // "\r\n" is replaced first so that a pair gives one space: "a\r\nb" becomes "a b".
    if (!owner_->multiLine_) text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    // A paste that would pass MaxLength is refused whole, not cut short.
    if (!owner_->allowsTyping(text)) return;
    insertPlainText(text);
  }
};

TextBox::TextBox(Container& parent, QString name)
    : Control(parent, std::move(name), new TextEdit(this), Layer::Windowed) {
  QPlainTextEdit* e = edit();
  adoptWidget(e->viewport());
  e->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves the focus instead of inserting a tab character.
  e->setTabChangesFocus(true);
  e->document()->setDocumentMargin(1);
  applyScrollBars();
  // Change is raised for every change to the document, whether typed, pasted or set by setText.
  connectEvent(e, &QPlainTextEdit::textChanged, [this] { raise(Change); });
  setDefaultColors(vbWindowBackground, vbWindowText);
  Move(0, 0, 1215, 285);
}

QPlainTextEdit* TextBox::edit() const { return static_cast<QPlainTextEdit*>(widget()); }

QString TextBox::Text() const {
  QString text = edit()->toPlainText();
  // "a\nb" comes out as "a\r\nb", four characters.
  text.replace('\n', "\r\n");
  return text;
}

void TextBox::setText(const QString& text) {
  QString plain = text;
  // "\r\n" and a lone "\r" both become "\n"; in a single-line box they then become spaces.
  plain.replace("\r\n", "\n").replace('\r', '\n');
  if (!multiLine_) plain.replace('\n', ' ');
  // Equal text is not set again, so it raises no Change.
  if (plain == edit()->toPlainText()) return;
  edit()->setPlainText(plain);
  // New text shows from its first line. A box whose window has not been
  // shown yet lays the text out for a size it does not have yet, and would
  // keep its first lines scrolled away.
  edit()->verticalScrollBar()->setValue(0);
}

void TextBox::setMultiLine(bool multiLine) {
  multiLine_ = multiLine;
  // Only a multi-line box wraps, at the widget's width.
  edit()->setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  edit()->setTabChangesFocus(true);
  applyScrollBars();
}

void TextBox::setScrollBars(int bars) {
  scrollBars_ = bars;
  // Bit 1 asks for a horizontal bar, which turns wrapping off so the lines can run past the edge.
  if (multiLine_ && (bars & 1)) edit()->setLineWrapMode(QPlainTextEdit::NoWrap);
  applyScrollBars();
}

void TextBox::applyScrollBars() {
  // Bits 1 and 2 choose the horizontal and vertical bars; they appear only in a multi-line box,
  // and then always, not only when needed.
  const bool horizontal = multiLine_ && (scrollBars_ & 1);
  const bool vertical = multiLine_ && (scrollBars_ & 2);
  edit()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TextBox::setLocked(bool locked) {
  locked_ = locked;
  edit()->setReadOnly(locked);
  // A locked box still lets the user select text with the mouse and the keyboard.
  edit()->setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                         : Qt::TextEditorInteraction);
  // The caret width is set again after the interaction flags change.
  setCaretVisible(caretVisible_);
}

void TextBox::setAlignment(int alignment) {
  alignment_ = alignment;
  // 1 is right, 2 is centre, and any other value is left.
  const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QTextOption option = edit()->document()->defaultTextOption();
  option.setAlignment(a);
  edit()->document()->setDefaultTextOption(option);
}

void TextBox::setBorderStyle(int style) {
  borderStyle_ = style;
  // 0 gives no frame; any other value gives a sunken panel.
  edit()->setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

int TextBox::SelStart() const { return edit()->textCursor().selectionStart(); }

int TextBox::SelLength() const {
  const QTextCursor c = edit()->textCursor();
  // Start and end are ordered, so the length is never negative, whichever way the selection was
  // made.
  return c.selectionEnd() - c.selectionStart();
}

QString TextBox::SelText() const {
  QString text = edit()->textCursor().selectedText();
  // Qt marks line breaks in a selection with the paragraph separator; they come out as "\r\n", as
  // in Text.
  text.replace(QChar::ParagraphSeparator, "\r\n");
  return text;
}

void TextBox::setSelStart(int start) {
  QTextCursor c = edit()->textCursor();
  // characterCount counts one more than the text, so the last position is count minus 1: for "abc"
  // the count is 4 and a start of 10 becomes 3. The selection collapses to that point.
  c.setPosition(std::clamp(start, 0, static_cast<int>(edit()->document()->characterCount()) - 1));
  edit()->setTextCursor(c);
}

void TextBox::setSelLength(int length) {
  QTextCursor c = edit()->textCursor();
  const int start = c.selectionStart();
  const int last = static_cast<int>(edit()->document()->characterCount()) - 1;
  c.setPosition(start);
  // The anchor stays at the selection's start: in "abc", start 1 with length 10 selects from 1 to
  // 3.
  c.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
  edit()->setTextCursor(c);
}

void TextBox::setCaretVisible(bool visible) {
  caretVisible_ = visible;
  // A width of 0 hides the caret.
  edit()->setCursorWidth(visible ? 1 : 0);
}

bool TextBox::allowsTyping(const QString& text) const {
  if (locked_) return false;
  if (maxLength_ <= 0) return true;
  // The selected text is replaced by what is typed, so its length is taken off, and line breaks
  // count as two characters. With MaxLength 5, text "ab\r\nc" and nothing selected, typing "x"
  // gives 6 and is refused.
  const qsizetype length = Text().size() - SelLength();
  QString added = text;
  added.replace('\n', "\r\n");
  return length + added.size() <= maxLength_;
}

}  // namespace controls
