/*
 * Keeps the busy lock, the debug flag and the work file's path for the whole process, next to text
 * and path helpers that hold no state. The lock is a plain flag that counts nothing, so only a
 * caller that got true from DoRegisterProcess may release it.
 */
#include "services/filehand.h"

#include <algorithm>
#include <utility>

#include "captions/shell.h"
#include "platform/runtime/text.h"
#include "platform/ui/dialog.h"

namespace kv2ed {
namespace {

bool busy = false;
bool debug = false;
std::filesystem::path workFileName;

// Takes everything up to and including `last` off the front of `text`; nothing, if `last` is npos.
std::string TakeThrough(std::string& text, std::size_t last) {
  // For npos, last + 1 wraps to 0, so the front is empty and nothing is erased.
  std::string front = text.substr(0, last + 1);
  text.erase(0, front.size());
  return front;
}

}  // namespace

bool DoRegisterProcess() { return !std::exchange(busy, true); }

bool UnregisterProcess() {
  busy = false;
  return true;
}

const std::filesystem::path& WorkFileName() { return workFileName; }

void SetWorkFileName(std::filesystem::path path) { workFileName = std::move(path); }

// Without a flag the variable is assigned its own value, so asking changes nothing.
bool RunningUnderDebug(std::optional<bool> flag) { return debug = flag.value_or(debug); }

std::string PadZero(std::string_view text, std::optional<std::size_t> width) {
  return PadRight(text, width.value_or(text.size()), '\0');
}

std::string StripZero(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::size_t AMaxLen(std::span<const std::string> texts) {
  std::size_t longest = 0;
  for (const std::string& text : texts) longest = std::max(longest, text.size());
  return longest;
}

std::string SayLogVal(std::optional<bool> value, std::size_t width) {
  return PadRight(value ? FileHandXCaps()[*value ? FileText::Yes : FileText::No] : "?", width);
}

PathParts FileStrip(const std::filesystem::path& path) {
  std::string rest = Trim(path.native());
  PathParts parts;
  parts.drive = TakeThrough(rest, rest.find(':'));
  parts.folders = TakeThrough(rest, rest.find_last_of("\\/"));
  // "C:\GAMES\A.B.SAV" splits into "C:", "\GAMES\", "A.B." with its dot, and "SAV". Without a dot
  // the rest becomes the name instead of the extension.
  parts.name = TakeThrough(rest, rest.rfind('.'));
  (parts.name.empty() ? parts.name : parts.extension) = rest;
  return parts;
}

void DropBox(const ui::Control& control) { ui::DestroyWindowOf(control); }

}  // namespace kv2ed
