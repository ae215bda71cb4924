// Labels, buttons, text fields and tab pages. Every text is shown as it is: nothing in it is interpreted.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace kv2ed::ui {

class StaticWindow : public Control {
 public:
  enum class Align { Left, Right };

  StaticWindow(Window& parent, Rect place, std::string_view caption = {}, Align align = Align::Left);

  void SetCaption(std::string_view caption);

  // Breaks the caption into lines between its words, where one line would need more room than the label has.
  void BreakWords();
};

// A label for a text of any length. It runs into the free room on its right, and then ends in an ellipsis.
class NameLabel : public Control {
 public:
  NameLabel(Window& parent, Rect place);

  // Shows the first `shown` characters of the caption; a screen reader says the whole of it.
  void SetCaption(std::string_view caption, std::size_t shown = std::string_view::npos);
};

// A frame around other controls, which may be its children or its siblings.
class GroupBox : public Control {
 public:
  GroupBox(Window& parent, Rect place, std::string_view caption = {});
};

class PushButtonWindow : public Control {
 public:
  // What the button is to its dialog's Enter and Esc.
  enum class Role { Other, Ok, Cancel };

  PushButtonWindow(Window& parent, Rect place, std::string_view caption, Role role = Role::Other);

  Action Activate;
};

// What check boxes and radio buttons share.
class ToggleButton : public Control {
 public:
  void SetData(bool on);
  bool GetData() const;

 protected:
  using Control::Control;
};

class CheckBoxWindow : public ToggleButton {
 public:
  CheckBoxWindow(Window& parent, Rect place, std::string_view caption = {});
};

// Of the radio buttons of one parent, at most one is on.
class RadioButtonWindow : public ToggleButton {
 public:
  RadioButtonWindow(Window& parent, Rect place, std::string_view caption);
};

class EntryFieldWindow : public Control {
 public:
  // A field that only shows.
  EntryFieldWindow(Window& parent, Rect place);

  // A field that takes up to `bufferLength` characters of the code page.
  EntryFieldWindow(Window& parent, Rect place, int bufferLength);

  void SetData(std::string_view text);
  std::string GetData() const;

  // Shows a path exactly, whatever its characters.
  void ShowPath(const std::filesystem::path& path);
};

// Several lines of text that only show.
class TextWindow : public Control {
 public:
  TextWindow(Window& parent, Rect place);

  // Sets a fixed-width font, and asks for room for so many characters.
  void UseCharacterGrid(int rows, int columns);

  void SetData(std::string_view text);
};

// The row of tabs and the area that its pages share.
class Notebook : public Control {
 public:
  Notebook(Window& parent, Rect place);
};

class TabPageWindow : public Control {
 public:
  TabPageWindow(Notebook& notebook, std::string_view caption);

  // Brings the page to the front, which sends the others back.
  void Maximize();

  Action TabActivate;
};

}  // namespace kv2ed::ui
