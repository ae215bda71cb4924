#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

struct stat;

namespace kv2ed {

struct Place;

// Which file it is, whatever its names: its device and inode.
using Identity = std::pair<std::uint64_t, std::uint64_t>;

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

// A regular file, open for reading and writing and held exclusively: it cannot be opened as a `File` again under any
// name or link, by this process or another. All failures are thrown as `FileError`.
//
// `IfMissing::Create` is for the program's own files, which it opens by name: one of another user, found under that
// name in a folder that others share, is refused.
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

  explicit File(std::filesystem::path path, IfMissing ifMissing = IfMissing::Fail);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  std::string Read() const;

  // Replaces the file with `bytes`, and returns only when they are on the disk; it is then held under its name as
  // before. On failure the file is as it was before: it has its old bytes, or is gone if this object created it.
  void Commit(std::string_view bytes);

  // Makes `bytes` the content without those promises: for files that can be made again.
  void Write(std::string_view bytes);

 private:
  friend void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

  // What the file is opened for: the game that the player chose is taken whoever owns it, unlike what the program
  // makes or replaces by name.
  enum class Purpose { Open, Create, Replace };

  File(std::filesystem::path path, Purpose purpose);

  void Claim(const struct stat& status);
  void CommitInPlace(std::string_view bytes, const struct stat& old);
  void Adopt(int descriptor, const Identity& identity);
  void WriteAtStart(std::string_view bytes);
  void Resize(std::size_t size);
  void Sync();
  void RollBack(std::string_view oldBytes, std::size_t touched) noexcept;

  std::filesystem::path path_;
  int descriptor_ = -1;
  Identity identity_;
  bool isNew_ = false;
};

// Creates or replaces a file with the promises of `File::Commit`. A file that is held, by this process or another, is
// refused under every name, and so is a file of another user in a folder that others share.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Reads a regular file without holding it; empty when that is not possible.
std::optional<std::string> ReadSharedFile(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);

// Empty when the path names no regular file.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace kv2ed
