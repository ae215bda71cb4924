/*
 * Builds the resource slots in a three by three grid and gives the run mode its own help.
 */
#include "panels/chgplan.h"

namespace kv2ed {

PlanManagDialog::PlanManagDialog()
    : Panel({0, 0, 640, 420}, Icon::Planets, ChgPlanCaps()[Text::Title], HelpTopic::ManagerDialog) {
  RunGroup.SetHelpLink(HelpOn(HelpTopic::RunMode));
  constexpr int kSide = 3;
  for (int slot = 0; slot < kSide * kSide; ++slot) {
    // Slot 5 is in column 2 of row 1, so x = 398 and y = 52, and its label reads "6.".
    const int x = 199 * (slot % kSide);
    const int y = 91 - 39 * (slot / kSide);
    ResNumber.emplace_back(UsageSettingsCaps, ui::Rect{13 + x, y, 26, 26}, std::to_string(slot + 1) + ".");
    Res.emplace_back(UsageSettingsCaps, ui::Rect{52 + x, y, 39, slot == 0 ? 26 : 23}, MySpinButton::Limits{-1, 3});
    ResUse.emplace_back(UsageSettingsCaps, ui::Rect{117 + x, y, 90, 26});
  }
}

}  // namespace kv2ed
