/*
 * Lets a ship type be picked in one combo box and its figures edited below. The group box and the
 * fields it frames are siblings with the dialog as parent, so their coordinates count from the
 * dialog's corner, and moving the frame does not move the fields.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One ship type at a time.
class ShipSettings : public Panel {
  using Text = ShipText;
  const Captions<Text> caps_ = ChgShipsCaps();

 public:
  ShipSettings();

  ui::StaticWindow Static5{*this, {29, 372, 149, 30}, caps_[Text::Unit]};
  // Spans 71 to 71 + 326 = 397 because the height includes the opened list, which may cover the
  // settings.
  ui::ComboBoxWindow ShipNames{*this, {212, 71, 264, 326}};

  ui::GroupBox Static2{*this, {16, 71, 471, 285}, caps_[Text::Settings]};
  ui::StaticWindow Static1{*this, {40, 306, 148, 30}, caps_[Text::Moves]};
  MySpinButton XChgSpeed{*this, {256, 306, 63, 30}, {0, 255}, kFast};
  ui::StaticWindow Static3{*this, {40, 275, 135, 30}, caps_[Text::Attack]};
  MySpinButton XChgWeapon{*this, {256, 275, 63, 30}, {0, 255}, kFast};
  ui::StaticWindow Static4{*this, {40, 244, 135, 30}, caps_[Text::Defense]};
  MySpinButton XChgDefense{*this, {256, 244, 63, 30}, {0, 255}, kFast};
  ui::StaticWindow Static6{*this, {40, 213, 135, 30}, caps_[Text::Strength]};
  // The upper limits differ by figure: 4095 here, 5000 for XChgTime, 250 for XChgMaint and 22 for
  // BaseReach, against 255 for the other three.
  MySpinButton XChgStrength{*this, {256, 213, 63, 30}, {0, 4095}, kFast};
  ui::StaticWindow Static7{*this, {40, 182, 195, 30}, caps_[Text::ConstructionTime]};
  MySpinButton XChgTime{*this, {256, 182, 63, 30}, {0, 5000}, kFast};
  ui::StaticWindow Static8{*this, {40, 151, 172, 30}, caps_[Text::Maintenance]};
  MySpinButton XChgMaint{*this, {256, 151, 63, 30}, {0, 250}, kFast};
  ui::StaticWindow Static11{*this, {40, 120, 160, 30}, caps_[Text::Technology]};
  ui::ComboBoxWindow XChgTechnology{*this, {256, 0, 219, 149}};
  ui::StaticWindow Static12{*this, {40, 89, 160, 30}, caps_[Text::BaseReach]};
  MySpinButton BaseReach{*this, {256, 89, 63, 30}, {0, 22}, kFast};

  ui::PushButtonWindow ButtonOK{*this, {30, 12, 108, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {368, 12, 108, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
