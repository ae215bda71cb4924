// Private to the files of readers' accounts: the interface of each account, which the factory makes.
#pragma once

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

// accessible_labels.cpp
QAccessibleInterface* LabelAccount(QLabel& label);

// accessible_help.cpp
QAccessibleInterface* HelpPageAccount(QTextBrowser& page);
QAccessibleInterface* HelpLinkAccount(QWidget& link);

}  // namespace kv2ed::ui
