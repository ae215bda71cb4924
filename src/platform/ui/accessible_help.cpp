#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextLayout>
#include <utility>

#include "platform/ui/accessible.h"
#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// A help page, which readers read as Qt tells a text browser, but which takes no text from them: Qt's own account lets
// a reader write into a page that it tells them is read-only. A range outside the text finds nothing.
class PageInterface : public ShownControlInterface, public QAccessibleTextInterface {
 public:
  explicit PageInterface(QTextBrowser* page) : ShownControlInterface(page, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Page()->toPlainText() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = state.multiLine = true;
    return state;
  }

  QString text(int startOffset, int endOffset) const override {
    if (endOffset == -1) endOffset = characterCount();
    if (!IsRange(startOffset, endOffset)) return {};
    QTextCursor cursor = At(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, '\n');
  }
  int characterCount() const override { return Page()->document()->characterCount() - 1; }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Page()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
  }
  int selectionCount() const override { return Page()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) setCursorPosition(Page()->textCursor().position());
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0 || !IsRange(startOffset, endOffset)) return;
    QTextCursor cursor = At(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    Page()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return Page()->textCursor().position(); }
  void setCursorPosition(int position) override {
    if (IsRange(position, position)) Page()->setTextCursor(At(position));
  }

  QRect characterRect(int offset) const override {
    if (!IsCharacter(offset)) return {};
    const QRect left = Page()->cursorRect(At(offset));
    const QRect right = Page()->cursorRect(At(offset + 1));
    const int width = right.top() == left.top() ? right.left() - left.left() : 0;
    return {Page()->viewport()->mapToGlobal(left.topLeft()), QSize(width, left.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Page()->cursorForPosition(Page()->viewport()->mapFromGlobal(point)).position();
  }
  // Scrolls the range's start into view, leaving the cursor where it is.
  void scrollToSubstring(int startIndex, int endIndex) override {
    if (!IsRange(startIndex, endIndex)) return;
    const QRect start = Page()->cursorRect(At(startIndex));
    if (!Page()->viewport()->rect().contains(start)) {
      Page()->verticalScrollBar()->setValue(Page()->verticalScrollBar()->value() + start.top());
    }
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    offset = offset == kCaret ? cursorPosition() : offset;
    return Unit(IsCharacter(offset) ? UnitAt(offset, boundary) : kNothing, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    offset = offset == kCaret ? cursorPosition() : offset;
    if (!IsRange(offset, offset)) return Unit(kNothing, startOffset, endOffset);
    const int start = offset < characterCount() ? UnitAt(offset, boundary).first : offset;
    return Unit(start > 0 ? UnitAt(start - 1, boundary) : kNothing, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    offset = offset == kCaret ? cursorPosition() : offset;
    if (!IsCharacter(offset)) return Unit(kNothing, startOffset, endOffset);
    const int end = UnitAt(offset, boundary).second;
    return Unit(end < characterCount() ? UnitAt(end, boundary) : kNothing, startOffset, endOffset);
  }

 private:
  // The offset by which a reader asks at the cursor, and the range that stands for no unit.
  static constexpr int kCaret = -2;
  static constexpr std::pair kNothing{-1, -1};

  QTextBrowser* Page() const { return static_cast<QTextBrowser*>(widget()); }

  bool IsRange(int startOffset, int endOffset) const {
    return 0 <= startOffset && startOffset <= endOffset && endOffset <= characterCount();
  }
  bool IsCharacter(int offset) const { return 0 <= offset && offset < characterCount(); }

  QTextCursor At(int offset) const {
    QTextCursor cursor(Page()->document());
    cursor.setPosition(offset);
    return cursor;
  }

  QString Unit(std::pair<int, int> unit, int* startOffset, int* endOffset) const {
    std::tie(*startOffset, *endOffset) = unit;
    return unit == kNothing ? QString() : text(unit.first, unit.second);
  }

  // The unit around the character at the offset. The units of a kind follow one another without a gap: a word runs on
  // over the blanks after it, and a line, a paragraph or a sentence that ends its paragraph takes the line end.
  std::pair<int, int> UnitAt(int offset, QAccessible::TextBoundaryType boundary) const {
    const QTextDocument& page = *Page()->document();
    const int length = characterCount();
    switch (boundary) {
      case QAccessible::CharBoundary: return {offset, offset + 1};
      case QAccessible::WordBoundary: {
        const auto startsWord = [&](int at) {
          return at == 0 || (page.characterAt(at - 1).isSpace() && !page.characterAt(at).isSpace());
        };
        int start = offset;
        while (!startsWord(start)) --start;
        int end = offset + 1;
        while (end < length && !startsWord(end)) ++end;
        return {start, end};
      }
      case QAccessible::LineBoundary:
      case QAccessible::ParagraphBoundary: {
        const QTextBlock block = page.findBlock(offset);
        const int blockEnd = std::min(block.position() + block.length(), length);
        // A paragraph that is not laid out is taken as one line.
        const QTextLine line = block.layout()->lineForTextPosition(offset - block.position());
        if (boundary == QAccessible::ParagraphBoundary || !line.isValid()) return {block.position(), blockEnd};
        const int start = block.position() + line.textStart();
        const bool last = line.lineNumber() == block.layout()->lineCount() - 1;
        return {start, last ? blockEnd : start + line.textLength()};
      }
      case QAccessible::SentenceBoundary: {
        const QTextBlock block = page.findBlock(offset);
        // The line end belongs to the paragraph's last sentence, and is all of an empty paragraph.
        const int within = std::min(offset - block.position(), static_cast<int>(block.text().size()) - 1);
        if (within < 0) return {offset, offset + 1};
        QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, block.text());
        sentences.setPosition(within);
        const int start = sentences.isAtBoundary() ? within : sentences.toPreviousBoundary();
        sentences.setPosition(within);
        const int end = sentences.toNextBoundary();
        const int blockEnd = block.position() + block.length() - 1;
        const int last = end < 0 || block.position() + end == blockEnd ? blockEnd + 1 : block.position() + end;
        return {block.position() + std::max(start, 0), std::min(last, length)};
      }
      case QAccessible::NoBoundary: break;
    }
    return {0, length};
  }
};

// Stands in the page for the link that its cursor selects. Qt tells readers of the text alone, which they do not read
// out where the cursor moves to a link, so that the links that Tab reaches were silent. It draws nothing and lets the
// mouse through to the text.
class LinkInterface : public ShownControlInterface {
 public:
  explicit LinkInterface(QWidget* link) : ShownControlInterface(link, QAccessible::Link) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.linked = true;
    state.focused = Page() != nullptr && Page()->hasFocus();
    return state;
  }

 private:
  QWidget* Page() const {
    QWidget* viewport = widget()->parentWidget();
    return viewport != nullptr ? viewport->parentWidget() : nullptr;
  }
};

constexpr const char* kSelectedLink = "kv2edSelectedLink";

QWidget* SelectedLinkOf(const QTextBrowser& page) {
  return page.viewport()->findChild<QWidget*>(kSelectedLink, Qt::FindDirectChildrenOnly);
}

}  // namespace

QAccessibleInterface* HelpPageAccount(QTextBrowser& page) { return new PageInterface(&page); }

QAccessibleInterface* HelpLinkAccount(QWidget& link) { return new LinkInterface(&link); }

void FocusSelectedLink(QTextBrowser& page) {
  const QTextCursor cursor = page.textCursor();
  QTextCursor start = cursor;
  start.setPosition(cursor.selectionStart());
  QTextCursor end = cursor;
  end.setPosition(cursor.selectionEnd());
  if (!cursor.hasSelection() || !end.charFormat().isAnchor()) return;
  // Each link is a new object, since readers keep what they have learnt of one.
  if (QWidget* former = SelectedLinkOf(page)) delete former;
  auto* link = new QWidget(page.viewport());
  link->setObjectName(kSelectedLink);
  GiveAccount(*link, Account::HelpLink);
  link->setAttribute(Qt::WA_TransparentForMouseEvents);
  link->setAccessibleName(cursor.selectedText());
  link->setGeometry(QRect(page.cursorRect(start).topLeft(), page.cursorRect(end).bottomRight()).normalized());
  link->show();
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(link, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void FocusNewText(QTextBrowser& page) {
  page.setAccessibleName(page.document()->firstBlock().text());
  if (QWidget* link = SelectedLinkOf(page)) delete link;
  if (!page.hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(&page, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace kv2ed::ui