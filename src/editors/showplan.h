/*
 * Lays out the panel for browsing planets: a class list, a planet list and fields for the marked
 * planet. The controls are public, so the code that runs the panel fills them and attaches its
 * handlers.
 */
#pragma once

#include "captions/editors.h"
#include "panels/kv2edpnl.h"

namespace kv2ed {

// The planets, class by class.
class ShowPlanets : public Panel {
  using Text = PlanetInfoText;
  // Must stay ahead of the controls: members are initialized in order of declaration, and their
  // captions are read from here.
  const Captions<Text> caps_ = ShowPlanCaps();

 public:
  ShowPlanets();

  ui::StaticWindow Static1{*this, {16, 244, 135, 27}, caps_[Text::PlanetClass]};
  // 121 + 150 equals 244 + 27, so list and label share an edge; move them together.
  ui::ComboBoxWindow PlanetClass{*this, {184, 121, 172, 150}};

  ui::GroupBox Static5{*this, {16, 52, 351, 186}, caps_[Text::Select]};
  ui::StaticWindow Static2{*this, {28, 184, 135, 27}, caps_[Text::PlanetName]};
  ui::ComboBoxWindow PlanetName{*this, {184, 61, 172, 150}};
  ui::StaticWindow Static3{*this, {28, 148, 99, 27}, caps_[Text::Owner]};
  ui::EntryFieldWindow PlanetOwner{*this, {184, 148, 172, 27}};
  ui::StaticWindow Static4{*this, {28, 112, 99, 27}, caps_[Text::Location]};
  ui::EntryFieldWindow PlanetCoord{*this, {184, 112, 172, 27}};
  ui::StaticWindow Static6{*this, {28, 76, 99, 27}, caps_[Text::Efficiency]};
  ui::EntryFieldWindow PlanetUsage{*this, {184, 76, 172, 27}};

  ui::PushButtonWindow ButtonOK{*this, {16, 16, 99, 28}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {268, 16, 99, 28}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
