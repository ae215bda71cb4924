#pragma once

#include "platform/ui/mainwindow.h"

namespace kv2ed {

// The main window. The shell owns it, and lends it for as long as the program runs.
ui::MainWindow& RootWindow();
void SetRootWindow(ui::MainWindow& window);

}  // namespace kv2ed
