#pragma once

#include <memory>

#include "platform/ui/events.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help.h"

namespace kv2ed::ui {

// Anything on the screen: the main window, a dialog or a control. It goes with its object, and so do its events.
class Window {
 public:
  struct Peer;

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // F1 shows the help link of the focused control or, failing that, of the nearest window around it.
  void SetHelpLink(HelpLabel label);

  // The toolkit's side of the window, for the layer itself.
  Peer& GetPeer() const { return *peer_; }

 protected:
  Window();

 private:
  std::shared_ptr<Peer> peer_;
};

// A control is made after its parent and destroyed before it, as the members of a dialog class are. Its actions run
// for what the user does, never for what the program sets.
class Control : public Window {
 public:
  void Enable(bool enabled);
  void Disable() { Enable(false); }

  // Controls are tab stops unless this is called.
  void LeaveOutOfTabOrder();

 protected:
  Control(Window& parent, Rect place);
};

}  // namespace kv2ed::ui
