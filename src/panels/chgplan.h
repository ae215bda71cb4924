#pragma once

#include <deque>

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// What the planetary manager is to set, and how it is to run.
class PlanManagDialog : public Panel {
  using Text = PlanManagText;
  const Captions<Text> caps_ = ChgPlanCaps();

 public:
  PlanManagDialog();

  ui::GroupBox UsageSettingsCaps{*this, {6, 78, 620, 285}, caps_[Text::DefineResources]};
  ui::StaticWindow PlanUsageCaps{UsageSettingsCaps, {13, 228, 210, 26}, caps_[Text::Usability]};
  MySpinButton PlanUsage{UsageSettingsCaps, {240, 228, 65, 23}, {-1, 127}};

  ui::GroupBox RunGroup{UsageSettingsCaps, {10, 164, 600, 60}, caps_[Text::RunMode]};
  ui::RadioButtonWindow RunFull{RunGroup, {10, 10, 190, 23}, caps_[Text::Full]};
  ui::RadioButtonWindow RunFast{RunGroup, {205, 10, 190, 23}, caps_[Text::Fast]};
  ui::RadioButtonWindow RunAll{RunGroup, {400, 10, 190, 23}, caps_[Text::AllOwnPlanets]};

  // The nine resource slots, row by row: each has its number, its value and the value's name.
  ui::StaticWindow ResDivideCaps{UsageSettingsCaps, {13, 130, 299, 26}, caps_[Text::Allocation]};
  std::deque<ui::StaticWindow> ResNumber;
  std::deque<MySpinButton> Res;
  std::deque<ui::StaticWindow> ResUse;

  ui::PushButtonWindow ButtonOK{*this, {26, 26, 104, 26}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {182, 26, 104, 26}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
