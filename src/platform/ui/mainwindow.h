#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace kv2ed::ui {

// The menu bar, a menu, or an item in one. In captions "~" marks the mnemonic.
class MenuItem {
 public:
  struct Entry;

  explicit MenuItem(std::unique_ptr<Entry> entry);
  ~MenuItem();

  MenuItem& AddItem(std::string_view caption, Action action);
  MenuItem& AddMenu(std::string_view caption);
  void AddSeparator();

  void Enable(bool enabled);

  // A caption in which nothing is interpreted.
  void SetPlainCaption(std::string_view caption);

  // What F1 shows while this menu is open or marked.
  void SetHelpLink(HelpLabel label);

 private:
  std::unique_ptr<Entry> entry_;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// A line of text in a frame, on a white drawing area.
struct Drawing {
  Rect frame;
  Rect textBox;  // the text starts at its lower-left corner, and may run past its right side
  std::string text;
};

// The one window with a menu bar. Dialogs and boxes stand above it.
class MainWindow : public Window {
 public:
  MainWindow(Rect place, int icon);

  // The path is shown exactly, whatever its characters.
  void SetTitle(std::string_view text, const std::filesystem::path& path = {});

  MenuItem& MenuBar() { return *menuBar_; }

  // Returns once the window is on screen, or after a second if the window system does not put it there.
  void Show();

  Size DrawingAreaSize() const;
  Size TextSize(std::string_view text) const;

  // Paints a drawing at once; an empty area waits for the next pause. Returns what the drawing area showed before.
  std::optional<Drawing> Draw(std::optional<Drawing> drawing);

  // A change within the drawing, such as a counter: painted at once, though not more often than once a frame.
  void Redraw(Drawing drawing);

  // Runs in place of closing the window.
  Action CloseRequest;

 private:
  std::unique_ptr<MenuItem> menuBar_;
};

}  // namespace kv2ed::ui
