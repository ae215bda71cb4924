// Private to the window layer: what screen readers are told of the controls, where Qt's own account falls short.
#pragma once

namespace kv2ed::ui {

// Once the application exists, and before the first control is made.
void InstallAccessibleInterfaces();

}  // namespace kv2ed::ui
