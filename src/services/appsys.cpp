/*
 * Holds a borrowed pointer; SetRootWindow must run before the first RootWindow call.
 */
#include "services/appsys.h"

namespace kv2ed {
namespace {

ui::MainWindow* rootWindow = nullptr;

}  // namespace

ui::MainWindow& RootWindow() { return *rootWindow; }

void SetRootWindow(ui::MainWindow& window) { rootWindow = &window; }

}  // namespace kv2ed
