/*
 * Offers a combo box of languages with OK and Cancel; the command that runs the dialog supplies
 * the entries.
 */
#pragma once

#include "panels/kv2edpnl.h"

namespace kv2ed {

// The language for the next start.
class ChgLanguage : public Panel {
  using Text = LanguageText;
  const Captions<Text> caps_ = ChgLanguageCaps();

 public:
  ChgLanguage();

  ui::StaticWindow CapLanguage{*this, {13, 65, 130, 26}, caps_[Text::Language]};
  // Its upper edge, 13 + 78 = 91, meets the label's, 65 + 26; the drop-down list takes the space
  // beneath.
  ui::ComboBoxWindow SelectLanguage{*this, {169, 13, 169, 78}};

  ui::PushButtonWindow ButtonOK{*this, {13, 13, 104, 26}, caps_[Text::Ok], Role::Ok};
  ui::PushButtonWindow ButtonCancel{*this, {247, 13, 104, 26}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
