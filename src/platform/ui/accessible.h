// Private to the window layer: what screen readers are told of the controls, where Qt's own account falls short.
//
// A control gets an account of ours by the one who makes it, at once, with `GiveAccount`; a widget that is given none
// keeps Qt's own, and so do those that Qt makes inside its own widgets, unless the code that owns them gives them one
// (a notebook its row of tabs, a spin button its line edit). To add a reader's account of a new control:
// - its account: a name in `Account`, its interface in the file of its kind (accessible_text.cpp for what holds a
//   text, accessible_lists.cpp for lists and tabs, accessible_labels.cpp, accessible_help.cpp), made by the factory in
//   accessible.cpp, and a `ShownControlInterface`, so that readers are told nothing of it while its window is hidden;
// - its events: what it tells readers as it changes, sent where it changes, in the control's own file (lists.cpp,
//   spinbutton.cpp, controls.cpp, help.cpp), and only while `QAccessible::isActive()`; an interface tells only what
//   it alone knows, as a drop-down the entry that it gives readers as its text;
// - its test: what a reader hears as the user works, in tests/platform/heard_test.cpp with tests/support/reader.h,
//   in both languages where the words differ.
#pragma once

class QAbstractItemModel;
class QLabel;
class QString;
class QTextBrowser;
class QWidget;

namespace kv2ed::ui {

enum class Account {
  Button,         // a QAbstractButton: a push button, a check box, a radio button
  Label,          // a QLabel of the program's, that tells the fields it names
  ShownValue,     // a QLabel that shows a value, told as a field that only shows; given by the layout, which finds it
  TextField,      // a QLineEdit
  SpinButton,     // a QAbstractSpinBox, whose text ends with the word that explains its number
  SpinField,      // the QLineEdit inside a QAbstractSpinBox, which readers are told nothing of
  DropDown,       // a QComboBox that takes no typed text
  List,           // a QAbstractItemView of one column; the entries of one of multiple selection hold check boxes
  Notebook,       // a QTabWidget
  NotebookTabs,   // its QTabBar
  NotebookPages,  // the QStackedWidget that holds its pages
  NotebookPage,   // the QWidget of one of its pages
  HelpPage,       // the QTextBrowser that shows a help page, which can be read but not changed
  HelpLink,       // the QWidget that stands in a help page for its selected link
};

// Once the application exists, and before the first control is made.
void InstallAccessibleInterfaces();

// Right after the widget is made.
void GiveAccount(QWidget& widget, Account account);

// What a reader says for a label: its caption, or the whole of it where only a part is shown, without the blanks that
// pad a name in the game.
QString SpokenName(const QLabel& label);

// Readers hear each entry without the blanks that pad it, while the list shows them.
void ReadEntriesUnpadded(QAbstractItemModel& entries);

// Tells readers of the link that the page's cursor selects as of the focus within the page.
void FocusSelectedLink(QTextBrowser& page);

// Names the page after the heading of the text that it now shows, and tells readers of it as if the page had just
// taken the focus, where it has the focus.
void FocusNewText(QTextBrowser& page);

// Tells readers that the label names the field, where it shares that with another label or the field with another.
void ShareLabel(QLabel& label, QWidget& field);

}  // namespace kv2ed::ui
