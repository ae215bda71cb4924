#pragma once

#include <optional>

#include "platform/ui/spinbutton.h"

namespace kv2ed {

inline constexpr auto kFast = ui::NvpSpinButton::Spin::Fast;

// A spin button that never answers a value outside its limits, even one that the program has set.
class MySpinButton : public ui::NvpSpinButton {
 public:
  static constexpr Limits kDefaultLimits{0, 99999};

  MySpinButton(ui::Window& parent, ui::Rect place);
  MySpinButton(ui::Window& parent, ui::Rect place, Limits limits, Spin spin = Spin::Normal);

  void SetNumLimits(Limits limits) override;
  void SetNumLimits(int low = kDefaultLimits.low) { SetNumLimits({low, kDefaultLimits.high}); }

  // Also shows the value that it answers.
  int GetData() override;

 private:
  std::optional<Limits> limits_;
};

}  // namespace kv2ed
