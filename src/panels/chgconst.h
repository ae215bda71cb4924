/*
 * Lays out a form for the figures of an improvement: a combo box picks the entry and spin buttons
 * bound each figure. The controls are built in declaration order, directly on the dialog. There is
 * no command logic here; the command that runs the dialog fills the fields.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One planetary improvement at a time.
class ChgConstruct : public Panel {
  using Text = ImprovementText;
  // Must stay above the controls, whose initialisers read it. The base is built even earlier,
  // which is why the constructor fetches its title from ChgConstCaps() instead.
  const Captions<Text> caps_ = ChgConstCaps();

 public:
  ChgConstruct();

  ui::StaticWindow Static12{*this, {16, 328, 124, 27}, caps_[Text::Improvement]};
  // The rectangle includes the drop-down list, so its upper edge is what counts: 205 + 150 = 355,
  // level with the label at 328 + 27.
  ui::ComboBoxWindow ConstructionName{*this, {178, 205, 270, 150}};

  ui::GroupBox Static1{*this, {16, 64, 675, 255}, caps_[Text::Settings]};
  ui::StaticWindow Static8{*this, {40, 256, 184, 27}, caps_[Text::Technology]};
  ui::ComboBoxWindow BaseTechnology{*this, {256, 99, 260, 174}};
  ui::StaticWindow Static6{*this, {40, 184, 184, 27}, caps_[Text::Maintenance]};
  MySpinButton Maintenance{*this, {256, 184, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static5{*this, {40, 148, 195, 27}, caps_[Text::Research]};
  MySpinButton Research{*this, {256, 148, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static4{*this, {40, 112, 195, 27}, caps_[Text::ShipWeapon]};
  MySpinButton ShipWeapon{*this, {256, 112, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static2{*this, {40, 76, 196, 27}, caps_[Text::ShipDefense]};
  MySpinButton ShipDefense{*this, {256, 76, 87, 30}, {0, 255}, kFast};

  ui::StaticWindow Static11{*this, {364, 220, 184, 27}, caps_[Text::Trade]};
  MySpinButton Trade{*this, {580, 220, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static7{*this, {364, 184, 195, 27}, caps_[Text::Time]};
  // Takes up to 65535, the largest unsigned 16-bit value; the other figures here stop at 255.
  MySpinButton TimeUnits{*this, {580, 184, 87, 30}, {0, 65535}, kFast};
  ui::StaticWindow Static10{*this, {364, 148, 184, 27}, caps_[Text::Pollution]};
  MySpinButton PollutionDecr{*this, {580, 148, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static9{*this, {364, 112, 184, 27}, caps_[Text::Moral]};
  MySpinButton Moral{*this, {580, 112, 87, 30}, {0, 255}, kFast};
  ui::StaticWindow Static3{*this, {364, 76, 195, 27}, caps_[Text::PlanDefense]};
  MySpinButton PlanDefense{*this, {580, 76, 87, 30}, {0, 255}, kFast};

  ui::PushButtonWindow ButtonOK{*this, {16, 16, 99, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonNext{*this, {130, 16, 99, 30}, caps_[Text::More]};
  ui::PushButtonWindow ButtonCancel{*this, {254, 16, 99, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
