// Private to the files of readers' accounts: the interface of each account, which the factory makes.
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QAbstractItemView;
class QAbstractSpinBox;
class QAccessibleInterface;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace kv2ed::ui {

// The interface of a control of ours, which readers find only while its window is shown. Of a window that is not, as a
// dialog while it is filled, they could use nothing, and Qt tells them nothing of it: they would ask back about each
// text and name set there before they said the dialog's title.
class ShownControlInterface : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  bool isValid() const override;
};

// accessible_buttons.cpp
QAccessibleInterface* ButtonAccount(QAbstractButton& button);

// accessible_text.cpp
QAccessibleInterface* TextFieldAccount(QLineEdit& field);
QAccessibleInterface* SpinButtonAccount(QAbstractSpinBox& spin);
QAccessibleInterface* SpinFieldAccount(QLineEdit& field);
QAccessibleInterface* DropDownAccount(QComboBox& box);
QAccessibleInterface* ShownValueAccount(QLabel& label);

// accessible_lists.cpp
QAccessibleInterface* ListAccount(QAbstractItemView& list);
QAccessibleInterface* NotebookAccount(QTabWidget& notebook);
QAccessibleInterface* NotebookTabsAccount(QTabBar& tabs);
QAccessibleInterface* NotebookPagesAccount(QStackedWidget& pages);
QAccessibleInterface* NotebookPageAccount(QWidget& page);

// accessible_labels.cpp
QAccessibleInterface* LabelAccount(QLabel& label);

// accessible_bus.cpp: once, with the factory.
void GuardBusRequests();

// accessible_help.cpp
QAccessibleInterface* HelpPageAccount(QTextBrowser& page);
QAccessibleInterface* HelpLinkAccount(QWidget& link);

}  // namespace kv2ed::ui
