// A memory file keeps a few named texts between runs, one "NAME=text" to a line, in the current folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kv2ed {

// The names are upper case.
using MemoryVariables = std::map<std::string, std::string>;

std::filesystem::path MemoryFilePath(std::string_view baseName);

// Whatever can be read: nothing, from a file that is missing or damaged.
MemoryVariables RestoreMemoryFile(std::string_view baseName);

// Writes the file anew with the variables whose names begin with `prefix`. Throws `FileError`.
void SaveMemoryFile(std::string_view baseName, const MemoryVariables& variables, std::string_view prefix);

}  // namespace kv2ed
