#include "shell/startup.h"

#include <cstdlib>
#include <memory>

#include "captions/kv2edcap.h"
#include "editors/commands.h"
#include "platform/runtime/error.h"
#include "platform/runtime/process.h"
#include "platform/runtime/registry.h"
#include "platform/ui/application.h"
#include "services/filehand.h"
#include "services/gui.h"
#include "shell/appsys.h"
#include "shell/errorsys.h"
#include "shell/filehand.h"
#include "shell/gui.h"
#include "store/kv2edrun.h"

namespace kv2ed {
namespace {

// In this order: the store asks the captions for its texts, which fixes the language that the help files depend on.
void RegisterModules() {
  InitKv2edCap();
  InitFileHandX();
  GuiLoad();
  RegisterRoutine("FILEISCLOSED", FileIsClosed);
  RegisterRoutine("FILESTRIP", FileStrip);
  RegisterRoutine("FILECHGSTATUS", FileChgStatus);
  RegisterRoutine("SHOWEMPIRES", ShowEmpires);
}

}  // namespace

int RunProgram(std::span<const std::string> parameters) {
  IgnoreFileSizeSignal();
  ui::Application application;
  RegisterModules();
  application.SetLanguage(GetActiveCountryCode().isoCode);
  ErrorSys();
  const std::unique_ptr<ui::MainWindow> window = AppSys();

  try {
    Main(parameters);
    AppExit();
    return EXIT_SUCCESS;
  } catch (const ProgramEnd& end) {
    // The user has asked to leave at once, so there are no more dialogs.
    SetErrorHook(nullptr);
    AppExit();
    return end.returnCode;
  }
}

}  // namespace kv2ed
