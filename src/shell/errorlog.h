/*
 * Lays out the window for one run-time error as public members, which the error handler fills with
 * data and gives their actions. The controls attach themselves to the dialog while it is being
 * constructed.
 */
#pragma once

#include "captions/shell.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/lists.h"

namespace kv2ed {

// One run-time error in full.
class ErrorDialog : public ui::NvpDialog {
  using Text = kv2ed::ErrorText;
  // Must stay declared before the controls, whose initializers read their captions from it.
  const Captions<Text> caps_ = ErrorLogCaps();

 public:
  ErrorDialog();

  ui::StaticWindow Static1{*this, {26, 325, 117, 26}, caps_[Text::Title]};
  // Inside the class this member hides the caption type of the same name, which is why captions
  // are reached through the alias Text.
  ui::EntryFieldWindow ErrorText{*this, {156, 325, 546, 26}};
  ui::StaticWindow Static2{*this, {26, 286, 117, 26}, caps_[Text::Code]};
  ui::EntryFieldWindow ErrorCode{*this, {156, 286, 52, 26}};
  ui::StaticWindow Static3{*this, {26, 247, 117, 26}, caps_[Text::Operation]};
  ui::EntryFieldWindow ErrorOperation{*this, {156, 247, 247, 26}};
  ui::StaticWindow Static4{*this, {26, 208, 117, 26}, caps_[Text::File]};
  ui::EntryFieldWindow ErrorFileName{*this, {156, 208, 247, 26}};
  ui::StaticWindow Static5{*this, {26, 169, 117, 26}, caps_[Text::Arguments]};
  // Its y plus height equals that of its label, 104 + 91 = 169 + 26, so a new height needs a new
  // y.
  ui::ComboBoxWindow ErrorArgs{*this, {156, 104, 247, 91}};
  ui::StaticWindow Static6{*this, {26, 130, 117, 26}, caps_[Text::Subsystem]};
  ui::EntryFieldWindow ErrorSubSystem{*this, {156, 130, 247, 26}};
  ui::StaticWindow Static7{*this, {26, 91, 117, 26}, caps_[Text::OsCode]};
  ui::EntryFieldWindow ErrorOSCode{*this, {156, 91, 247, 26}};
  ui::StaticWindow Static11{*this, {26, 52, 117, 26}, caps_[Text::CallStack]};
  ui::ComboBoxWindow ErrorStack{*this, {156, 0, 247, 78}};

  ui::PushButtonWindow PushLog{*this, {24, 12, 96, 30}, caps_[Text::Log]};
  ui::PushButtonWindow PushAbort{*this, {168, 12, 96, 30}, caps_[Text::Abort]};
  ui::PushButtonWindow PushRetry{*this, {312, 12, 96, 30}, caps_[Text::Retry]};
  // Has the Cancel role, yet the handler disables it for errors that have no default.
  ui::PushButtonWindow PushIgnore{*this, {456, 12, 96, 30}, caps_[Text::Ignore], ui::PushButtonWindow::Role::Cancel};
};

}  // namespace kv2ed
