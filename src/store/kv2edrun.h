// The store holds the open saved game as one byte string, the image, and writes it to disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/file.h"

namespace kv2ed {

inline constexpr std::size_t kImageSize = 711462;
inline constexpr const char* kSavedGameMask = "*.KV";

// What the shell's FILESTRIP answers. The name keeps its full stop, and each folder its separator.
struct PathParts {
  std::string drive;
  std::string folders;
  std::string name;
  std::string extension;

  bool operator==(const PathParts&) const = default;
};

// Takes the store's texts. As the first caption request of the process, this fixes the language.
void InitFileHandX();

// The image, valid until the next write-back.
const std::string& GetContent();

// The write-back: stores a changed copy of the image and marks the game changed. A copy of another length is refused
// with a message. Returns the image that is held afterwards.
const std::string& GetContent(std::string image);

// Stores without a check, and marks the game changed.
void SaveContent(std::string image);

// Hand over a game that has just been opened. The shell remains the file's owner.
void SetContent(std::string image);
void SetHandle(std::weak_ptr<File> file);

// Says that the game or a report could not be written, and why where the player may choose otherwise.
void ShowWriteFailure(const FileError& error);

// Both close the game once it is safely on disk. A failure is reported, and leaves the game and the file as they were.
void SaveFile();
void SaveFileAs();

bool TellKv2edRunVersion();

// The shell's routines, reached by name.
void DoFileIsClosed();
PathParts DoFileStrip(const std::filesystem::path& path);
bool DoFileChgStatus(bool changed);

}  // namespace kv2ed
