#include "shell/errorlog.h"

#include "panels/kv2edpnl.h"
#include "panels/resources.h"

namespace kv2ed {

ErrorDialog::ErrorDialog()
    : NvpDialog({84, 107, 728, 404}, static_cast<int>(Icon::Program), ErrorLogCaps()[Text::Title]) {
  // Retry goes back into the failed operation, whose data must not have been closed or rebuilt meanwhile.
  TakeAllInput();
  SetHelpLink(HelpOn(HelpTopic::ErrorDialog));
}

}  // namespace kv2ed
