/*
 * Builds the main window and connects it to the title, the help, the menus and the close request.
 * SetRootWindow has to come first, because ShowProgramTitle and LoadHelpSys reach the window
 * through RootWindow.
 */
#include "shell/appsys.h"

#include "captions/shell.h"
#include "panels/resources.h"
#include "platform/ui/application.h"
#include "services/appsys.h"
#include "services/gui.h"
#include "shell/appmenu.h"
#include "shell/filehand.h"

namespace kv2ed {

std::unique_ptr<ui::MainWindow> AppSys() {
  const auto [width, height] = ui::DesktopSize();
  // Leaves a fifth free on each side: a desktop 1000 wide gives x 200 and width 600.
  const ui::Rect middle{width / 5, height / 5, width * 3 / 5, height * 3 / 5};
  auto window = std::make_unique<ui::MainWindow>(middle, static_cast<int>(Icon::Program));
  SetRootWindow(*window);
  ShowProgramTitle();
  window->CloseRequest = CloseShop;
  LoadHelpSys();
  AppMenu(*window);
  window->Show();
  return window;
}

void ShowProgramTitle() { RootWindow().SetTitle(AppSysCaps()[AppSysText::Title]); }

}  // namespace kv2ed
