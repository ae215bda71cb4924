/*
 * Lays out a wonder's settings in two columns under a combo box that picks it. The left one holds
 * check boxes, time and combat figures, the right one further figures and three more combo boxes.
 * The frame and the fields are direct children of the dialog, so their positions share one origin.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One wonder at a time.
class ChgWonder : public Panel {
  using Text = WonderText;
  // Comes before the controls because their initialisers index it; the base, built earlier still,
  // gets its title from a separate WonderCaps() call.
  const Captions<Text> caps_ = WonderCaps();

 public:
  ChgWonder();

  ui::StaticWindow Static12{*this, {16, 364, 87, 27}, caps_[Text::Wonder]};
  ui::ComboBoxWindow WonderSelect{*this, {124, 256, 250, 135}};

  ui::GroupBox Static11{*this, {16, 64, 639, 279}, caps_[Text::Settings]};
  ui::CheckBoxWindow Shareable{*this, {28, 292, 123, 27}, caps_[Text::Multiple]};
  ui::CheckBoxWindow Availiable{*this, {28, 256, 123, 27}, caps_[Text::Available]};
  ui::CheckBoxWindow Valid{*this, {28, 220, 123, 27}, caps_[Text::Valid]};
  ui::StaticWindow Static4{*this, {28, 184, 148, 27}, caps_[Text::TimeUnits]};
  // Runs to 32767, while the other numbers in this dialog stop at 100.
  MySpinButton TimeUnits{*this, {244, 184, 63, 28}, {0, 32767}};
  ui::StaticWindow Static3{*this, {28, 148, 172, 27}, caps_[Text::ShipWeapon]};
  MySpinButton ShipAttack{*this, {244, 148, 63, 28}, {0, 100}};
  ui::StaticWindow Static2{*this, {29, 112, 194, 27}, caps_[Text::ShipDefense]};
  MySpinButton ShipDefense{*this, {244, 112, 63, 28}, {0, 100}};
  ui::StaticWindow Static1{*this, {28, 76, 148, 27}, caps_[Text::PlanDefense]};
  MySpinButton PlanDefense{*this, {244, 76, 63, 28}, {0, 100}};

  ui::StaticWindow Static5{*this, {328, 292, 87, 27}, caps_[Text::Research]};
  MySpinButton Research{*this, {496, 292, 63, 28}, {0, 100}};
  ui::StaticWindow Static6{*this, {328, 257, 87, 27}, caps_[Text::Moral]};
  MySpinButton Moral{*this, {496, 255, 63, 29}, {0, 100}};
  ui::StaticWindow Static7{*this, {328, 220, 87, 27}, caps_[Text::Trade]};
  MySpinButton Trade{*this, {496, 220, 63, 28}, {0, 100}};
  ui::StaticWindow Static8{*this, {328, 185, 87, 27}, caps_[Text::ValidUntil]};
  ui::ComboBoxWindow WorksUntil{*this, {496, 41, 147, 170}};
  ui::StaticWindow Static9{*this, {330, 148, 131, 27}, caps_[Text::DependsFrom]};
  ui::ComboBoxWindow BaseTechnology{*this, {496, 5, 147, 170}};
  ui::StaticWindow Static10{*this, {328, 112, 155, 27}, caps_[Text::DevelopedBy]};
  // With the height of 170 used by the two boxes above, the bottom would lie at 139 - 170 = -31,
  // below the dialog's edge. At 135 it stays at 4, and the upper edge still meets the label's, 112
  // + 27 = 139.
  ui::ComboBoxWindow MadeBy{*this, {496, 4, 147, 135}};

  ui::PushButtonWindow ButtonOK{*this, {16, 16, 99, 28}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonNext{*this, {136, 16, 99, 28}, caps_[Text::More]};
  ui::PushButtonWindow ButtonCancel{*this, {256, 16, 99, 28}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
