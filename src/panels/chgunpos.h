/*
 * Presents a unit's remaining moves, combat figures, position and destination as spin buttons,
 * with a combo box to pick the unit. Position and destination take four numbers each, laid out in
 * matching columns. The home base and orbit fields are disabled by the constructor, so they show
 * values without taking input.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One of the player's units at a time.
class ChgUnitPos : public Panel {
  using Text = UnitText;
  const Captions<Text> caps_ = ChgUnPosCaps();

 public:
  ChgUnitPos();

  ui::StaticWindow Static10{*this, {16, 400, 184, 27}, caps_[Text::Name]};
  ui::ComboBoxWindow UnitSelect{*this, {292, 304, 219, 123}};

  ui::GroupBox Static1{*this, {16, 64, 519, 316}, caps_[Text::Settings]};
  ui::StaticWindow Static9{*this, {28, 328, 172, 27}, caps_[Text::MovesLeft]};
  MySpinButton MovesLeft{*this, {232, 328, 70, 30}, {0, 255}, kFast};
  ui::StaticWindow Static8{*this, {28, 292, 147, 27}, caps_[Text::Attack]};
  MySpinButton Attack{*this, {232, 292, 70, 30}, {0, 255}, kFast};
  ui::StaticWindow Static7{*this, {28, 256, 147, 27}, caps_[Text::Defense]};
  MySpinButton Defense{*this, {232, 256, 70, 30}, {0, 255}, kFast};
  ui::StaticWindow Static6{*this, {28, 220, 171, 27}, caps_[Text::Coordinate]};
  // The four Here fields start at 1, with upper limits of 22 and 14, so zero is out of range for a
  // position.
  MySpinButton HereQ1{*this, {232, 220, 40, 30}, {1, 22}, kFast};
  MySpinButton HereQ2{*this, {281, 220, 40, 30}, {1, 22}, kFast};
  MySpinButton HereS1{*this, {340, 220, 40, 30}, {1, 14}, kFast};
  MySpinButton HereS2{*this, {390, 220, 40, 30}, {1, 14}, kFast};
  ui::StaticWindow Static5{*this, {28, 184, 147, 27}, caps_[Text::Strength]};
  MySpinButton Strength{*this, {232, 184, 70, 30}, {0, 32767}, kFast};
  ui::StaticWindow Static4{*this, {28, 148, 200, 27}, caps_[Text::HomeAndOrbit]};
  // Names no limits or speed and so depends on the defaults of MySpinButton, as does Orbit.
  MySpinButton HomeBase{*this, {232, 148, 70, 30}};
  MySpinButton Orbit{*this, {320, 148, 70, 30}};
  ui::StaticWindow Static3{*this, {28, 112, 147, 27}, caps_[Text::GoingTo]};
  // The destination has the same upper limits as the position but admits 0 as well, so a value
  // from here does not always fit the Here fields.
  MySpinButton ToQ1{*this, {232, 112, 40, 30}, {0, 22}, kFast};
  MySpinButton ToQ2{*this, {281, 112, 40, 30}, {0, 22}, kFast};
  MySpinButton ToS1{*this, {340, 112, 40, 30}, {0, 14}, kFast};
  MySpinButton ToS2{*this, {390, 112, 40, 30}, {0, 14}, kFast};
  ui::StaticWindow Static2{*this, {28, 76, 147, 27}, caps_[Text::Sentry]};
  // Carries no caption, because Static2 to its left does the labelling.
  ui::CheckBoxWindow SentryAutoPilot{*this, {234, 76, 144, 27}};

  ui::PushButtonWindow ButtonOK{*this, {16, 16, 99, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ChgNextUnit{*this, {148, 16, 99, 30}, caps_[Text::More]};
  ui::PushButtonWindow ButtonCancel{*this, {280, 16, 99, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
