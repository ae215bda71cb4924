// The event queue. What the user does in a window only puts an event here; `RunLoop` takes it out and runs its action
// with no frame of the toolkit on the stack. So loops nest, an action may destroy its own window, and exceptions can
// pass.
#pragma once

#include <chrono>
#include <functional>

namespace kv2ed::ui {

using Action = std::function<void()>;

// Handles events until `goOn` answers false or the quit event arrives. An exception that escapes an action becomes a
// run-time error.
void RunLoop(const std::function<bool()>& goOn);

// Posts an event that belongs to no window.
void PostEvent(Action action);

// Ends the innermost loop, ahead of any other event.
void PostQuitEvent();

// Waits on the clock. Meanwhile the windows stay painted, and what the user does in them is discarded.
void Pause(std::chrono::milliseconds duration);

}  // namespace kv2ed::ui
