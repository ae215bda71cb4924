#pragma once

#include "platform/ui/window.h"

namespace kv2ed {

struct EditorRun {
  ui::Control* focus = nullptr;  // none: the first control
  ui::Action store;
};

// Shows a dialog and runs it until OK, Cancel or the quit event. True after OK.
//
// `store` runs in OK's action, not after the loop: the dialog vanishes at once, while the loop may have to wait for
// another that is nested inside it.
template <class Dialog>
bool RunEditor(Dialog& dialog, const EditorRun& run = {}) {
  bool confirmed = false;
  dialog.ButtonOK.Activate = [&] {
    if (run.store) run.store();
    confirmed = true;
    dialog.End();
  };
  if constexpr (requires { dialog.ButtonCancel; }) dialog.ButtonCancel.Activate = [&] { dialog.End(); };
  dialog.Show(run.focus);
  dialog.Run();
  return confirmed;
}

}  // namespace kv2ed
