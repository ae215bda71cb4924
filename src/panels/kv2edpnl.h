// What all dialog classes share. A dialog class holds controls and their layout; its command fills and runs it.
#pragma once

#include <string>
#include <string_view>

#include "captions/panels.h"
#include "panels/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/lists.h"

namespace kv2ed {

// The program's one help object, reached by name.
ui::HelpWindow& XHelpObject();

std::string HelpKey(HelpTopic topic);
ui::HelpLabel HelpOn(HelpTopic topic);

class Panel : public ui::NvpDialog {
 protected:
  using Role = ui::PushButtonWindow::Role;

  Panel(ui::Rect place, Icon icon, std::string_view title, HelpTopic topic);
};

// Shows its own topic, whatever help link its dialog has.
class HelpButton : public ui::PushButtonWindow {
 public:
  HelpButton(ui::Window& parent, ui::Rect place, std::string_view caption, HelpTopic topic);
};

}  // namespace kv2ed
