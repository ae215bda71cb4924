// The busy lock, the open game's path, and small helpers for texts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/window.h"
#include "store/kv2edrun.h"

namespace kv2ed {

// The menu stays usable while a dialog is open, so this lock is what keeps a second editor from starting. False when
// it is taken already.
bool DoRegisterProcess();
bool UnregisterProcess();

// Holds the busy lock for a command, if it was free.
class BusyLock {
 public:
  BusyLock() = default;
  BusyLock(const BusyLock&) = delete;
  BusyLock& operator=(const BusyLock&) = delete;
  ~BusyLock() {
    if (held_) UnregisterProcess();
  }

  explicit operator bool() const { return held_; }

 private:
  bool held_ = DoRegisterProcess();
};

// The saved game's path, as the user gave it.
const std::filesystem::path& WorkFileName();
void SetWorkFileName(std::filesystem::path path);

// Sets the debug flag if given one, and answers it.
bool RunningUnderDebug(std::optional<bool> flag = std::nullopt);

// Make and read the saved game's texts, which are padded with zero bytes.
std::string PadZero(std::string_view text, std::optional<std::size_t> width = std::nullopt);
std::string StripZero(std::string_view text);

// The length of the longest text.
std::size_t AMaxLen(std::span<const std::string> texts);

// "yes" or "no" in the active language, "?" for neither, padded or cut to the width.
std::string SayLogVal(std::optional<bool> value, std::size_t width = 5);

// Both "\" and "/" separate folders.
PathParts FileStrip(const std::filesystem::path& path);

// Destroys the free-standing window that holds the control.
void DropBox(const ui::Control& control);

}  // namespace kv2ed
