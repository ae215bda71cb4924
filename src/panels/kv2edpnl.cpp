/*
 * Gives dialogs their icon, title and help link. Help goes through one object looked up by name,
 * so its HELPOBJECT routine must be registered before the first Panel is constructed.
 */
#include "panels/kv2edpnl.h"

#include "platform/runtime/registry.h"

namespace kv2ed {

ui::HelpWindow& XHelpObject() { return FindRoutine<ui::HelpWindow&()>("HELPOBJECT")(); }

// The enumerator's number is the key, so TechnologyTree gives the text 31.
std::string HelpKey(HelpTopic topic) { return std::to_string(static_cast<int>(topic)); }

ui::HelpLabel HelpOn(HelpTopic topic) { return {&XHelpObject(), HelpKey(topic)}; }

Panel::Panel(ui::Rect place, Icon icon, std::string_view title, HelpTopic topic)
    : NvpDialog(place, static_cast<int>(icon), title) {
  SetHelpLink(HelpOn(topic));
}

HelpButton::HelpButton(ui::Window& parent, ui::Rect place, std::string_view caption, HelpTopic topic)
    : PushButtonWindow(parent, place, caption) {
  // Captures the topic by value, so it outlives the constructor's parameter; the help object is
  // looked up at each press.
  Activate = [topic] { HelpOn(topic).Show(); };
}

}  // namespace kv2ed
