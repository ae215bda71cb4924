#pragma once

#include <memory>

#include "platform/ui/mainwindow.h"

namespace kv2ed {

// Builds and shows the main window.
std::unique_ptr<ui::MainWindow> AppSys();

// Gives the main window the title that it has while no game is open.
void ShowProgramTitle();

}  // namespace kv2ed
