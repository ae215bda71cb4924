#include "platform/ui/accessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

constexpr const char* kAccount = "kv2edAccount";

template <class Widget>
Widget* As(QObject* object) {
  return qobject_cast<Widget*>(object);
}

QAccessibleInterface* MadeFor(Account account, QObject* object) {
  switch (account) {
    case Account::Button:
      if (auto* button = As<QAbstractButton>(object)) return ButtonAccount(*button);
      break;
    case Account::Label:
      if (auto* label = As<QLabel>(object)) return LabelAccount(*label);
      break;
    case Account::ShownValue:
      if (auto* label = As<QLabel>(object)) return ShownValueAccount(*label);
      break;
    case Account::TextField:
      if (auto* field = As<QLineEdit>(object)) return TextFieldAccount(*field);
      break;
    case Account::SpinButton:
      if (auto* spin = As<QAbstractSpinBox>(object)) return SpinButtonAccount(*spin);
      break;
    case Account::SpinField:
      if (auto* field = As<QLineEdit>(object)) return SpinFieldAccount(*field);
      break;
    case Account::DropDown:
      if (auto* box = As<QComboBox>(object)) return DropDownAccount(*box);
      break;
    case Account::List:
      if (auto* list = As<QAbstractItemView>(object)) return ListAccount(*list);
      break;
    case Account::Notebook:
      if (auto* notebook = As<QTabWidget>(object)) return NotebookAccount(*notebook);
      break;
    case Account::NotebookTabs:
      if (auto* tabs = As<QTabBar>(object)) return NotebookTabsAccount(*tabs);
      break;
    case Account::NotebookPages:
      if (auto* pages = As<QStackedWidget>(object)) return NotebookPagesAccount(*pages);
      break;
    case Account::NotebookPage:
      if (auto* page = As<QWidget>(object)) return NotebookPageAccount(*page);
      break;
    case Account::HelpPage:
      if (auto* page = As<QTextBrowser>(object)) return HelpPageAccount(*page);
      break;
    case Account::HelpLink:
      if (auto* link = As<QWidget>(object)) return HelpLinkAccount(*link);
      break;
  }
  return nullptr;
}

// Qt asks with each class of the object's, the most derived first.
QAccessibleInterface* Interface(const QString& /*className*/, QObject* object) {
  const QVariant account = object != nullptr ? object->property(kAccount) : QVariant();
  return account.isValid() ? MadeFor(static_cast<Account>(account.toInt()), object) : nullptr;
}

}  // namespace

bool ShownControlInterface::isValid() const {
  if (!QAccessibleWidget::isValid()) return false;
  // A drop-down's list is found in the drop-down, though it drops in a window of its own.
  const QWidget* window = widget()->window();
  while (window->windowType() == Qt::Popup && window->parentWidget() != nullptr) {
    window = window->parentWidget()->window();
  }
  return window->isVisible();
}

void InstallAccessibleInterfaces() {
  // Qt asks the factories installed last first, and installs its own with the application.
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(Interface), GuardBusRequests(), true);
}

void GiveAccount(QWidget& widget, Account account) {
  widget.setProperty(kAccount, static_cast<int>(account));
  // Qt may have made its own interface while the widget was being made, and keeps it: a list asks for one as it tells
  // of its model from its constructor, a file dialog as it makes its fields. It is forgotten, so that the next question
  // finds the account given.
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget)));
}

}  // namespace kv2ed::ui
