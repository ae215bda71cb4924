/*
 * Builds the espionage rows in a loop and takes some controls out of the tab order.
 */
#include "panels/chgempir.h"

#include <limits>

namespace kv2ed {

EmpirePage::EmpirePage() : Panel({4, 27, 610, 460}, Icon::Program, "", HelpTopic::Civilization) {
  using Limits = ui::NvpSpinButton::Limits;
  constexpr Limits kAnyAmount{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  constexpr int kSpyTabStops = 3;

  Wonders.LeaveOutOfTabOrder();
  for (int row = 0; row < kEspionageRows; ++row) {
    // Row 0 sits at 240 and each further row 30 lower, so row 5 ends up at 90, above the rate
    // fields at 50.
    const int y = 240 - 30 * row;
    Race.emplace_back(EspionagePage, ui::Rect{20, y, 160, 20});
    Destab.emplace_back(EspionagePage, ui::Rect{210, y, 20, 20});
    Spy.emplace_back(EspionagePage, ui::Rect{300, y, 90, 23}, kAnyAmount);
    Revenge.emplace_back(EspionagePage, ui::Rect{500, y, 60, 23}, Limits{0, 255});
    // Rows 0 to 2 keep their Spy field in the tab order; rows 3 to 5 lose it.
    if (row >= kSpyTabStops) Spy.back().LeaveOutOfTabOrder();
    Revenge.back().LeaveOutOfTabOrder();
  }
  CapSpyHead.BreakWords();
  DestabRate.LeaveOutOfTabOrder();
  SpyRate.LeaveOutOfTabOrder();
}

}  // namespace kv2ed
