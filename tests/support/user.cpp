/*
 * Turns a script's wishes into key and mouse events on the program's widgets, and reads back what
 * they show. The methods of User run on the script's thread and cross over through stage::Do, or
 * through Ask when they need an answer; the helpers above them touch widgets and so belong inside
 * such a call. Controls are looked up afresh each time, by name among the visible widgets of the
 * front window, and a failed search throws an error that Do carries back to the script.
 */
#include "support/user.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "platform/runtime/error.h"
#include "platform/ui/events.h"
#include "support/stage.h"

namespace kv2ed::test {
namespace {

// The answer lives on the script's side and is filled in on the program's thread, so its type must
// be default constructible and assignable.
template <class Query>
auto Ask(const Query& query) {
  decltype(query()) answer{};
  stage::Do([&] { answer = query(); });
  return answer;
}

// Needs at least one visible window, as back() of an empty vector is undefined.
QWidget& Front() { return *stage::Windows().back(); }

// The QWindow holds the title with Qt's "[*]" placeholder already resolved, which windowTitle()
// would still contain. A widget has that handle once its native window has been created.
std::string TitleOf(const QWidget* window) { return window->windowHandle()->title().toStdString(); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + " in \"" + TitleOf(&Front()) + '"'); }

std::string Shown(QString text) {
  while (text.endsWith(' ')) text.chop(1);
  return text.toStdString();
}

// "&Save" becomes "Save", and "Cut && Paste" becomes "Cut & Paste", since the pattern takes the
// second ampersand as the character to keep.
std::string WithoutMnemonic(const QString& caption) {
  static const QRegularExpression mnemonic("&(.)");
  return Shown(QString(caption).replace(mnemonic, "\\1"));
}

// A button's caption goes before its accessible name. Other widgets count by accessible name if
// they can take the focus, so a plain label does not get in the way of the field beside it.
std::string NameOf(const QWidget& widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  if (button != nullptr && !button->text().isEmpty()) return WithoutMnemonic(button->text());
  return widget.focusPolicy() != Qt::NoFocus ? Shown(widget.accessibleName()) : "";
}

// From top to bottom, then from left to right, by the middles of the widgets on screen: (50, 40),
// (200, 40), (10, 90).
template <class Widget>
std::vector<Widget*> Visible() {
  std::vector<Widget*> found;
  for (Widget* widget : Front().findChildren<Widget*>()) {
    // findChildren also descends into dialogs that are children of this window, hence the second
    // test.
    if (widget->isVisible() && widget->window() == &Front()) found.push_back(widget);
  }
  std::ranges::stable_sort(found, std::less(), [](const QWidget* widget) {
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    return std::pair(middle.y(), middle.x());
  });
  return found;
}

// The order by x decides what nth means: of two matches, 0 is the left one, 1 the right one, and 2
// fails. Matches with the same x keep their order from top to bottom, because the sort is stable.
// Note that x() counts from each control's own parent.
template <class Widget = QWidget>
Widget& Find(const Label& label) {
  std::vector<Widget*> named = Visible<Widget>();
  std::erase_if(named, [&](const QWidget* widget) { return NameOf(*widget) != label.text; });
  // Controls that share a label stand in one row, though not always at quite the same height.
  std::ranges::stable_sort(named, std::less(), &QWidget::x);
  if (label.nth >= std::ssize(named)) Fail("No control \"" + label.text + '"');
  return *named[label.nth];
}

// For methods that act on a control; those that read one use Find, so that a disabled control can
// still be read.
template <class Widget = QWidget>
Widget& FindEnabled(const Label& label) {
  auto& widget = Find<Widget>(label);
  if (!widget.isEnabled()) Fail('"' + label.text + "\" is disabled");
  return widget;
}

// The click goes to whichever widget lies on top at that place.
void Click(QWidget& widget, QPoint place) {
  // The place is converted twice, to the window for childAt and then to the widget found there, as
  // mouseClick takes local coordinates. It must hit a child of the window, or childAt returns
  // null.
  const QPoint inWindow = widget.mapTo(widget.window(), place);
  QWidget* onTop = widget.window()->childAt(inWindow);
  QTest::mouseClick(onTop, Qt::LeftButton, {}, onTop->mapFrom(widget.window(), inWindow));
}

void TypeInto(QWidget& field, const std::string& text) {
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Delete);
  for (const QChar c : QString::fromStdString(text)) {
    // The character travels as the event's text, so it needs no key of its own. A character
    // outside the basic plane arrives as two events, one for each half of its surrogate pair.
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), {});
  }
}

QMenuBar& MenuBar() { return *stage::Windows().front()->findChild<QMenuBar*>(); }

// Each caption is sought in the menu of the item before it, so all items but the last must have a
// submenu.
std::vector<QAction*> ActionsOn(const MenuPath& path) {
  std::vector<QAction*> actions;
  const QWidget* menu = &MenuBar();
  for (const std::string& caption : path) {
    const QList<QAction*> items = menu->actions();
    const auto item =
        std::ranges::find(items, caption, [](QAction* action) { return WithoutMnemonic(action->text()); });
    if (item == items.end()) Fail("No menu item \"" + caption + '"');
    actions.push_back(*item);
    menu = (*item)->menu();
  }
  return actions;
}

// Takes a combo box or a list widget; for anything else the cast throws std::bad_cast.
Texts EntriesOf(const QWidget& widget) {
  const auto* combo = qobject_cast<const QComboBox*>(&widget);
  const QAbstractItemModel* model = combo ? combo->model() : dynamic_cast<const QListWidget&>(widget).model();
  Texts entries(model->rowCount());
  for (int row = 0; row < model->rowCount(); ++row) entries[row] = Shown(model->index(row, 0).data().toString());
  return entries;
}

// Of equal entries, the first one counts.
int RowOf(const QWidget& list, const std::string& entry) {
  const Texts entries = EntriesOf(list);
  const auto found = std::ranges::find(entries, entry);
  if (found == entries.end()) Fail("No entry \"" + entry + '"');
  return static_cast<int>(found - entries.begin());
}

// The rectangle is relative to the viewport and changes with scrolling, so it is read after the
// scroll, and callers must click on the viewport with it.
QPoint ScrollTo(QListWidget& list, const std::string& entry) {
  const QListWidgetItem* item = list.item(RowOf(list, entry));
  list.scrollToItem(item);
  return {5, list.visualItemRect(item).center().y()};
}

}  // namespace

void User::Choose(const MenuPath& path) const { PressKeyInMenu(path, Qt::Key_Return); }

// An open modal dialog makes the answer false before the path is even looked up; otherwise an
// unknown caption throws. A disabled submenu on the way counts as much as a disabled item at the
// end.
bool User::CanChoose(const MenuPath& path) const {
  return Ask([&] {
    return QApplication::activeModalWidget() == nullptr && std::ranges::all_of(ActionsOn(path), &QAction::isEnabled);
  });
}

Texts User::MenuItems(const MenuPath& path) const {
  return Ask([&] {
    Texts captions;
    for (const QAction* item : ActionsOn(path).back()->menu()->actions())
      captions.push_back(WithoutMnemonic(item->text()));
    return captions;
  });
}

void User::PressKeyInMenu(const MenuPath& path, Qt::Key key) const {
  // Asked before Do, not within it: a nested Do would wait on the program's thread for a turn that
  // this same thread has to give.
  const bool reachable = CanChoose(path);
  stage::Do([&] {
    if (!reachable) Fail('"' + path.back() + "\" cannot be chosen");
    const std::vector<QAction*> actions = ActionsOn(path);
    MenuBar().setActiveAction(actions.front());
    // For File, Recent, a.kv the File menu gets Right on Recent, which opens the submenu, and that
    // one gets the key on a.kv. With a path of one caption the menu is opened and no key is
    // pressed.
    for (std::size_t i = 1; i < actions.size(); ++i) {
      QMenu* menu = actions[i - 1]->menu();
      menu->setActiveAction(actions[i]);
      QTest::keyClick(menu, i + 1 < actions.size() ? Qt::Key_Right : key);
    }
  });
}

void User::Press(const Label& label) const {
  stage::Do([&] {
    // Tabs are searched first, so a tab wins over a button with the same caption, and nth does not
    // matter for it.
    for (QTabBar* tabs : Visible<QTabBar>()) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (WithoutMnemonic(tabs->tabText(tab)) == label.text) return Click(*tabs, tabs->tabRect(tab).center());
      }
    }
    auto& button = FindEnabled<QAbstractButton>(label);
    // Near the left edge, because a check box reacts on its box and caption but not on the empty
    // space after them, where the middle of a wide one may lie.
    Click(button, {8, button.height() / 2});
  });
}

void User::Type(const Label& label, const std::string& text) const {
  stage::Do([&] { TypeInto(FindEnabled(label), text); });
}

void User::TypeAll(const std::vector<std::pair<Label, std::string>>& texts) const {
  // Each text has its own Do, so the program comes to rest in between and the next field is looked
  // up in its new state.
  for (const auto& [label, text] : texts) Type(label, text);
}

void User::Pick(const Label& label, const std::string& entry) const {
  stage::Do([&] {
    QWidget& widget = FindEnabled(label);
    if (auto* list = qobject_cast<QListWidget*>(&widget)) return Click(*list->viewport(), ScrollTo(*list, entry));
    auto& combo = dynamic_cast<QComboBox&>(widget);
    // From index 1 to row 3 takes two presses of Down, and the program is told of the entry passed
    // on the way too.
    const int row = RowOf(combo, entry);
    while (combo.currentIndex() != row) QTest::keyClick(&combo, combo.currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
  });
}

void User::DoubleClick(const Label& label, const std::string& entry) const {
  Pick(label, entry);
  stage::Do([&] {
    auto& list = Find<QListWidget>(label);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, ScrollTo(list, entry));
  });
}

void User::Focus(const Label& label) const {
  stage::Do([&] { FindEnabled(label).setFocus(); });
}

void User::ClickField(const Label& label) const {
  stage::Do([&] {
    QWidget& field = FindEnabled(label);
    Click(field, field.rect().center());
  });
}

void User::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
  stage::Do([&] {
    // The window's own focus widget is known even while another window is active.
    QWidget* focused = Front().focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &Front(), key, modifiers);
  });
}

void User::ChooseFile(const std::string& name) const {
  stage::Do([&] {
    if (qobject_cast<QFileDialog*>(&Front()) == nullptr) Fail("No file to choose");
    auto& field = *Front().findChild<QLineEdit*>("fileNameEdit");
    TypeInto(field, name);
    // Typing may have opened the list of completions; without it, Return acts on the typed name.
    if (QWidget* completions = QApplication::activePopupWidget()) completions->hide();
    QTest::keyClick(&field, Qt::Key_Return);
  });
}

void User::ClickInto(const std::string& title) const {
  stage::Do([&] {
    const std::vector<QWidget*> windows = stage::Windows();
    const auto window = std::ranges::find(windows, title, TitleOf);
    if (window == windows.end()) Fail("No window \"" + title + '"');
    (*window)->activateWindow();
    // The stage reorders its windows when one is shown, not when one is activated, so it has to be
    // told.
    stage::Raise(**window);
    QTest::mouseClick(*window, Qt::LeftButton, {}, {1, 1});
  });
}

void User::CloseWindow() const {
  stage::Do([] { Front().windowHandle()->close(); });
}

void User::CloseMainWindow() const {
  stage::Do([] { stage::Windows().front()->windowHandle()->close(); });
}

std::string User::Value(const Label& label) const {
  return Ask([&]() -> std::string {
    const QWidget& widget = Find(label);
    // Buttons must come first, since their "text" property is the caption and not the state. A
    // widget without such a property reads as empty.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->isChecked() ? "on" : "off";
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return Shown(combo->currentText());
    return Shown(widget.property("text").toString());
  });
}

Texts User::Entries(const Label& label) const {
  return Ask([&] { return EntriesOf(Find(label)); });
}

Texts User::MarkedEntries(const Label& label) const {
  return Ask([&] {
    const auto& list = Find<QListWidget>(label);
    Texts marked;
    // In the order of the rows, whatever the order of selection.
    for (int row = 0; row < list.count(); ++row) {
      if (list.item(row)->isSelected()) marked.push_back(Shown(list.item(row)->text()));
    }
    return marked;
  });
}

bool User::IsEnabled(const Label& label) const {
  return Ask([&] { return Find(label).isEnabled(); });
}

std::string User::FocusedLabel() const {
  return Ask([] { return NameOf(*Front().focusWidget()); });
}

std::string User::Title() const { return WindowTitles().back(); }

Texts User::Labels() const {
  return Ask([] {
    Texts texts;
    for (const QLabel* label : Visible<QLabel>()) texts.push_back(label->text().toStdString());
    return texts;
  });
}

std::string User::PageText() const {
  return Ask([] {
    // Returns at the first page found; a plain text edit goes before a text browser wherever they
    // stand.
    for (const QPlainTextEdit* page : Visible<QPlainTextEdit>()) return page->toPlainText().toStdString();
    for (const QTextBrowser* page : Visible<QTextBrowser>()) return page->toPlainText().toStdString();
    Fail("No text");
  });
}

Texts User::WindowTitles() const {
  return Ask([] {
    Texts titles;
    for (const QWidget* window : stage::Windows()) titles.push_back(TitleOf(window));
    return titles;
  });
}

std::string User::ActiveTitle() const {
  return Ask([] {
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr ? TitleOf(active) : std::string();
  });
}

std::string User::Answer(const Label& button) const {
  // Read before the button is pressed, as the box may be gone afterwards.
  std::string message = Ask([] {
    const auto* box = qobject_cast<const QMessageBox*>(&Front());
    if (box == nullptr) Fail("No message");
    return (box->windowTitle() + ": " + box->text()).toStdString();
  });
  Press(button);
  return message;
}

void User::InProgram(std::function<void()> action) const {
  // Passed on as an event instead of called here, where Do would catch what it throws and hand it
  // to the script.
  stage::Do([&] { ui::PostEvent(std::move(action)); });
}

void User::Leave() const {
  // One step in each round: a message box gets its last button, a file dialog is rejected, and
  // with neither in front the program is told to end. Does nothing if the program is not running.
  while (stage::IsRunning()) {
    stage::Do([] {
      if (auto* box = qobject_cast<QMessageBox*>(&Front())) return box->buttons().back()->click();
      if (auto* files = qobject_cast<QFileDialog*>(&Front())) return files->reject();
      ui::PostEvent([] { throw ProgramEnd{0}; });
    });
  }
}

}  // namespace kv2ed::test
