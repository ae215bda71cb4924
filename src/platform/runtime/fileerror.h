// What every file operation shares: how it fails, and which file it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

struct stat;

namespace kv2ed {

// The mode of a file made in one step, before the umask, and the bits of a mode that say who may do what.
inline constexpr unsigned kNewFileMode = 0666;
inline constexpr unsigned kPermissionBits = 07777;
inline constexpr unsigned kGroupPermissions = 0070;

// Which file it is, whatever its names: its device and inode.
using Identity = std::pair<std::uint64_t, std::uint64_t>;

Identity IdentityOf(const struct stat& status);

// A file operation that failed. `what()` is the reason in words.
class FileError : public std::runtime_error {
 public:
  enum class Operation { Create, Open, Read, Write };

  FileError(Operation failed, std::filesystem::path file, int code);
  FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason);

  Operation operation;
  std::filesystem::path path;
  int osCode;
};

// What another user changed in the folder while the file was opened, read or written (`failed`): the name does not
// hold the file that was looked at, or what was written.
class FolderChanged : public FileError {
 public:
  FolderChanged(Operation failed, std::filesystem::path file);
};

}  // namespace kv2ed
