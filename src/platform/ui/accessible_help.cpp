#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextBrowser>

#include "platform/ui/accessible.h"
#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// Stands in the page for the link that its cursor selects. Qt tells readers of the text alone, which they do not read
// out where the cursor moves to a link, so that the links that Tab reaches were silent. It draws nothing and lets the
// mouse through to the text.
class LinkInterface : public QAccessibleWidget {
 public:
  explicit LinkInterface(QWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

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