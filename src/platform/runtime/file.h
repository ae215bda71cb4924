#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/fileerror.h"
#include "platform/runtime/place.h"
#include "platform/runtime/whosefile.h"

struct stat;

namespace kv2ed {

class Replacement;

// What a `File` leaves once its hold is given up: the same file, for reading what was last written into it, which no
// other copy of the program then finds in use.
class ReleasedFile {
 public:
  // All of it; a file of more than `largest` bytes is refused.
  std::string Read(std::size_t largest) const;

 private:
  friend class File;
  ReleasedFile(UniqueDescriptor descriptor, std::filesystem::path path)
      : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

  UniqueDescriptor descriptor_;
  std::filesystem::path path_;
};

// A regular file, open for reading and writing and held exclusively: it cannot be opened as a `File` again under any
// name or link, by this process or another. All failures are thrown as `FileError`. Whose file may be written, and
// how, is decided by `DecideWrite`.
//
// A symbolic link is followed only where it belongs to the player or to the owner of the folder that holds it, so that
// in a folder that others share nobody can lead a write to another file; a link that fails this is refused as a file
// that cannot be opened, under the link's own path.
//
// A file that is kept for the player is replaced, never written over: its new bytes go to a new file beside it, which
// takes its name once they are on the disk. So at every moment, even after a crash, the name holds the old bytes or
// the new ones. A symbolic link stays a link, and the file that it names is replaced. The new file is the player's
// alone until it has the old one's owner, group, mode, access list and extended attributes. Only where the folder
// takes no new file from the player, or where the new file cannot be given all of those, is the file written over,
// and its old bytes put back on failure.
class File {
 public:
  // A working table, made anew under its name whatever stands there, which is neither followed nor written into. It
  // gets no more than `permissions` within the mode of a new file, and `group`, or else no group permissions at all, so
  // that it is no more open than the game whose data it holds. A file of the player's at the name is replaced only
  // where `isTable` finds an earlier table in its first `checked` bytes, or where there is no `isTable`.
  struct NewTable {
    unsigned permissions = kNewFileMode;
    std::optional<gid_t> group;  // none: the group that a new file in the folder gets
    std::size_t checked = 0;
    std::function<bool(std::string_view start)> isTable;
  };

  // The saved game that the player chose, whoever owns it.
  explicit File(std::filesystem::path path);
  File(std::filesystem::path path, const NewTable& table);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // All of it, from the held file; a file of more than `largest` bytes is refused.
  std::string Read(std::size_t largest) const;

  std::uintmax_t Size() const;
  unsigned Permissions() const;
  gid_t Group() const;

  // Replaces the file with `bytes`, and returns only when they are on the disk; it is then held under its name as
  // before. A working table is made anew under its name, as when it was opened. On failure the file is as it was
  // before. Where its name no longer held it, or another user undid the save meanwhile, that is thrown as
  // `FolderChanged`; where the file may not be written, as a `FileError`. The held file is looked at once, on the walk
  // to its name, and the player's right to write into it asked once.
  void Commit(std::string_view bytes);

  // Makes `bytes` the content without those promises: for files that can be made again.
  void Write(std::string_view bytes);

  // Gives up the hold.
  ReleasedFile Release() &&;

 private:
  friend void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
  friend void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes);

  // Not yet open: for a file that `Open` opens once it is decided how it is written.
  File(std::filesystem::path path, Purpose purpose);

  static void Replace(const std::filesystem::path& path, std::string_view bytes, Purpose purpose);

  struct stat Status(FileError::Operation failed) const;
  struct stat Open(const Place& place, FileError::Operation doing);
  void LookAtEarlierTable(const Place& place, const NewTable& table) const;
  void Claim(const struct stat& status);
  void CommitAs(const Place& place, Circumstances circumstances, WayToWrite way, const struct stat& held,
                std::string_view bytes);
  void Install(Replacement replacement, const Place& place, std::string_view bytes);
  void CommitInPlace(const Place& place, const struct stat& held, std::string_view bytes);
  void Adopt(UniqueDescriptor descriptor, const Identity& identity);
  void WriteAtStart(std::string_view bytes);
  void Resize(std::size_t size);
  void Sync();
  void RollBack(std::string_view oldBytes, std::size_t touched) noexcept;

  std::filesystem::path path_;
  Purpose purpose_;
  UniqueDescriptor descriptor_;
  Identity identity_;
};

// A name that the program keeps for the new file beside another, which a file that the player names may not take: the
// next save of that other file would remove it as what a crash left.
class KeptName : public FileError {
 public:
  KeptName(Operation failed, std::filesystem::path file);
};

// Creates or replaces a file that the player named, with the promises of `File::Commit`. A file that is held, by this
// process or another, is refused under every name, and so is a file of another user in a sticky folder that others
// share, unless of the folder's owner with no other name, and a kept name (`KeptName`), wherever the path leads to it.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// The same for one of the program's own files, the language or the error protocol, which it writes by name and which
// is only ever the player's. Only the player's own link at the name is followed; any other gives way to a new file
// where the folder lets the player replace it, and is refused elsewhere.
void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes);

// Reads a file that the program takes of its own accord, of at most `largest` bytes, without holding it; empty where
// `IsTrustedRead` does not take it, or where it cannot be read, for whatever reason. Links are followed as for the
// program's own files that it writes: at the file's own name only the player's, so that no other user, the folder's
// owner neither, leads it to read what it would then write where others may read it.
std::optional<std::string> ReadSharedFile(const std::filesystem::path& path, std::size_t largest);

// Whether anything stands where the path leads, walked as `File` walks it: also a folder that the path names whole,
// such as ".", and a link of another user, which is not followed but stands there. Where the walk cannot get there, as
// through a file or a folder that the player may not search, nothing does.
bool FileExists(const std::filesystem::path& path);

// Whether the path names a file that the program may take of its own accord, as `ReadSharedFile` would.
bool TrustedFileExists(const std::filesystem::path& path);

// Empty when the path, walked as `File` walks it, leads to no regular file; a link of another user leads nowhere.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace kv2ed
