/*
 * Shows the current amount as plain text, with a spin button for the new one below it.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// The player's capital.
class MoneyDialog : public Panel {
  using Text = MoneyText;
  const Captions<Text> caps_ = ChgMoneyCaps();

 public:
  // Equals 2^24 - 1. It is both the upper limit of NewMoney and the value the constructor puts
  // there, so changing it moves the two together.
  static constexpr int kMostMoney = 16777215;

  MoneyDialog();

  ui::StaticWindow Static2{*this, {17, 95, 173, 30}, caps_[Text::ActualCapital]};
  ui::StaticWindow OldMoney{*this, {238, 95, 122, 30}};
  ui::StaticWindow Static3{*this, {17, 56, 173, 30}, caps_[Text::DesiredCapital]};
  MySpinButton NewMoney{*this, {238, 56, 122, 30}, {0, kMostMoney}, kFast};

  ui::PushButtonWindow ButtonOK{*this, {43, 4, 108, 30}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {225, 4, 108, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
