#pragma once

#include "platform/ui/window.h"

namespace kv2ed::ui {

// A field for a whole number, with arrows. It holds whatever the program sets, and returns that until the user edits
// it; what the user types or spins is brought to the nearer limit.
class NvpSpinButton : public Control {
 public:
  struct Limits {
    int low;
    int high;
  };

  // A fast button speeds up while an arrow is held down.
  enum class Spin { Normal, Fast };

  NvpSpinButton(Window& parent, Rect place);
  NvpSpinButton(Window& parent, Rect place, Limits limits, Spin spin = Spin::Normal);

  virtual void SetNumLimits(Limits limits);

  void SetData(int value);
  virtual int GetData();

  // Whether the user has typed or spun since `SetData`.
  bool IsEdited() const;

  // Runs after each step up or down.
  Action Stepped;
};

}  // namespace kv2ed::ui
