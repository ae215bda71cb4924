// The main loop, and the data that an open game brings with it.
#pragma once

#include <span>
#include <string>

namespace kv2ed {

// Opens the saved game that the first parameter names, if any, and handles events until the program is to end.
void Main(std::span<const std::string> parameters);

// Ends the main loop once the current event has been handled.
void KillThisJob();

// Closes the working tables.
void AppExit();

// Builds the data that is not built on first use.
void GenInfo();

// Releases all data, built or not.
void KillInfo();

void AboutMe();

}  // namespace kv2ed
