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
using Way = WayToWrite::Way;
using Kind = EntryFacts::Kind;

constexpr std::size_t kReadChunk = 16384;
// What is put back where a write over a file fails is held in memory meanwhile: a larger file is not written over.
constexpr std::size_t kLargestWrittenOver = std::size_t{64} << 20;
constexpr const char* kInUse = "The file is in use, perhaps by another copy of this program";
constexpr const char* kTooLarge = "The file is larger than such a file can be";
constexpr const char* kNotATable = "The file is not a working table of this program";

// Without O_NONBLOCK, opening a pipe or a device could hang before it is refused.
constexpr int kNameFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kOpenFlags = O_RDWR | kNameFlags;

// Not every file system has locks, so the process keeps its own list too.
std::set<Identity> heldFiles;

bool OthersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// A file that the program takes of its own accord, found in a folder that others may write to, may have been put there
// to be taken for the program's own, unless it is the player's, root's or the folder owner's.
bool IsTrusted(const struct stat& file, const struct stat& folder) {
  const uid_t owner = file.st_uid;
  return !OthersMayWrite(folder) || owner == ::geteuid() || owner == 0 || owner == folder.st_uid;
}

struct stat StatusOf(const Folder& folder, Operation failed, const std::filesystem::path& shown) {
  struct stat status {};
  if (::fstat(folder.Descriptor(), &status) != 0) throw FileError(failed, shown, errno);
  return status;
}

FolderFacts FactsOf(const Folder& folder, Operation failed, const std::filesystem::path& shown) {
  const struct stat status = StatusOf(folder, failed, shown);
  const int changeError = ::faccessat(folder.Descriptor(), ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  return {status.st_uid, OthersMayWrite(status), (status.st_mode & S_ISVTX) != 0, changeError};
}

EntryFacts FactsOf(const std::optional<struct stat>& entry, const Place& place) {
  if (!entry) return {.reachedThroughLink = place.reachedThroughLink};
  const mode_t type = entry->st_mode & S_IFMT;
  const Kind kind = type == S_IFREG   ? Kind::Regular
                    : type == S_IFLNK ? Kind::Link
                    : type == S_IFDIR ? Kind::Folder
                                      : Kind::Other;
  return {kind, entry->st_uid, entry->st_nlink, place.reachedThroughLink};
}

WayToWrite Decide(Purpose purpose, const Place& place, const std::optional<struct stat>& entry,
                  const std::filesystem::path& shown, bool newFileTakesAll = true) {
  return DecideWrite(
      {purpose, ::geteuid(), FactsOf(place.folder, Operation::Open, shown), FactsOf(entry, place), newFileTakesAll});
}

// A way that does not write is thrown.
FileError Refusal(const WayToWrite& way, Operation failed, const std::filesystem::path& shown) {
  if (way.reason == nullptr) return {failed, shown, way.code};
  return {failed, shown, way.code, way.reason};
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

// Writes the new file and gives it the name, which the folder must then put on the disk.
void WriteNew(Replacement& replacement, const Folder& folder, std::string_view bytes,
              const std::filesystem::path& shown) {
  replacement.Write(bytes);
  replacement.Install();
  folder.Sync(shown);
}

}  // namespace

File::File(std::filesystem::path path) : path_(std::move(path)), purpose_(Purpose::Game) {
  const Place place = Locate(path_, Operation::Open);
  descriptor_ = UniqueDescriptor(::openat(place.folder.Descriptor(), place.name.c_str(), kOpenFlags));
  if (!descriptor_) throw FileError(Operation::Open, path_, errno);
  const struct stat status = Status(Operation::Open);
  if (!S_ISREG(status.st_mode)) throw FileError(Operation::Open, path_, EINVAL, kNotARegularFile);
  LetBlock(descriptor_.Get(), path_);
  Claim(status);
}

File::File(const Place& place, std::filesystem::path path, Purpose purpose)
    : path_(std::move(path)), purpose_(purpose) {
  descriptor_ = UniqueDescriptor(::openat(place.folder.Descriptor(), place.name.c_str(), kOpenFlags));
  if (!descriptor_) throw FileError(Operation::Open, path_, errno);
  // What is decided is what was opened, whatever stood at the name when it was looked at before.
  const struct stat status = Status(Operation::Open);
  const WayToWrite way = Decide(purpose_, place, status, path_);
  if (way.way == Way::NewFile) throw FolderChanged(path_);
  if (way.way != Way::Replacement && way.way != Way::InPlace) throw Refusal(way, Operation::Open, path_);
  LetBlock(descriptor_.Get(), path_);
  Claim(status);
}

File::File(std::filesystem::path path, const NewTable& table) : path_(std::move(path)), purpose_(Purpose::Table) {
  const Place place = Locate(path_, Operation::Open, LastName::AsItIs);
  const std::optional<struct stat> entry = EntryAt(place);
  const WayToWrite way = Decide(purpose_, place, entry, path_);
  if (way.way != Way::NewFile) throw Refusal(way, Operation::Open, path_);
  if (way.onlyOverAnEarlierTable) LookAtEarlierTable(place, *entry, table);
  Replacement::NewFile made = Replacement::ForTable(place, path_, table.permissions, table.group).Install();
  Adopt(std::move(made.descriptor), made.identity);
}

File::~File() { heldFiles.erase(identity_); }

// The player's own file is replaced only where it was an earlier table, which no other copy of the program holds. It
// is only read, and only where it was looked at.
void File::LookAtEarlierTable(const Place& place, const struct stat& entry, const NewTable& table) const {
  const UniqueDescriptor earlier(::openat(place.folder.Descriptor(), place.name.c_str(), O_RDONLY | kNameFlags));
  struct stat status {};
  if (!earlier || ::fstat(earlier.Get(), &status) != 0) throw FileError(Operation::Open, path_, errno);
  if (IdentityOf(status) != IdentityOf(entry)) throw FolderChanged(path_);
  if (heldFiles.contains(IdentityOf(status)) ||
      (::flock(earlier.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, kInUse);
  }
  if (!table.isTable) return;
  LetBlock(earlier.Get(), path_);
  if (!table.isTable(ReadAll(earlier.Get(), path_, table.largest))) {
    throw FileError(Operation::Open, path_, 0, kNotATable);
  }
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

gid_t File::Group() const { return Status(Operation::Read).st_gid; }

struct stat File::Status(Operation failed) const {
  struct stat status {};
  if (::fstat(descriptor_.Get(), &status) != 0) throw FileError(failed, path_, errno);
  return status;
}

void File::Commit(std::string_view bytes) { CommitAt(Locate(path_, Operation::Write), bytes); }

void File::CommitAt(const Place& place, std::string_view bytes) {
  const int folder = place.folder.Descriptor();
  // Writing to a file that was erased or replaced behind our back would succeed, and save nothing.
  const struct stat held = Status(Operation::Write);
  const std::optional<struct stat> named = EntryAt(place);
  if (held.st_nlink == 0 || !named || IdentityOf(*named) != identity_) throw FileError(Operation::Write, path_, ENOENT);
  // A file that has become read-only is refused, though its folder would let it be replaced. Kernels before 5.8 can
  // only look at the name, which was just seen to be the file's.
  if (::faccessat(descriptor_.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) != 0 &&
      (errno != EINVAL || ::faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0)) {
    throw FileError(Operation::Write, path_, errno);
  }

  WayToWrite way = Decide(purpose_, place, held, path_);
  if (way.way == Way::Replacement) {
    if (std::optional<Replacement> replacement = Replacement::Of(descriptor_.Get(), held, place, path_)) {
      replacement->Write(bytes);
      Replacement::NewFile made = replacement->Install();
      Adopt(std::move(made.descriptor), made.identity);
      place.folder.Sync(path_);
      return;
    }
    way = Decide(purpose_, place, held, path_, false);
  }
  if (way.way != Way::InPlace) throw Refusal(way, Operation::Write, path_);
  CommitInPlace(bytes, held);
}

void File::CommitInPlace(std::string_view bytes, const struct stat& old) {
  const std::string oldBytes = Read(kLargestWrittenOver);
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
    RollBack(oldBytes, touched);
    throw;
  }
  RestoreSpecialModes(descriptor_.Get(), old.st_mode & kPermissionBits);
}

void File::Adopt(UniqueDescriptor descriptor, const Identity& identity) {
  heldFiles.erase(identity_);
  descriptor_ = std::move(descriptor);
  identity_ = identity;
  heldFiles.insert(identity_);
}

ReleasedFile File::Release() && {
  [[maybe_unused]] const int unlocked = ::flock(descriptor_.Get(), LOCK_UN);
  heldFiles.erase(std::exchange(identity_, {}));
  return {std::move(descriptor_), path_};
}

std::string ReleasedFile::Read(std::size_t largest) const { return ReadAll(descriptor_.Get(), path_, largest); }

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
  const Place place = Locate(path, Operation::Open);
  std::optional<struct stat> entry = EntryAt(place);
  WayToWrite way = Decide(purpose, place, entry, path);
  if (way.way == Way::Replacement || way.way == Way::InPlace) {
    // Holding the file while it is replaced refuses the open game, a working table and a file that another copy of
    // the program writes.
    try {
      File(place, path, purpose).CommitAt(place, bytes);
      return;
    } catch (const FileError& error) {
      if (error.osCode != ENOENT) throw;
    }
    entry.reset();
    way = Decide(purpose, place, entry, path);
  }
  if (way.way != Way::NewFile) throw Refusal(way, entry ? Operation::Open : Operation::Create, path);
  Replacement replacement = entry ? Replacement::Instead(place, path) : Replacement::ForNew(place, path);
  WriteNew(replacement, place.folder, bytes, path);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  File::Replace(path, bytes, Purpose::Chosen);
}

void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes, Purpose purpose) {
  File::Replace(path, bytes, purpose);
}

std::optional<std::string> ReadSharedFile(const std::filesystem::path& path, std::size_t largest) {
  try {
    const Place place = Locate(path, Operation::Read);
    const UniqueDescriptor file(::openat(place.folder.Descriptor(), place.name.c_str(), O_RDONLY | kNameFlags));
    struct stat status {};
    if (!file || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (!IsTrusted(status, StatusOf(place.folder, Operation::Read, path))) return std::nullopt;
    LetBlock(file.Get(), path);
    return ReadAll(file.Get(), path, largest);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool TrustedFileExists(const std::filesystem::path& path) {
  try {
    const Place place = Locate(path, Operation::Read);
    const std::optional<struct stat> entry = EntryAt(place);
    const struct stat folder = StatusOf(place.folder, Operation::Read, path);
    return entry && (!OthersMayWrite(folder) || (S_ISREG(entry->st_mode) && IsTrusted(*entry, folder)));
  } catch (const FileError&) {
    return false;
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
