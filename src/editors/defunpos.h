/*
 * Lays out a dialog with a label and a spin button for each of four ship values, and two buttons
 * to accept or cancel.
 */
#pragma once

#include "captions/editors.h"
#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// The values that a fleet command gives to all ships of one type.
class DefUnitDefault : public Panel {
  using Text = UnitDefaultText;
  // Must stay above the controls: their initializers read it, and members are built in order of
  // declaration.
  const Captions<Text> caps_ = DefUnPosCaps();

 public:
  DefUnitDefault();

  ui::StaticWindow Static5{*this, {24, 216, 144, 24}};
  ui::StaticWindow Static4{*this, {24, 180, 144, 24}, caps_[Text::MovesLeft]};
  ui::NvpSpinButton MovesLeft{*this, {192, 180, 60, 23}, {0, 255}, kFast};
  ui::StaticWindow Static3{*this, {24, 144, 144, 24}, caps_[Text::Attack]};
  ui::NvpSpinButton Attack{*this, {192, 144, 60, 23}, {0, 255}, kFast};
  ui::StaticWindow Static1{*this, {24, 108, 144, 24}, caps_[Text::Defense]};
  ui::NvpSpinButton Defense{*this, {192, 108, 60, 23}, {0, 255}, kFast};
  ui::StaticWindow Static2{*this, {24, 72, 144, 24}, caps_[Text::Strength]};
  // Strength goes up to 32767, the largest signed 16-bit value, while the other three end at 255;
  // its field is 80 wide instead of 60.
  ui::NvpSpinButton Strength{*this, {192, 72, 80, 23}, {0, 32767}, kFast};

  ui::PushButtonWindow ButtonOK{*this, {12, 12, 96, 36}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {144, 12, 96, 36}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
