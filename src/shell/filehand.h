// The life of a saved game in the program: opened, changed, closed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/runtime/file.h"

namespace kv2ed {

// Opens a saved game, and asks for one if no path is given. The file is held exclusively until it is closed or saved.
void ReadFile(std::filesystem::path path = {});

// Builds the data and switches the menus.
void FileIsOpen();

// Closes the file and returns to the state without one.
void FileIsClosed();

// File > Close. Changes that were not saved are lost, without a question.
void CloseHandle();

// File > Exit, and the main window's close button.
void CloseShop();

// Sets the changed flag if given one, and answers what it was before.
bool FileChgStatus(std::optional<bool> changed = std::nullopt);

std::weak_ptr<File> GetHandle();

}  // namespace kv2ed
