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

#include "platform/runtime/replacement.h"

namespace kv2ed {
namespace {

using Operation = FileError::Operation;
using Way = WayToWrite::Way;

constexpr std::size_t kReadChunk = 16384;
// What is put back where a write over a file fails is held in memory meanwhile: a larger file is not written over.
constexpr std::size_t kLargestWrittenOver = std::size_t{64} << 20;
constexpr const char* kInUse = "The file is in use, perhaps by another copy of this program";
constexpr const char* kTooLarge = "The file is larger than such a file can be";
constexpr const char* kNotATable = "The file is not a working table of this program";
constexpr const char* kKeptName = "The name is kept for the program's unfinished saves";

// Without O_NONBLOCK, opening a pipe or a device could hang before it is refused.
constexpr int kNameFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kOpenFlags = O_RDWR | kNameFlags;

// Not every file system has locks, so the process keeps its own list too.
std::set<Identity> heldFiles;

// A way that does not write is thrown.
FileError Refusal(const WayToWrite& way, Operation failed, const std::filesystem::path& shown) {
  if (way.reason == nullptr) return {failed, shown, way.code};
  return {failed, shown, way.code, way.reason};
}

// Why the player may not write into the regular file that was looked at at the place, which is not a link; 0 where
// they may. It is asked of the entry that was looked at, which kernels before 5.8 cannot do: they are asked of its
// name.
int WriteErrorAt(const Place& place) {
  if (!place.entry || !S_ISREG(place.entry->st_mode)) return 0;
  if (::faccessat(place.held.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
  if (errno != EINVAL) return errno;
  return ::faccessat(place.folder.Descriptor(), place.name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

void LetBlock(int descriptor, const std::filesystem::path& shown) {
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throw FileError(Operation::Open, shown, errno);
  }
}

// The first `count` bytes, or all where there are fewer.
std::string ReadStart(int descriptor, const std::filesystem::path& shown, std::size_t count) {
  std::string bytes;
  std::array<char, kReadChunk> chunk{};
  while (bytes.size() < count) {
    const std::size_t wanted = std::min(chunk.size(), count - bytes.size());
    const ssize_t got = ::pread(descriptor, chunk.data(), wanted, static_cast<off_t>(bytes.size()));
    if (got == 0) break;
    if (got > 0) {
      bytes.append(chunk.data(), got);
    } else if (errno != EINTR) {
      throw FileError(Operation::Read, shown, errno);
    }
  }
  return bytes;
}

// Reads to the end of a file that was `size` bytes long when it was looked at, but never more than `largest` bytes: it
// may have grown since.
std::string ReadAll(int descriptor, const std::filesystem::path& shown, std::size_t largest, off_t size) {
  if (static_cast<std::uintmax_t>(size) > largest) throw FileError(Operation::Read, shown, EFBIG, kTooLarge);
  std::string bytes = ReadStart(descriptor, shown, largest + 1);
  if (bytes.size() > largest) throw FileError(Operation::Read, shown, EFBIG, kTooLarge);
  return bytes;
}

std::string ReadAll(int descriptor, const std::filesystem::path& shown, std::size_t largest) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw FileError(Operation::Read, shown, errno);
  return ReadAll(descriptor, shown, largest, status.st_size);
}

}  // namespace

File::File(std::filesystem::path path) : path_(std::move(path)), purpose_(Purpose::Game) {
  const Place place = Locate(path_, Operation::Open);
  // Decided on what was looked at, so that nothing but a regular file is ever opened.
  const WayToWrite way = DecideWrite({purpose_, ::geteuid(), place.folder.Facts(Operation::Open, path_),
                                      FactsOf(place.entry, place.reachedThroughLink, WriteErrorAt(place))});
  if (way.way == Way::Refused) throw Refusal(way, Operation::Open, path_);
  Open(place, Operation::Open);
}

File::File(std::filesystem::path path, Purpose purpose) : path_(std::move(path)), purpose_(purpose) {}

File::File(std::filesystem::path path, const NewTable& table) : path_(std::move(path)), purpose_(Purpose::Table) {
  const Place place = Locate(path_, Operation::Open, LastLinkFor(purpose_));
  const WayToWrite way =
      DecideWrite({purpose_, ::geteuid(), place.folder.Facts(Operation::Open, path_), FactsOf(place.entry)});
  if (way.way != Way::NewFile) throw Refusal(way, Operation::Open, path_);
  if (way.onlyOverAnEarlierTable) LookAtEarlierTable(place, table);
  Replacement::NewFile made =
      Replacement::ForTable(place, path_, table.permissions, table.group).Install(Operation::Open);
  Adopt(std::move(made.descriptor), made.identity);
}

File::~File() { heldFiles.erase(identity_); }

// Opens the file that was looked at, for `doing`, and holds it; returns what it is as opened. Whatever has come to
// stand at the name since is not used.
struct stat File::Open(const Place& place, Operation doing) {
  descriptor_ = UniqueDescriptor(::openat(place.folder.Descriptor(), place.name.c_str(), kOpenFlags));
  const int failure = errno;
  struct stat status {};
  if (descriptor_ && ::fstat(descriptor_.Get(), &status) != 0) throw FileError(Operation::Open, path_, errno);
  // Only where what was looked at still stands at the name is a failure to open it the file's own.
  const std::optional<struct stat> now = descriptor_ ? std::optional(status) : EntryAt(place);
  if (!place.entry || !now || IdentityOf(*now) != IdentityOf(*place.entry)) throw FolderChanged(doing, path_);
  if (!descriptor_) throw FileError(Operation::Open, path_, failure);
  LetBlock(descriptor_.Get(), path_);
  Claim(status);
  return status;
}

// The player's own file is replaced only where it was an earlier table, which no other copy of the program holds. It
// is only read, where it was looked at, and only as far as its structure shows.
void File::LookAtEarlierTable(const Place& place, const NewTable& table) const {
  const UniqueDescriptor earlier(::openat(place.folder.Descriptor(), place.name.c_str(), O_RDONLY | kNameFlags));
  struct stat status {};
  if (!earlier || ::fstat(earlier.Get(), &status) != 0) throw FileError(Operation::Open, path_, errno);
  if (IdentityOf(status) != IdentityOf(*place.entry)) throw FolderChanged(Operation::Open, path_);
  if (heldFiles.contains(IdentityOf(status)) ||
      (::flock(earlier.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, kInUse);
  }
  if (!table.isTable) return;
  LetBlock(earlier.Get(), path_);
  if (!table.isTable(ReadStart(earlier.Get(), path_, table.checked))) {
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

// The held file is looked at once, on the way to its name: writing to a file that was erased or replaced behind our
// back would succeed, and save nothing. While it is held no other file can have its identity, so what stands at the
// name with that identity is the held file as it is now.
void File::Commit(std::string_view bytes) {
  const Place place = Locate(path_, Operation::Write, LastLinkFor(purpose_));
  if (!place.entry || IdentityOf(*place.entry) != identity_) throw FolderChanged(Operation::Write, path_);
  const Circumstances circumstances{purpose_, ::geteuid(), place.folder.Facts(Operation::Write, path_),
                                    FactsOf(place.entry, place.reachedThroughLink, WriteErrorAt(place))};
  CommitAs(place, circumstances, DecideWrite(circumstances), *place.entry, bytes);
}

// Writes as `way` says, which was decided in `circumstances` for the held file, whose status is `held`.
void File::CommitAs(const Place& place, Circumstances circumstances, WayToWrite way, const struct stat& held,
                    std::string_view bytes) {
  if (way.way == Way::Replacement) {
    if (std::optional<Replacement> replacement = Replacement::Of(descriptor_.Get(), held, place, path_)) {
      Install(std::move(*replacement), place, bytes);
      return;
    }
    // Decided again on the one fact that was learnt since.
    circumstances.newFileTakesAll = false;
    way = DecideWrite(circumstances);
  }
  if (way.way == Way::NewFile) {
    // A table is never written into: a new one takes its name, as the held one was made, with its permissions and
    // group.
    Install(purpose_ == Purpose::Table
                ? Replacement::ForTable(place, path_, held.st_mode & kPermissionBits, held.st_gid)
                : Replacement::Instead(place, path_),
            place, bytes);
    return;
  }
  if (way.way != Way::InPlace) throw Refusal(way, Operation::Write, path_);
  CommitInPlace(place, held, bytes);
}

void File::Install(Replacement replacement, const Place& place, std::string_view bytes) {
  replacement.Write(bytes);
  Replacement::NewFile made = replacement.Install(Operation::Write);
  Adopt(std::move(made.descriptor), made.identity);
  place.folder.Sync(path_, descriptor_.Get());
}

void File::CommitInPlace(const Place& place, const struct stat& held, std::string_view bytes) {
  const unsigned mode = held.st_mode & kPermissionBits;
  const std::string oldBytes = ReadAll(descriptor_.Get(), path_, kLargestWrittenOver, held.st_size);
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
  RestoreSpecialModes(descriptor_.Get(), mode);
  // Another user who may rename in the folder may have moved the file away while it was written, and put another at
  // its name: then the name does not hold what was saved.
  if (!IsNamed(place.folder, place.name, descriptor_.Get())) throw FolderChanged(Operation::Write, path_);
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

KeptName::KeptName(Operation failed, std::filesystem::path file)
    : FileError(failed, std::move(file), EINVAL, kKeptName) {}

void File::Replace(const std::filesystem::path& path, std::string_view bytes, Purpose purpose) {
  const Place place = Locate(path, Operation::Open, LastLinkFor(purpose));
  // The name that the walk arrived at, which a link of the player's may have led to.
  if (purpose == Purpose::Chosen && IsKeptName(place.name)) {
    throw KeptName(place.entry ? Operation::Open : Operation::Create, path);
  }
  const Circumstances circumstances{purpose, ::geteuid(), place.folder.Facts(Operation::Open, path),
                                    FactsOf(place.entry, place.reachedThroughLink, WriteErrorAt(place))};
  const WayToWrite way = DecideWrite(circumstances);
  if (way.way == Way::Replacement || way.way == Way::InPlace) {
    // Holding the file while it is replaced refuses the open game, a working table and a file that another copy of
    // the program writes. What is opened is what was decided on, and it is written as it is when opened.
    File file(path, purpose);
    const struct stat held = file.Open(place, Operation::Write);
    file.CommitAs(place, circumstances, way, held, bytes);
    return;
  }
  if (way.way != Way::NewFile) throw Refusal(way, place.entry ? Operation::Open : Operation::Create, path);
  Replacement replacement = place.entry ? Replacement::Instead(place, path) : Replacement::ForNew(place, path);
  replacement.Write(bytes);
  const Replacement::NewFile made = replacement.Install(Operation::Write);
  place.folder.Sync(path, made.descriptor.Get());
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  File::Replace(path, bytes, Purpose::Chosen);
}

void ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes) {
  File::Replace(path, bytes, Purpose::Own);
}

std::optional<std::string> ReadSharedFile(const std::filesystem::path& path, std::size_t largest) {
  try {
    const Place place = Locate(path, Operation::Read, LastLinkFor(Purpose::Own));
    const UniqueDescriptor file(::openat(place.folder.Descriptor(), place.name.c_str(), O_RDONLY | kNameFlags));
    struct stat status {};
    if (!file || ::fstat(file.Get(), &status) != 0) return std::nullopt;
    if (!IsTrustedRead(::geteuid(), place.folder.Facts(Operation::Read, path), FactsOf(status))) return std::nullopt;
    LetBlock(file.Get(), path);
    return ReadAll(file.Get(), path, largest);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool TrustedFileExists(const std::filesystem::path& path) {
  try {
    const Place place = Locate(path, Operation::Read, LastLinkFor(Purpose::Own));
    return IsTrustedRead(::geteuid(), place.folder.Facts(Operation::Read, path), FactsOf(place.entry));
  } catch (const FileError&) {
    return false;
  }
}

bool FileExists(const std::filesystem::path& path) {
  try {
    return Locate(path, Operation::Read).entry.has_value();
  } catch (const LinkRefused&) {
    return true;
  } catch (const FileError& error) {
    return error.osCode == EISDIR;
  }
}

std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) {
  try {
    const Place place = Locate(path, Operation::Read);
    if (!place.entry || !S_ISREG(place.entry->st_mode)) return std::nullopt;
    return place.entry->st_size;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace kv2ed
