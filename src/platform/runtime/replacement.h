// How a file is replaced by a new one, in folders that other users may share.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/fileerror.h"
#include "platform/runtime/place.h"

struct stat;

namespace kv2ed {

// The permissions that a file made in one step in the folder gets: those that the folder's default access list gives,
// or else those that the umask leaves.
unsigned ModeOfANewFile(const Folder& folder);

// Whether the name is one that the new file beside another takes, a hidden one that ends in ".kv2ed-new", with or
// without random digits after it: a file there is taken for what a crash left, and removed by the next replacement
// of the file beside it.
bool IsKeptName(const std::string& name);

// Writes all of `bytes` at the start of the file, or throws.
void WriteAtStart(int descriptor, const std::filesystem::path& shown, std::string_view bytes);

// A write takes setuid and setgid away from a file; its owner may give them back.
void RestoreSpecialModes(int descriptor, unsigned mode);

// The new bytes of a file, in a new file beside it until they take its name, which they do only once they are on the
// disk. That file is the player's alone until it has everything that decides who may do what with the old file, and
// gets it before its first byte. Its name is the first beside the file where that is free, so that the next
// replacement finds what a crash left there, and else one that nobody can guess; whatever else lies beside the file
// is left alone. A crash leaves at most one such file, which the next replacement of the same file removes. A table's
// new file is empty until it has its name, and one that a crash left under a random name is removed by a later table
// that finds the first name taken again.
class Replacement {
 public:
  // What the replacement made, held open.
  struct NewFile {
    UniqueDescriptor descriptor;
    Identity identity;
  };

  // For the file `held`, of status `old`, open at `place`. Empty where the new file could not be given the old one's
  // owner, group, mode, access list and extended attributes.
  static std::optional<Replacement> Of(int held, const struct stat& old, const Place& place,
                                       const std::filesystem::path& shown);

  // For a name where nothing stands yet, with the mode that a file made in that folder gets. Whatever appears at the
  // name meanwhile is left alone.
  static Replacement ForNew(const Place& place, const std::filesystem::path& shown);

  // A file of the player's, with the mode that a file made in that folder gets, in place of whatever stands at the
  // name.
  static Replacement Instead(const Place& place, const std::filesystem::path& shown);

  // A working table in place of whatever stands at the name: no more open than `permissions` allow within the mode of
  // a new file, without the entries of the folder's default access list, and of `group`, or else open to no group.
  static Replacement ForTable(const Place& place, const std::filesystem::path& shown, unsigned permissions,
                              std::optional<gid_t> group);

  Replacement(Replacement&& other) noexcept = default;
  Replacement& operator=(Replacement&& other) = delete;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // Writes the bytes and puts them on the disk.
  void Write(std::string_view bytes);

  // Gives the new file the old one's name, and hands it over. The folder still has to be synced for the name to count.
  // Where the new file was not at its own name just before, or is not at the old one's just after, it throws
  // `FolderChanged` for `doing`, which made the new file: opening a table, or writing.
  NewFile Install(FileError::Operation doing);

 private:
  // How the names that a crash may have left beside the file are found: from a fresh listing of the folder, or only
  // where the first name beside the file is taken, from the one listing that serves every table in that folder while
  // the program runs.
  enum class Listing { Fresh, WhereTheFirstIsTaken };

  // Makes the new file, readable and writable by the player only, after removing what a crash of the player's, or for
  // root of `leftBy`, left beside the file.
  Replacement(const Place& place, std::filesystem::path shown, uid_t leftBy, bool replacesAFile, Listing listing);

  std::vector<std::string> RandomNamesIn(Listing listing) const;

  bool TakeAttributesOf(int held, const struct stat& old);
  void DropAccessList();
  bool TakeGroup(gid_t group);
  void TakeModeOfANewFile(unsigned permissions);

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
