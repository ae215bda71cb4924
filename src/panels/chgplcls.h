/*
 * Asks for a single number through a bounded spin button, with OK, Cancel and Help.
 */
#pragma once

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// The lowest planet class that a report lists.
class GetLowerClass : public Panel {
  using Text = LowerClassText;
  const Captions<Text> caps_ = ChgPlClsCaps();

 public:
  GetLowerClass();

  ui::StaticWindow InfoString{*this, {26, 78, 208, 26}, caps_[Text::LowestClass]};
  MySpinButton LowerLimit{*this, {325, 78, 65, 23}, {0, 30}};

  ui::PushButtonWindow ButtonOK{*this, {26, 26, 104, 26}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {156, 26, 104, 26}, caps_[Text::Cancel], Role::Cancel};
  // Names the topic itself because a HelpButton does not look at the dialog's help link; a new
  // topic has to be set both here and in the constructor.
  HelpButton ButtonHelp{*this, {286, 26, 104, 26}, caps_[Text::Help], HelpTopic::LowestClass};
};

}  // namespace kv2ed
