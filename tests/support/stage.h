// Lets a script work the real program, loops and all. The program has the main thread and the script another, and they
// take turns: the script runs only while the program waits for the user. So nothing races, and nothing sleeps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kv2ed::test::stage {

// Called from `main`. Returns what the script returns.
int RunScript(const std::function<int()>& script);

// Once per process. Returns when the program first waits for the user.
void StartProgram(const std::vector<std::string>& parameters);

bool IsRunning();

// Empty until the program has ended.
std::optional<int> ExitCode();

// Runs `act` on the program's thread, and returns when the program has come to rest again. Passes exceptions on.
void Do(const std::function<void()>& act);

// Within `Do`: the visible windows, from the main window to the one that was shown or raised last.
std::vector<QWidget*> Windows();

// Within `Do`: puts a visible window in front of the others, as a click into it does.
void Raise(QWidget& window);

}  // namespace kv2ed::test::stage
