/*
 * Edits a technology's two prerequisites, time and moral level once a combo box has picked it. The
 * prerequisites are chosen from lists, the numbers through bounded spin buttons.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One technology at a time.
class ChgTech : public Panel {
  using Text = TechText;
  const Captions<Text> caps_ = ChgTechnCaps();

 public:
  ChgTech();

  ui::StaticWindow Static6{*this, {17, 249, 121, 30}, caps_[Text::Technology]};
  ui::ComboBoxWindow TechSelect{*this, {238, 77, 250, 192}};

  ui::GroupBox Settings{*this, {17, 56, 490, 183}, caps_[Text::Settings]};
  ui::StaticWindow Static5{*this, {30, 184, 173, 30}, caps_[Text::Required1]};
  ui::ComboBoxWindow ReqTech1{*this, {238, 23, 250, 192}};
  ui::StaticWindow Static4{*this, {30, 145, 173, 30}, caps_[Text::Required2]};
  // The negative y keeps the full height of 192 while the upper edge, -16 + 192 = 176, stays 39
  // below that of ReqTech1 at 215, the same step as between their labels.
  ui::ComboBoxWindow ReqTech2{*this, {238, -16, 250, 192}};
  ui::StaticWindow Static3{*this, {30, 106, 173, 30}, caps_[Text::TimeUnits]};
  // Stops at 65534, one short of the unsigned 16-bit maximum, so 65535 is out of range.
  MySpinButton TimeUnits{*this, {238, 106, 95, 30}, {0, 65534}, kFast};
  ui::StaticWindow Static7{*this, {30, 67, 173, 30}, caps_[Text::Moral]};
  MySpinButton MoralLevel{*this, {238, 67, 50, 30}, {1, 9}};
  ui::StaticWindow Static8{*this, {295, 67, 173, 30}};

  ui::PushButtonWindow ButtonOK{*this, {17, 17, 108, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonNext{*this, {160, 17, 108, 30}, caps_[Text::More]};
  ui::PushButtonWindow ButtonCancel{*this, {303, 17, 108, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
