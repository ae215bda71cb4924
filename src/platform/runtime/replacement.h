// Where the program writes a file, and how it replaces one, in folders that other users may share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/file.h"

struct stat;

namespace kv2ed {

// The mode of a file made in one step, before the umask, and the bits of a mode that say who may do what.
inline constexpr unsigned kNewFileMode = 0666;
inline constexpr unsigned kPermissionBits = 07777;

Identity IdentityOf(const struct stat& status);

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

// Writes all of `bytes` at the start of the file, or throws.
void WriteAtStart(int descriptor, const std::filesystem::path& shown, std::string_view bytes);

// A write takes setuid and setgid away from a file; its owner may give them back.
void RestoreSpecialModes(int descriptor, unsigned mode);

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

// Refuses, as `failed`, to write what the program writes by name into `file`, where that belongs to another user in a
// sticky folder that others may write to, unless to the folder's owner: its owner may have put it there to read what
// the player writes.
void RefuseAnotherUsersFile(const Folder& folder, const struct stat& file, FileError::Operation failed,
                            const std::filesystem::path& shown);

// The new bytes of a file, in a new file beside it until they take its name, which they do only once they are on the
// disk. That file is the player's alone until it has everything that decides who may do what with the old file, and
// gets it before its first byte. Its name is the first beside the file where that is free, so that the next
// replacement finds what a crash left there, and else one that nobody can guess; whatever else lies beside the file
// is left alone. A crash leaves at most one such file, which the next replacement of the same file removes.
class Replacement {
 public:
  // What the replacement made, held open.
  struct NewFile {
    int descriptor;
    Identity identity;
  };

  // For the file `held`, of status `old`, open at `place`. Empty where the file must be written in place: where its
  // folder takes no new file from the player, or where the new file could not be given the old one's owner, group,
  // mode, access list and extended attributes.
  static std::optional<Replacement> Of(int held, const struct stat& old, const Place& place,
                                       const std::filesystem::path& shown);

  // For a file that does not exist yet, with the mode that a file made in that folder gets.
  static Replacement ForNew(const Place& place, const std::filesystem::path& shown);

  Replacement(Replacement&& other) noexcept = default;
  Replacement& operator=(Replacement&& other) = delete;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // Writes the bytes and puts them on the disk.
  void Write(std::string_view bytes);

  // Gives the new file the old one's name, and hands it over. The folder still has to be synced for the name to count.
  NewFile Install();

 private:
  // Makes the new file, readable and writable by the player only, for a file of status `old` or, without, for a new
  // one.
  Replacement(const Place& place, std::filesystem::path shown, const struct stat* old);

  bool TakeAttributesOf(int held, const struct stat& old);
  void TakeModeOfANewFile();

  Folder folder_;
  std::string target_;
  std::filesystem::path shown_;
  std::string name_;
  bool replacesAFile_;
  unsigned mode_ = 0;
  UniqueDescriptor descriptor_;
  Identity identity_;
};

}  // namespace kv2ed
