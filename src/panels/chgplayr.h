/*
 * Pairs three text fields, a government number and a check box with OK and Cancel. The text beside
 * the number starts empty, for the command to fill.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// The player's names and government.
class PlayerData : public Panel {
  using Text = PlayerText;
  // Built after the base and before the controls, so the controls can read it but the
  // constructor's title argument cannot.
  const Captions<Text> caps_ = ChgPlayrCaps();

 public:
  // Shared by the three entry fields, so they change together.
  static constexpr int kTextLength = 32;

  PlayerData();

  ui::StaticWindow Static3{*this, {17, 225, 147, 30}, caps_[Text::Player]};
  ui::EntryFieldWindow PlayerName{*this, {199, 225, 160, 30}, kTextLength};
  ui::StaticWindow Static2{*this, {17, 186, 147, 30}, caps_[Text::Party]};
  ui::EntryFieldWindow PlayerParty{*this, {199, 186, 160, 30}, kTextLength};
  ui::StaticWindow Static1{*this, {17, 147, 147, 30}, caps_[Text::Civilization]};
  ui::EntryFieldWindow PlayerRace{*this, {199, 147, 160, 30}, kTextLength};
  ui::StaticWindow Static4{*this, {17, 108, 147, 30}, caps_[Text::Government]};
  MySpinButton PlayerGovern{*this, {199, 108, 50, 30}, {0, 2}};
  // Begins at 252, just right of PlayerGovern, which ends at 199 + 50 = 249.
  ui::StaticWindow Static5{*this, {252, 108, 105, 30}};
  ui::CheckBoxWindow PlayerTech{*this, {17, 69, 300, 30}, caps_[Text::FinishTechnology]};

  ui::PushButtonWindow ButtonOK{*this, {17, 18, 108, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {147, 18, 108, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
