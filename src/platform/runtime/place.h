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
#include "platform/runtime/whosefile.h"

namespace kv2ed {

// A folder, held open, so that a name in it stays in that folder whatever happens meanwhile to the path that led there.
class Folder {
 public:
  // One that the player may not read serves for names only: it can be neither listed nor synced.
  Folder(UniqueDescriptor descriptor, bool readable) : descriptor_(std::move(descriptor)), readable_(readable) {}

  int Descriptor() const { return descriptor_.Get(); }

  // The same folder, held apart from this one.
  Folder Duplicate(FileError::Operation failed, const std::filesystem::path& shown) const;

  // What the rules need to know of it, looked at once for each file operation.
  FolderFacts Facts(FileError::Operation failed, const std::filesystem::path& shown) const;

  // Empty where the player may not read the folder.
  std::optional<std::vector<std::string>> Names() const;

  // Empty where the folder has no such extended attribute, or it cannot be read.
  std::optional<std::string> Attribute(const char* name) const;

  // Puts its names on the disk, which a new name needs before it counts as saved. A folder that the player may not
  // read cannot be synced itself, so the whole file system of `file`, a file in it, is synced instead. A file system
  // that cannot sync folders is no failure: the name is there, only not yet for sure.
  void Sync(const std::filesystem::path& shown, int file) const;

 private:
  UniqueDescriptor descriptor_;
  bool readable_;
};

// False when the name has meanwhile been given to another file.
bool IsNamed(const Folder& folder, const std::string& name, int descriptor);

// Where a path leads: a folder, and a name in it that is a symbolic link only where the link was not followed.
struct Place {
  Folder folder;
  std::string name;
  std::optional<struct stat> entry;  // what stood at the name when it was looked at, not followed; empty for nothing
  bool reachedThroughLink = false;   // the last name comes from the target of a symbolic link
  UniqueDescriptor held;             // that entry itself, held for looking at it, which opens nothing
};

// A symbolic link that `DecideLink` refuses, named itself.
class LinkRefused : public FileError {
 public:
  LinkRefused(Operation failed, std::filesystem::path link);
};

// What stands at the name now, not followed: empty where there is nothing.
std::optional<struct stat> EntryAt(const Place& place);

// What the rules need to know of a file of status `status`, which the player may write into where `writeError` is 0.
EntryFacts FactsOf(const std::optional<struct stat>& status, bool reachedThroughLink = false, int writeError = 0);

// Follows the path one name at a time, each held open while it is looked at and used, and its links as `DecideLink`
// says; a link that it refuses is refused as `failed`, with its own path. The last name need not exist.
Place Locate(const std::filesystem::path& path, FileError::Operation failed, LastLink last = LastLink::Followed);

}  // namespace kv2ed
