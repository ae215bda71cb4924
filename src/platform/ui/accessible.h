// Private to the window layer: what screen readers are told of the controls, where Qt's own account falls short.
#pragma once

class QAbstractItemModel;
class QLabel;
class QString;
class QTextBrowser;
class QWidget;

namespace kv2ed::ui {

// Once the application exists, and before the first control is made.
void InstallAccessibleInterfaces();

// The text without the blanks that pad it at its end, as a name in the game.
QString Unpadded(const QString& text);

// Readers hear each entry without the blanks that pad it, while the list shows them.
void ReadEntriesUnpadded(QAbstractItemModel& entries);

// Lets a label of the program's own tell readers what it labels. Right after the label is made.
void ServeProgramLabel(QLabel& label);

// Tells readers of the link that the page's cursor selects as of the focus within the page.
void FocusSelectedLink(QTextBrowser& page);

// Names the page after the heading of the text that it now shows, and tells readers of it as if the page had just
// taken the focus, where it has the focus.
void FocusNewText(QTextBrowser& page);

// Tells readers that the label names the field, where it shares that with another label or the field with another.
void ShareLabel(QLabel& label, QWidget& field);

}  // namespace kv2ed::ui
