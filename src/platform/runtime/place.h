// Where a path leads, walked one name at a time with each name held open, in folders that other users may share.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/descriptor.h"
#include "platform/runtime/fileerror.h"

namespace kv2ed {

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

// What stands at a name, not followed: empty where there is nothing.
std::optional<struct stat> EntryAt(const Place& place);

// Whether a symbolic link at the last name is followed, or is itself what the path names.
enum class LastName { Followed, AsItIs };

// Follows the path one name at a time, each held open while it is looked at and used. A symbolic link is followed only
// where it belongs to the player or to the owner of the folder that holds it, so that no other user can lead a write
// elsewhere; a link that fails this is refused as `failed`, with its own path. The last name need not exist.
Place Locate(const std::filesystem::path& path, FileError::Operation failed, LastName last = LastName::Followed);

}  // namespace kv2ed
