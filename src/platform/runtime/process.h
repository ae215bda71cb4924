#pragma once

#include <filesystem>
#include <string_view>

namespace kv2ed {

// Makes a write beyond the file-size limit fail like any other, where it would kill the process half-way.
void IgnoreFileSizeSignal();

// Where the program's help files and icons lie.
std::filesystem::path DataFolder();

// For a failure before there is any window: prints one line and exits with 1.
[[noreturn]] void FailToStart(std::string_view reason);

}  // namespace kv2ed
