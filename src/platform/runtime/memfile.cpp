/*
 * Turns named texts into the lines of a small file and back, reading leniently but letting a
 * failed save throw.
 */
#include "platform/runtime/memfile.h"

#include <sstream>

#include "platform/runtime/file.h"
#include "platform/runtime/text.h"

namespace kv2ed {

namespace {

// A few lines; a larger file is none of the program's.
constexpr std::size_t kLargestMemoryFile = 16384;

}  // namespace

std::filesystem::path MemoryFilePath(std::string_view baseName) { return std::string(baseName) + ".NV2"; }

MemoryVariables RestoreMemoryFile(std::string_view baseName) {
  MemoryVariables variables;
  std::istringstream lines(ReadSharedFile(MemoryFilePath(baseName), kLargestMemoryFile).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    // Splits at the first '=' only, so "a=b=c" gives A the text "b=c"; a line without one is
    // skipped, and of two lines with the same name the later wins.
    if (equals != std::string::npos) variables[Upper(line.substr(0, equals))] = line.substr(equals + 1);
  }
  return variables;
}

void SaveMemoryFile(std::string_view baseName, const MemoryVariables& variables, std::string_view prefix) {
  std::ostringstream lines;
  for (const auto& [name, text] : variables) {
    if (name.starts_with(prefix)) lines << name << '=' << text << '\n';
  }
  // Where no name has the prefix, the file is still replaced, by an empty one.
  ReplaceOwnFile(MemoryFilePath(baseName), lines.str());
}

}  // namespace kv2ed
