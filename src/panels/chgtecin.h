/*
 * Shows what surrounds the technology picked in the combo box: two lists for prerequisites and
 * successors, three more for what it brings, and its moral level. It ends with OK alone, without a
 * Cancel. The lists do not follow the selection by themselves; filling them is left to the command
 * that runs the dialog.
 */
#pragma once

#include "panels/kv2edpnl.h"

namespace kv2ed {

// The technology tree: what one technology requires, and what it leads to.
class TecHistory : public Panel {
  using Text = TechTreeText;
  const Captions<Text> caps_ = ChgTecInCaps();

 public:
  TecHistory();

  ui::StaticWindow Static1{*this, {10, 400, 140, 20}, caps_[Text::Technology]};
  ui::ComboBoxWindow TechSelect{*this, {170, 260, 270, 160}};

  ui::GroupBox Static8{*this, {20, 60, 570, 330}};
  ui::StaticWindow Static2{*this, {30, 340, 140, 20}, caps_[Text::Requires]};
  ui::ListBoxWindow TechRequired{*this, {30, 230, 250, 100}};
  ui::StaticWindow Static3{*this, {330, 340, 140, 20}, caps_[Text::Allows]};
  ui::ListBoxWindow TechAllowed{*this, {330, 230, 250, 100}};
  ui::StaticWindow Static4{*this, {30, 200, 170, 20}, caps_[Text::Improvements]};
  // The three lower lists are 170 wide and start at 30, 220 and 410, which leaves 20 between them.
  ui::ListBoxWindow NewImprovements{*this, {30, 110, 170, 90}};
  ui::StaticWindow Static5{*this, {230, 200, 170, 20}, caps_[Text::Starships]};
  ui::ListBoxWindow NewStarShips{*this, {220, 110, 170, 90}};
  ui::StaticWindow Static6{*this, {430, 200, 170, 20}, caps_[Text::Wonders]};
  ui::ListBoxWindow NewWonders{*this, {410, 110, 170, 90}};
  ui::StaticWindow Static7{*this, {30, 70, 120, 20}, caps_[Text::MoralLevel]};
  // Sets no numeric limits, unlike the MoralLevel spin button of ChgTech with its 1 to 9.
  ui::EntryFieldWindow MoralLevel{*this, {170, 70, 25, 25}};
  ui::StaticWindow Static9{*this, {200, 70, 200, 20}};

  ui::PushButtonWindow ButtonOK{*this, {20, 20, 100, 30}, caps_[Text::Ok], Role::Ok};
  HelpButton ButtonHelp{*this, {490, 20, 100, 30}, caps_[Text::Help], HelpTopic::TechnologyTree};
};

}  // namespace kv2ed
