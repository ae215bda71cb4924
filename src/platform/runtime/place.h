// Where a path leads, walked one name at a time with each name held open, in folders that other users may share.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/fileerror.h"

namespace kv2ed {

// An open file descriptor, closed with this.
class UniqueDescriptor {
 public:
  explicit UniqueDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
  UniqueDescriptor(UniqueDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept;
  UniqueDescriptor(const UniqueDescriptor&) = delete;
  UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
  ~UniqueDescriptor();

  explicit operator bool() const { return descriptor_ >= 0; }
  int Get() const { return descriptor_; }
  int Release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

// A lookup that grows its buffer: `read` is a call such as flistxattr that gives a size, or -1 with ERANGE.
template <class Read>
std::optional<std::string> ReadGrowing(const Read& read) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(size, '\0');
    const ssize_t got = read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(got);
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// A folder, held open, so that a name in it stays in that folder whatever happens meanwhile to the path that led there.
class Folder {
 public:
  // One that the player may not read serves for names only: it can be neither listed nor synced.
  Folder(UniqueDescriptor descriptor, bool readable) : descriptor_(std::move(descriptor)), readable_(readable) {}

  int Descriptor() const { return descriptor_.Get(); }

  // The same folder, held apart from this one.
  Folder Duplicate(FileError::Operation failed, const std::filesystem::path& shown) const;

  // Empty where the player may not read the folder.
  std::optional<std::vector<std::string>> Names() const;

  // Empty where the folder has no such extended attribute, or it cannot be read.
  std::optional<std::string> Attribute(const char* name) const;

  // Puts its names on the disk, which a new name needs before it counts as saved. A file system that cannot do that
  // for folders, and a folder that the player may not read, are no failure: the name is there, only not yet for sure.
  void Sync(const std::filesystem::path& shown) const;

 private:
  UniqueDescriptor descriptor_;
  bool readable_;
};

// False when the name has meanwhile been given to another file.
bool IsNamed(const Folder& folder, const std::string& name, int descriptor);

// Where a path leads: a folder, and a name in it that is not a symbolic link.
struct Place {
  Folder folder;
  std::string name;
  bool reachedThroughLink = false;  // the last name comes from the target of a symbolic link
};

// Follows the path one name at a time, each held open while it is looked at and used. A symbolic link is followed only
// where it belongs to the player or to the owner of the folder that holds it, so that no other user can lead a write
// elsewhere; a link that fails this is refused as `failed`, with its own path. The last name need not exist.
Place Locate(const std::filesystem::path& path, FileError::Operation failed);

}  // namespace kv2ed
