#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/fileerror.h"
#include "platform/runtime/place.h"

struct stat;

namespace kv2ed {

// A regular file, open for reading and writing and held exclusively: it cannot be opened as a `File` again under any
// name or link, by this process or another. All failures are thrown as `FileError`.
//
// `IfMissing::Create` is for the working tables, which the program makes anew by name. They are never another user's
// file: one that is not the player's alone, with no other name, is replaced by a new file of the player's, or refused
// where the folder does not let the player do that. A table gets no more than `permissions`, within the umask, so that
// it is no more open than the game whose data it holds.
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
  enum class IfMissing { Fail, Create };

  explicit File(std::filesystem::path path, IfMissing ifMissing = IfMissing::Fail, unsigned permissions = kNewFileMode);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // All of it, from the held file; a file of more than `largest` bytes is refused.
  std::string Read(std::size_t largest) const;

  std::uintmax_t Size() const;
  unsigned Permissions() const;

  // Replaces the file with `bytes`, and returns only when they are on the disk; it is then held under its name as
  // before. On failure the file is as it was before: it has its old bytes, or is gone if this object created it.
  void Commit(std::string_view bytes);

  // Makes `bytes` the content without those promises: for files that can be made again.
  void Write(std::string_view bytes);

 private:
  friend void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
  friend void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes);

  // What the file is opened for, which decides whose file it may be: the game that the player chose is taken whoever
  // owns it; a file that the player named to be written, unless another user may have put it there to read what the
  // player writes; the program's own files, only where they are the player's.
  enum class Purpose { Open, Chosen, Own, Table };

  File(std::filesystem::path path, Purpose purpose, unsigned permissions);

  static void Replace(const std::filesystem::path& path, std::string_view bytes, Purpose purpose);

  struct stat Status(FileError::Operation failed) const;
  void TakeInstead(const struct stat& theirs, const Place& place);
  void Claim(const struct stat& status);
  void CommitInPlace(std::string_view bytes, const struct stat& old);
  void Adopt(UniqueDescriptor descriptor, const Identity& identity);
  void WriteAtStart(std::string_view bytes);
  void Resize(std::size_t size);
  void Sync();
  void RollBack(std::string_view oldBytes, std::size_t touched) noexcept;

  std::filesystem::path path_;
  Purpose purpose_;
  unsigned permissions_;
  UniqueDescriptor descriptor_;
  Identity identity_;
  bool isNew_ = false;
};

// Creates or replaces a file that the player named, with the promises of `File::Commit`. A file that is held, by this
// process or another, is refused under every name, and so is a file of another user in a sticky folder that others
// share, unless of the folder's owner with no other name.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// The same for one of the program's own files, which it writes by name and which is never another user's: one that is
// not the player's alone is replaced by a new file of the player's, where the folder lets the player, and else refused.
void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes);

// Reads a regular file of at most `largest` bytes without holding it, following links as `File` does; empty when that
// is not possible, for whatever reason.
std::optional<std::string> ReadSharedFile(const std::filesystem::path& path, std::size_t largest);

bool FileExists(const std::filesystem::path& path);

// Empty when the path names no regular file.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace kv2ed
