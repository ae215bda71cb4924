#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/window.h"

namespace kv2ed::ui {

// A dialog window above the main window, hidden until `Show`. Its place includes the frame and is measured from the
// main window's lower-left corner; the whole dialog is scaled up as far as its texts need.
//
// Enter presses the focused button, else OK. Esc and the close button press Cancel, or OK where there is no Cancel.
// Tab stops at one button of each group of radio buttons, the checked one, and the arrow keys move the check within it.
class NvpDialog : public Window {
 public:
  NvpDialog(Rect place, int icon, std::string_view title);

  void SetTitle(std::string_view title);

  // Locks all other windows out while the dialog is shown.
  void TakeAllInput();

  // Disables every control that takes input, except Cancel.
  void DisableAllButCancel();

  // Shows the dialog, or brings it back to the front, with the focus on `focus` or else on its first control.
  void Show(Control* focus = nullptr);

  // Handles the events of all windows until `End` or the quit event.
  void Run();

  // The dialog vanishes at once, even if `Run` has to wait for a loop that is nested inside it. The focus goes back to
  // a window of the program's own, never to a help window.
  void End();
};

// Raises the newest dialog that is still running.
void RaiseRunningDialog();

// Shows a dialog that belongs to no running command. It lives until `DestroyWindowOf` one of its controls.
void ShowDetached(std::unique_ptr<NvpDialog> dialog);
void DestroyWindowOf(const Control& control);

}  // namespace kv2ed::ui
