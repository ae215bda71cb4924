/*
 * Draws a framed text over a window and later gives the window back the drawing it returned. The
 * text area is measured once, in the constructor, and PushText and Close both work within that
 * first frame.
 */
#include "services/infoclas.h"

#include <utility>

namespace kv2ed {
namespace {

constexpr int kFrameDistance = 5;

// The box of a text that is centred in the window's drawing area.
ui::Rect GetSizeData(const ui::MainWindow& window, std::string_view text) {
  const ui::Size area = window.DrawingAreaSize();
  const ui::Size size = window.TextSize(text);
  return {(area.width - size.width) / 2, (area.height - size.height) / 2, size.width, size.height};
}

}  // namespace

// Members are initialized in the order of their declaration. Box reads showText_ and textBox_, so
// oldPaint_ must stay declared after them.
InfoClass::InfoClass(ui::MainWindow& window, std::string showText, std::string_view addText)
    : baseWindow_(&window),
      showText_(std::move(showText)),
      textBox_(GetSizeData(window, (showText_ + ' ').append(addText))),
      oldPaint_(window.Draw(Box({}))) {}

void InfoClass::PushText(std::string_view addText) {
  if (baseWindow_ != nullptr) baseWindow_->Redraw(Box(addText));
}

void InfoClass::Close() {
  // Clearing the pointer makes a second Close, such as the destructor's, do nothing, and PushText
  // as well.
  if (baseWindow_ != nullptr) std::exchange(baseWindow_, nullptr)->Draw(std::move(oldPaint_));
}

// A text 100 wide at x 150 gets a frame 110 wide at x 145.
ui::Drawing InfoClass::Box(std::string_view addText) const {
  return {.frame = {textBox_.x - kFrameDistance, textBox_.y - kFrameDistance, textBox_.width + 2 * kFrameDistance,
                    textBox_.height + 2 * kFrameDistance},
          .textBox = textBox_,
          .text = (showText_ + ' ').append(addText)};
}

}  // namespace kv2ed
