// The menu bar, and which of its items can be chosen when.
#pragma once

#include <span>

#include "model/dataempi.h"
#include "platform/ui/mainwindow.h"

namespace kv2ed {

void AppMenu(ui::MainWindow& window);

void SetMenusForGame(bool open);

// Names the items of civilizations 1 to 6, and disables those that are gone.
void NameEmpireItems(std::span<const EmpireClass> empires);

// While an editor, a report or the language choice runs, the game cannot be saved or closed under it.
bool IsCommandRunning();

}  // namespace kv2ed
