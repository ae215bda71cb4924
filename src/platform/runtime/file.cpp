#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <set>
#include <system_error>

#include "platform/runtime/replacement.h"

namespace kv2ed {
namespace {

using Operation = FileError::Operation;

constexpr std::size_t kReadChunk = 16384;
// What is put back where a write over a file fails is held in memory meanwhile: a larger file is not written over.
constexpr std::size_t kLargestWrittenOver = std::size_t{64} << 20;
constexpr const char* kInUse = "The file is in use, perhaps by another copy of this program";
constexpr const char* kAnotherUsersFile = "A file of another user in a shared folder is not written";
constexpr const char* kTooLarge = "The file is larger than such a file can be";

// Without O_NONBLOCK, opening a pipe or a device could hang before it is refused.
constexpr int kNameFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kOpenFlags = O_RDWR | kNameFlags;

// Not every file system has locks, so the process keeps its own list too.
std::set<Identity> heldFiles;

FileError AnotherUsersFile(Operation failed, const std::filesystem::path& shown) {
  return {failed, shown, EACCES, kAnotherUsersFile};
}

// Only such a file can be the player's own: another user may have made a second name for it to read what it gets.
bool IsThePlayersAlone(const struct stat& file) { return file.st_uid == ::geteuid() && file.st_nlink == 1; }

bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

struct stat StatusOf(const Folder& folder, Operation failed, const std::filesystem::path& shown) {
  struct stat status {};
  if (::fstat(folder.Descriptor(), &status) != 0) throw FileError(failed, shown, errno);
  return status;
}

// What lies at the name, where that is a regular file that is not the player's alone. Only the decision to make a new
// file of the player's in its place rests on this, and that writes nothing into whatever lies there meanwhile.
std::optional<struct stat> AnotherUsersFileAt(const Place& place) {
  struct stat status {};
  if (::fstatat(place.folder.Descriptor(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode) || IsThePlayersAlone(status)) return std::nullopt;
  return status;
}

// A file that the player named to be written, found in a sticky folder that others may write to, is refused where it
// belongs to another user, unless to the folder's owner: that user may have put it there to read what the player
// writes. One with a second name is not written over in any folder that others may write to.
void RefuseAnotherUsersFile(const Folder& folder, const struct stat& file, const std::filesystem::path& shown) {
  const struct stat status = StatusOf(folder, Operation::Open, shown);
  const bool shared = (status.st_mode & S_ISVTX) != 0 && OthersMayWrite(status);
  if (shared && file.st_uid != ::geteuid() && file.st_uid != status.st_uid)
    throw AnotherUsersFile(Operation::Open, shown);
}

void LetBlock(int descriptor, const std::filesystem::path& shown) {
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throw FileError(Operation::Open, shown, errno);
  }
}

// Reads to the end, but never more than `largest` bytes: the size that was looked at may have grown since.
std::string ReadAll(int descriptor, const std::filesystem::path& shown, std::size_t largest) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw FileError(Operation::Read, shown, errno);
  if (static_cast<std::uintmax_t>(status.st_size) > largest) throw FileError(Operation::Read, shown, EFBIG, kTooLarge);
  std::string bytes;
  bytes.reserve(status.st_size);
  std::array<char, kReadChunk> chunk{};
  for (;;) {
    const ssize_t count = ::pread(descriptor, chunk.data(), chunk.size(), static_cast<off_t>(bytes.size()));
    if (count == 0) return bytes;
    if (count > 0 && bytes.size() + count > largest) throw FileError(Operation::Read, shown, EFBIG, kTooLarge);
    if (count > 0) {
      bytes.append(chunk.data(), count);
    } else if (errno != EINTR) {
      throw FileError(Operation::Read, shown, errno);
    }
  }
}

// A new file of the player's in place of `theirs`, or the refusal where the folder does not let the player make one.
Replacement Instead(const struct stat& theirs, const Place& place, const std::filesystem::path& shown,
                    unsigned permissions) {
  std::optional<Replacement> mine = Replacement::Instead(theirs, place, shown, permissions);
  if (!mine) throw AnotherUsersFile(Operation::Open, shown);
  return std::move(*mine);
}

// Writes the new file and gives it the name, which the folder must then put on the disk.
void WriteNew(Replacement& replacement, const Folder& folder, std::string_view bytes,
              const std::filesystem::path& shown) {
  replacement.Write(bytes);
  replacement.Install();
  folder.Sync(shown);
}

}  // namespace

File::File(std::filesystem::path path, IfMissing ifMissing, unsigned permissions)
    : File(std::move(path), ifMissing == IfMissing::Create ? Purpose::Table : Purpose::Open, permissions) {}

File::File(std::filesystem::path path, Purpose purpose, unsigned permissions)
    : path_(std::move(path)), purpose_(purpose), permissions_(permissions) {
  const Place place = Locate(path_, Operation::Open);
  if (purpose_ == Purpose::Table) {
    if (const std::optional<struct stat> theirs = AnotherUsersFileAt(place)) {
      TakeInstead(*theirs, place);
      return;
    }
  }
  const int folder = place.folder.Descriptor();
  descriptor_ = UniqueDescriptor(::openat(folder, place.name.c_str(), kOpenFlags));
  if (!descriptor_ && errno == ENOENT && purpose_ == Purpose::Table) {
    isNew_ = true;
    descriptor_ = UniqueDescriptor(::openat(folder, place.name.c_str(), kOpenFlags | O_CREAT | O_EXCL, permissions_));
  }
  if (!descriptor_) throw FileError(isNew_ ? Operation::Create : Operation::Open, path_, errno);

  const struct stat status = Status(Operation::Open);
  if (!S_ISREG(status.st_mode)) throw FileError(Operation::Open, path_, EINVAL, "Not a regular file");
  LetBlock(descriptor_.Get(), path_);
  if (purpose_ == Purpose::Chosen) RefuseAnotherUsersFile(place.folder, status, path_);
  // What was put at the name after it was looked at.
  if ((purpose_ == Purpose::Own || purpose_ == Purpose::Table) && !IsThePlayersAlone(status)) {
    throw AnotherUsersFile(Operation::Open, path_);
  }
  if (purpose_ == Purpose::Table) {
    const unsigned allowed = ModeOfANewFile(place.folder) & permissions_;
    if ((status.st_mode & kNewFileMode & ~allowed) != 0) {
      [[maybe_unused]] const int narrowed = ::fchmod(descriptor_.Get(), status.st_mode & kNewFileMode & allowed);
    }
  }
  Claim(status);
}

File::~File() { heldFiles.erase(identity_); }

// An empty table of the player's takes the name of another user's file, which is left as it was.
void File::TakeInstead(const struct stat& theirs, const Place& place) {
  Replacement::NewFile made = Instead(theirs, place, path_, permissions_).Install();
  Adopt(std::move(made.descriptor), made.identity);
}

void File::Claim(const struct stat& status) {
  identity_ = IdentityOf(status);
  if (heldFiles.contains(identity_) || (::flock(descriptor_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, kInUse);
  }
  heldFiles.insert(identity_);
}

std::string File::Read(std::size_t largest) const { return ReadAll(descriptor_.Get(), path_, largest); }

std::uintmax_t File::Size() const { return Status(Operation::Read).st_size; }

unsigned File::Permissions() const { return Status(Operation::Read).st_mode & kPermissionBits; }

struct stat File::Status(Operation failed) const {
  struct stat status {};
  if (::fstat(descriptor_.Get(), &status) != 0) throw FileError(failed, path_, errno);
  return status;
}

void File::Commit(std::string_view bytes) {
  const Place place = Locate(path_, Operation::Write);
  const int folder = place.folder.Descriptor();
  // Writing to a file that was erased or replaced behind our back would succeed, and save nothing.
  const struct stat held = Status(Operation::Write);
  struct stat named {};
  if (held.st_nlink == 0 || ::fstatat(folder, place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      IdentityOf(named) != identity_) {
    throw FileError(Operation::Write, path_, ENOENT);
  }
  // A file that has become read-only is refused, though its folder would let it be replaced. Kernels before 5.8 can
  // only look at the name, which was just seen to be the file's.
  if (::faccessat(descriptor_.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) != 0 &&
      (errno != EINVAL || ::faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0)) {
    throw FileError(Operation::Write, path_, errno);
  }

  try {
    std::optional<Replacement> replacement = Replacement::Of(descriptor_.Get(), held, place, path_);
    if (!replacement) {
      // A second name that another user may have made for it in a folder that others may write to; the game that the
      // player chose is written wherever it is.
      if (purpose_ != Purpose::Open && held.st_nlink > 1 &&
          OthersMayWrite(StatusOf(place.folder, Operation::Write, path_))) {
        throw AnotherUsersFile(Operation::Write, path_);
      }
      CommitInPlace(bytes, held);
      if (std::exchange(isNew_, false)) place.folder.Sync(path_);
      return;
    }
    replacement->Write(bytes);
    Replacement::NewFile made = replacement->Install();
    Adopt(std::move(made.descriptor), made.identity);
  } catch (const FileError&) {
    if (isNew_ && IsNamed(place.folder, place.name, descriptor_.Get())) ::unlinkat(folder, place.name.c_str(), 0);
    throw;
  }
  place.folder.Sync(path_);
}

void File::CommitInPlace(std::string_view bytes, const struct stat& old) {
  const std::string oldBytes = Read(std::max(bytes.size(), kLargestWrittenOver));
  std::size_t touched = bytes.size();
  try {
    WriteAtStart(bytes);
    Sync();
    if (bytes.size() < oldBytes.size()) {
      touched = oldBytes.size();
      Resize(bytes.size());
      Sync();
    }
  } catch (const FileError&) {
    if (!isNew_) RollBack(oldBytes, touched);
    throw;
  }
  RestoreSpecialModes(descriptor_.Get(), old.st_mode & kPermissionBits);
}

void File::Adopt(UniqueDescriptor descriptor, const Identity& identity) {
  heldFiles.erase(identity_);
  descriptor_ = std::move(descriptor);
  identity_ = identity;
  heldFiles.insert(identity_);
  isNew_ = false;
}

void File::Write(std::string_view bytes) {
  WriteAtStart(bytes);
  Resize(bytes.size());
}

void File::WriteAtStart(std::string_view bytes) { kv2ed::WriteAtStart(descriptor_.Get(), path_, bytes); }

void File::Resize(std::size_t size) {
  if (::ftruncate(descriptor_.Get(), static_cast<off_t>(size)) != 0) throw FileError(Operation::Write, path_, errno);
}

void File::Sync() {
  if (::fsync(descriptor_.Get()) != 0) throw FileError(Operation::Write, path_, errno);
}

void File::RollBack(std::string_view oldBytes, std::size_t touched) noexcept {
  // The length goes first, which frees room on a full disk.
  [[maybe_unused]] const int resized = ::ftruncate(descriptor_.Get(), static_cast<off_t>(oldBytes.size()));
  try {
    WriteAtStart(oldBytes.substr(0, touched));
  } catch (const FileError&) {
    // This write stops where the failed one did, and beyond that point the old bytes are still in place.
  }
  ::fsync(descriptor_.Get());
}

void File::Replace(const std::filesystem::path& path, std::string_view bytes, Purpose purpose) {
  // Holding an existing file while it is replaced refuses the open game, a working table and a file that another copy
  // of the program writes.
  std::unique_ptr<File> existing;
  try {
    existing.reset(new File(path, purpose, kNewFileMode));
  } catch (const FileError& error) {
    if (error.osCode != ENOENT) throw;
  }
  if (existing) {
    existing->Commit(bytes);
    return;
  }
  const Place place = Locate(path, Operation::Create);
  // A link that names no file is left alone: what it would create is not what its name shows.
  if (place.reachedThroughLink) throw FileError(Operation::Create, path, EEXIST);
  Replacement replacement = Replacement::ForNew(place, path);
  WriteNew(replacement, place.folder, bytes, path);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  File::Replace(path, bytes, File::Purpose::Chosen);
}

void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes) {
  {
    const Place place = Locate(path, Operation::Open);
    if (const std::optional<struct stat> theirs = AnotherUsersFileAt(place)) {
      Replacement mine = Instead(*theirs, place, path, kNewFileMode);
      WriteNew(mine, place.folder, bytes, path);
      return;
    }
  }
  File::Replace(path, bytes, File::Purpose::Own);
}

std::optional<std::string> ReadSharedFile(const std::filesystem::path& path, std::size_t largest) {
  try {
    const Place place = Locate(path, Operation::Read);
    const UniqueDescriptor file(::openat(place.folder.Descriptor(), place.name.c_str(), O_RDONLY | kNameFlags));
    struct stat status {};
    if (!file || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    LetBlock(file.Get(), path);
    return ReadAll(file.Get(), path, largest);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

}  // namespace kv2ed
