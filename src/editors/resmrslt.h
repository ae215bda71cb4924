#pragma once

#include "captions/editors.h"
#include "panels/kv2edpnl.h"

namespace kv2ed {

// What a run of the planetary manager has counted. The window stays until its OK button is pressed.
class ResManResult : public Panel {
  using Text = ResultText;
  const Captions<Text> caps_ = ResMRsltCaps();

 public:
  ResManResult();

  ui::TextWindow Data{*this, {17, 69, 407, 148}};

  ui::PushButtonWindow ButtonOK{*this, {17, 18, 108, 29}, caps_[Text::Ok], Role::Ok};
  HelpButton ButtonHelp{*this, {316, 18, 108, 29}, caps_[Text::Help], HelpTopic::ManagerResult};
};

}  // namespace kv2ed
