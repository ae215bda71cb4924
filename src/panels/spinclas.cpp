/*
 * Keeps a copy of the limits beside the base button's own, so that each reading can be clamped to
 * them.
 */
#include "panels/spinclas.h"

#include <algorithm>

namespace kv2ed {

MySpinButton::MySpinButton(ui::Window& parent, ui::Rect place) : NvpSpinButton(parent, place) {}

MySpinButton::MySpinButton(ui::Window& parent, ui::Rect place, Limits limits, Spin spin)
    : NvpSpinButton(parent, place, limits, spin), limits_(limits) {}

void MySpinButton::SetNumLimits(Limits limits) {
  limits_ = limits;
  NvpSpinButton::SetNumLimits(limits);
}

int MySpinButton::GetData() {
  const int held = NvpSpinButton::GetData();
  if (!limits_) return held;
  // With limits 0 to 99999, a held 120000 gives 99999 and a held -5 gives 0.
  const int value = held < limits_->low ? limits_->low : std::min(held, limits_->high);
  SetData(value);
  return value;
}

}  // namespace kv2ed
