// Places are given by their lower-left corners, with y growing upwards. The layer flips and scales them.
#pragma once

namespace kv2ed::ui {

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Top() const { return y + height; }
};

}  // namespace kv2ed::ui
