#pragma once

#include <span>
#include <string>

namespace kv2ed {

// The whole life of the program, once per process. Returns the exit code.
int RunProgram(std::span<const std::string> parameters);

}  // namespace kv2ed
