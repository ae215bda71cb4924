#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

#include "platform/runtime/replacement.h"

namespace kv2ed {
namespace {

using Operation = FileError::Operation;

constexpr std::size_t kReadChunk = 16384;
constexpr const char* kInUse = "The file is in use, perhaps by another copy of this program";

// Without O_NONBLOCK, opening a pipe or a device could hang before it is refused.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

// Not every file system has locks, so the process keeps its own list too.
std::set<Identity> heldFiles;

}  // namespace

FileError::FileError(Operation failed, std::filesystem::path file, int code)
    : FileError(failed, std::move(file), code, std::generic_category().message(code)) {}

FileError::FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason)
    : std::runtime_error(reason), operation(failed), path(std::move(file)), osCode(code) {}

File::File(std::filesystem::path path, IfMissing ifMissing)
    : File(std::move(path), ifMissing == IfMissing::Create ? Purpose::Create : Purpose::Open) {}

File::File(std::filesystem::path path, Purpose purpose) : path_(std::move(path)) {
  const Place place = Locate(path_, Operation::Open);
  const int folder = place.folder.Descriptor();
  descriptor_ = ::openat(folder, place.name.c_str(), kOpenFlags);
  if (descriptor_ < 0 && errno == ENOENT && purpose == Purpose::Create) {
    isNew_ = true;
    descriptor_ = ::openat(folder, place.name.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewFileMode);
  }
  if (descriptor_ < 0) throw FileError(isNew_ ? Operation::Create : Operation::Open, path_, errno);

  try {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) throw FileError(Operation::Open, path_, errno);
    if (!S_ISREG(status.st_mode)) throw FileError(Operation::Open, path_, EINVAL, "Not a regular file");
    if (purpose != Purpose::Open && !isNew_) RefuseAnotherUsersFile(place.folder, status, Operation::Open, path_);
    Claim(status);
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

File::~File() {
  heldFiles.erase(identity_);
  ::close(descriptor_);
}

void File::Claim(const struct stat& status) {
  identity_ = IdentityOf(status);
  if (heldFiles.contains(identity_) || (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, kInUse);
  }
  heldFiles.insert(identity_);
}

std::string File::Read() const {
  struct stat status {};
  std::string bytes;
  if (::fstat(descriptor_, &status) == 0) bytes.reserve(status.st_size);
  std::array<char, kReadChunk> chunk{};
  for (;;) {
    const ssize_t count = ::pread(descriptor_, chunk.data(), chunk.size(), static_cast<off_t>(bytes.size()));
    if (count == 0) return bytes;
    if (count > 0) {
      bytes.append(chunk.data(), count);
    } else if (errno != EINTR) {
      throw FileError(Operation::Read, path_, errno);
    }
  }
}

void File::Commit(std::string_view bytes) {
  const Place place = Locate(path_, Operation::Write);
  const int folder = place.folder.Descriptor();
  // Writing to a file that was erased or replaced behind our back would succeed, and save nothing.
  struct stat held {};
  struct stat named {};
  if (::fstat(descriptor_, &held) != 0) throw FileError(Operation::Write, path_, errno);
  if (held.st_nlink == 0 || ::fstatat(folder, place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      IdentityOf(named) != identity_) {
    throw FileError(Operation::Write, path_, ENOENT);
  }
  // A file that has become read-only is refused, though its folder would let it be replaced. Kernels before 5.8 can
  // only look at the name, which was just seen to be the file's.
  if (::faccessat(descriptor_, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) != 0 &&
      (errno != EINVAL || ::faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0)) {
    throw FileError(Operation::Write, path_, errno);
  }

  try {
    std::optional<Replacement> replacement = Replacement::Of(descriptor_, held, place, path_);
    if (!replacement) {
      CommitInPlace(bytes, held);
      if (std::exchange(isNew_, false)) place.folder.Sync(path_);
      return;
    }
    replacement->Write(bytes);
    const Replacement::NewFile made = replacement->Install();
    Adopt(made.descriptor, made.identity);
  } catch (const FileError&) {
    if (isNew_ && IsNamed(place.folder, place.name, descriptor_)) ::unlinkat(folder, place.name.c_str(), 0);
    throw;
  }
  place.folder.Sync(path_);
}

void File::CommitInPlace(std::string_view bytes, const struct stat& old) {
  const std::string oldBytes = Read();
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
  RestoreSpecialModes(descriptor_, old.st_mode & kPermissionBits);
}

void File::Adopt(int descriptor, const Identity& identity) {
  heldFiles.erase(identity_);
  ::close(std::exchange(descriptor_, descriptor));
  identity_ = identity;
  heldFiles.insert(identity_);
  isNew_ = false;
}

void File::Write(std::string_view bytes) {
  WriteAtStart(bytes);
  Resize(bytes.size());
}

void File::WriteAtStart(std::string_view bytes) { kv2ed::WriteAtStart(descriptor_, path_, bytes); }

void File::Resize(std::size_t size) {
  if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0) throw FileError(Operation::Write, path_, errno);
}

void File::Sync() {
  if (::fsync(descriptor_) != 0) throw FileError(Operation::Write, path_, errno);
}

void File::RollBack(std::string_view oldBytes, std::size_t touched) noexcept {
  // The length goes first, which frees room on a full disk.
  [[maybe_unused]] const int resized = ::ftruncate(descriptor_, static_cast<off_t>(oldBytes.size()));
  try {
    WriteAtStart(oldBytes.substr(0, touched));
  } catch (const FileError&) {
    // This write stops where the failed one did, and beyond that point the old bytes are still in place.
  }
  ::fsync(descriptor_);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  // Holding an existing file while it is replaced refuses the open game, a working table and a file that another copy
  // of the program writes.
  std::unique_ptr<File> existing;
  try {
    existing.reset(new File(path, File::Purpose::Replace));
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
  replacement.Write(bytes);
  ::close(replacement.Install().descriptor);
  place.folder.Sync(path);
}

std::optional<std::string> ReadSharedFile(const std::filesystem::path& path) {
  const std::optional<std::uintmax_t> size = RegularFileSize(path);
  if (!size) return std::nullopt;
  std::string bytes(*size, '\0');
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
  return bytes;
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
