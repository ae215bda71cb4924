// The simulated user sends real key and mouse events to the real widgets of the window in front. It finds them as a
// person or a screen reader would, by their captions and labels, and throws when it cannot. Its texts are UTF-8.
#pragma once

#include <QtCore/qnamespace.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv2ed::test {

using Texts = std::vector<std::string>;
using MenuPath = std::vector<std::string>;

// A control by its caption or label; of several with the same label, the nth from the top left.
struct Label {
  Label(const char* name, int index = 0) : text(name), nth(index) {}

  std::string text;
  int nth;
};

class User {
 public:
  void Choose(const MenuPath& path) const;
  bool CanChoose(const MenuPath& path) const;
  Texts MenuItems(const MenuPath& path) const;

  // Opens the menus on the path, and presses the key there.
  void PressKeyInMenu(const MenuPath& path, Qt::Key key) const;

  // Clicks a button, a check box or a tab.
  void Press(const Label& label) const;

  // Replaces what a field holds.
  void Type(const Label& label, const std::string& text) const;
  void TypeAll(const std::vector<std::pair<Label, std::string>>& texts) const;

  // Chooses an entry of a drop-down list, or clicks one of a list.
  void Pick(const Label& label, const std::string& entry) const;
  void DoubleClick(const Label& label, const std::string& entry) const;

  void Focus(const Label& label) const;

  // Clicks into the middle of a field.
  void ClickField(const Label& label) const;
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

  // Types a name into the file dialog, and confirms it.
  void ChooseFile(const std::string& name) const;

  // Clicks into a window behind the one in front, which brings it to the front and, as a window manager would, makes
  // it the active window.
  void ClickInto(const std::string& title) const;

  // Clicks the close button of the window in front, or of the main window.
  void CloseWindow() const;
  void CloseMainWindow() const;

  // Texts are given without trailing blanks. A check box reads "on" or "off".
  std::string Value(const Label& label) const;
  Texts Entries(const Label& label) const;
  Texts MarkedEntries(const Label& label) const;
  bool IsEnabled(const Label& label) const;
  std::string FocusedLabel() const;

  // Of the window in front.
  std::string Title() const;
  Texts Labels() const;
  std::string PageText() const;

  // From the main window to the one in front.
  Texts WindowTitles() const;

  // Of the window that has the keyboard focus; empty if none has.
  std::string ActiveTitle() const;

  // "title: text" of the message box in front, which is then answered.
  std::string Answer(const Label& button = "OK") const;

  // Runs code as the action of an event, as a menu command would be run.
  void InProgram(std::function<void()> action) const;

  // Ends the program, whatever it is showing.
  void Leave() const;
};

}  // namespace kv2ed::test
