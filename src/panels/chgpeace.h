#pragma once

#include <array>
#include <deque>
#include <memory>

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// How each civilization stands towards each of the others.
class WarPeace : public Panel {
  using Text = WarPeaceText;
  const Captions<Text> caps_ = ChgPeaceCaps();

 public:
  static constexpr int kSide = 7;

  WarPeace();

  ui::StaticWindow Header{*this, {26, 326, 299, 26}, caps_[Text::Title]};

  // The labels of the rows and of the columns, and the cells by row and column. The diagonal has none.
  std::deque<ui::NameLabel> Civ;
  std::deque<ui::NameLabel> Civ0;
  std::array<std::array<std::unique_ptr<MySpinButton>, kSide>, kSide> R;

  ui::PushButtonWindow ButtonOK{*this, {13, 13, 104, 26}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {143, 13, 104, 26}, caps_[Text::Cancel], Role::Cancel};
  HelpButton ButtonHelp{*this, {273, 13, 104, 26}, caps_[Text::Help], HelpTopic::WarAndPeace};
};

}  // namespace kv2ed
