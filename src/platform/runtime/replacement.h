// Where the program writes a file, and how it replaces one, in folders that other users may share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/file.h"

namespace kv2ed {

// The mode of a file made in one step, before the umask, and the bits of a mode that say who may do what.
inline constexpr unsigned kNewFileMode = 0666;
inline constexpr unsigned kPermissionBits = 07777;

// A folder, held open, so that a name in it stays in that folder whatever happens meanwhile to the path that led there.
class Folder {
 public:
  // Takes over the descriptor. One that the player may not read serves for names only, and cannot be synced.
  Folder(int descriptor, bool readable) : descriptor_(descriptor), readable_(readable) {}
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  int Descriptor() const { return descriptor_; }

  // Puts its names on the disk, which a new name needs before it counts as saved. A file system that cannot do that
  // for folders, and a folder that the player may not read, are no failure: the name is there, only not yet for sure.
  void Sync(const std::filesystem::path& shown) const;

 private:
  int descriptor_;
  bool readable_;
};

// Writes all of `bytes` at the start of the file, or throws.
void WriteAtStart(int descriptor, const std::filesystem::path& shown, std::string_view bytes);

// A write takes setuid and setgid away from a file; its owner may give them back.
void RestoreSpecialModes(int descriptor, unsigned mode);

// Where a path leads: a folder, and a name in it that is not a symbolic link.
struct Place {
  Folder folder;
  std::string name;
  bool reachedThroughLink = false;  // the name was the target of a symbolic link
};

// Follows the path one name at a time. A symbolic link is followed only where it belongs to the player or to the owner
// of the folder that holds it, so that no other user can lead a write elsewhere; a link that fails this is refused as
// `failed`, with its own path. The last name need not exist.
Place Locate(const std::filesystem::path& path, FileError::Operation failed);

// The new bytes of a file, in a new file beside it until they take its name, which they do only once they are on the
// disk. That file is the player's alone until it has everything that decides who may do what with the old file, and
// gets it before its first byte. Its name is free or one that a crash of this program left; whatever else lies beside
// the file is left alone. A crash leaves at most one such file, which the next replacement of the same file removes.
// It works in the folder of its place, which must outlive it.
class Replacement {
 public:
  // For the file `held`, open at `place`. Empty where the file must be written in place: where its folder takes no
  // new file from the player, or where the new file could not be given the old one's owner, group, mode, access list
  // and extended attributes.
  static std::optional<Replacement> Of(int held, const Place& place, const std::filesystem::path& shown);

  // For a file that does not exist yet, with the mode that a file made in that folder gets.
  static Replacement ForNew(const Place& place, const std::filesystem::path& shown);

  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) = delete;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // Writes the bytes and puts them on the disk.
  void Write(std::string_view bytes);

  // Gives the new file the old one's name, and hands over its descriptor, which holds it. The folder still has to be
  // synced for the name to count.
  int Install();

 private:
  // Makes the new file, readable and writable by the player only, for the file `held` or, with -1, for a new one.
  Replacement(const Place& place, std::filesystem::path shown, int held);

  bool TakeAttributesOf(int held);
  void TakeModeOfANewFile();

  const Folder& folder_;
  std::string target_;
  std::filesystem::path shown_;
  std::string name_;
  bool replacesAFile_;
  unsigned mode_ = 0;
  int descriptor_ = -1;
};

}  // namespace kv2ed
