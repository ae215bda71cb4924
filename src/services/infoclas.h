#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/mainwindow.h"

namespace kv2ed {

// An info box: a framed text in the middle of the window, shown while the program is at work. Boxes over one window
// must be closed in the reverse order of their opening.
class InfoClass {
 public:
  // The frame never changes its size, so a box that will count is opened with an `addText` as wide as its counter.
  InfoClass(ui::MainWindow& window, std::string showText, std::string_view addText = {});
  InfoClass(const InfoClass&) = delete;
  InfoClass& operator=(const InfoClass&) = delete;
  ~InfoClass() { Close(); }

  // Draws the box with this text after its own.
  void PushText(std::string_view addText);

  void Close();

 private:
  ui::Drawing Box(std::string_view addText) const;

  ui::MainWindow* baseWindow_;
  std::string showText_;
  ui::Rect textBox_;
  std::optional<ui::Drawing> oldPaint_;
};

}  // namespace kv2ed
