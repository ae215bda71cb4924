#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <set>
#include <system_error>

namespace kv2ed {
namespace {

using Operation = FileError::Operation;
using Identity = std::pair<std::uint64_t, std::uint64_t>;

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr std::size_t kReadChunk = 16384;
constexpr int kMaxLinks = 40;
constexpr int kAttemptsAtAName = 8;
constexpr const char* kInUse = "The file is in use, perhaps by another copy of this program";

// Without O_NONBLOCK, opening a pipe or a device could hang before it is refused.
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Not every file system has locks, so the process keeps its own list too.
std::set<Identity> heldFiles;

Identity IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// A new file survives a crash only once its folder is on the disk. Some file systems cannot be asked for that.
void SyncFolderOf(const std::filesystem::path& path) {
  const int folder = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

void WriteAtStart(int descriptor, const std::filesystem::path& path, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw FileError(Operation::Write, path, count < 0 ? errno : EIO);
    done += count;
  }
}

// The file that `path` names once its symbolic links are followed: replacing that one keeps the links.
std::filesystem::path FollowLinks(std::filesystem::path path) {
  std::error_code error;
  for (int depth = 0; depth < kMaxLinks && std::filesystem::is_symlink(path, error); ++depth) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = path.parent_path() / target;
  }
  return path;
}

// Where this holds, the file itself may still be written over.
bool RefusedByFolder(const FileError& error) {
  return error.operation == Operation::Create && (error.osCode == EACCES || error.osCode == EPERM);
}

// The new bytes of a file, in a file of their own beside it until they take its name. That file's name is the same at
// every save, so a crash leaves at most one of them, and the next save removes it. Whoever holds the lock of the file
// under that name may write, rename or remove it; a copy of the program that finds it held is refused.
class Replacement {
 public:
  explicit Replacement(std::filesystem::path target) : target_(std::move(target)), path_(NameBeside(target_)) {
    for (int attempt = 0; attempt < kAttemptsAtAName; ++attempt) {
      descriptor_ = ::open(path_.c_str(), kOpenFlags | O_NOFOLLOW | O_CREAT | O_EXCL, kNewFileMode);
      const bool created = descriptor_ >= 0;
      if (!created) {
        if (errno != EEXIST) throw FileError(Operation::Create, target_, errno);
        descriptor_ = ::open(path_.c_str(), kOpenFlags | O_NOFOLLOW);
        if (descriptor_ < 0 && errno == ENOENT) continue;
        if (descriptor_ < 0) throw FileError(Operation::Create, target_, errno);
      }
      const bool ours = LockUnderItsName();
      if (ours && created) return;
      if (ours) ::unlink(path_.c_str());  // left by a crash
      Close();
    }
    throw FileError(Operation::Create, target_, EWOULDBLOCK, kInUse);
  }

  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  ~Replacement() {
    if (descriptor_ < 0) return;
    ::unlink(path_.c_str());
    Close();
  }

  // Writes the bytes and puts them on the disk, with the permissions and owner of the file that they replace.
  void Write(std::string_view bytes, const struct stat* replaced) {
    WriteAtStart(descriptor_, target_, bytes);
    if (replaced != nullptr) {
      // Only root may give a file to another owner; an owner may still give it the old group, if it is theirs too.
      if (::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(descriptor_, -1, replaced->st_gid);
      }
      // Some file systems have no permissions of their own, and refuse to change them.
      [[maybe_unused]] const int changed = ::fchmod(descriptor_, replaced->st_mode & kPermissionBits);
    }
    if (::fsync(descriptor_) != 0) throw FileError(Operation::Write, target_, errno);
  }

  // Gives the new file the name of the old one, and hands over its descriptor, which holds it.
  int Install() {
    if (::rename(path_.c_str(), target_.c_str()) != 0) throw FileError(Operation::Create, target_, errno);
    SyncFolderOf(target_);
    return std::exchange(descriptor_, -1);
  }

 private:
  static std::filesystem::path NameBeside(const std::filesystem::path& target) {
    // Hidden, and cut short where the whole would be longer than a name may be.
    constexpr std::string_view kPrefix = ".";
    constexpr std::string_view kSuffix = ".kv2ed-new";
    constexpr std::size_t kMaxName = NAME_MAX - kPrefix.size() - kSuffix.size();
    const std::string name = target.filename().native().substr(0, kMaxName);
    return target.parent_path() / (std::string(kPrefix) + name + std::string(kSuffix));
  }

  // False when the name has meanwhile been given to another file.
  bool LockUnderItsName() {
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor_, &opened) != 0) Fail(errno);
    if (!S_ISREG(opened.st_mode)) Fail(EEXIST, "Not a regular file");
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) Fail(EWOULDBLOCK, kInUse);
    return ::lstat(path_.c_str(), &named) == 0 && IdentityOf(named) == IdentityOf(opened);
  }

  [[noreturn]] void Fail(int code, const char* reason = nullptr) {
    Close();
    if (reason == nullptr) throw FileError(Operation::Create, target_, code);
    throw FileError(Operation::Create, target_, code, reason);
  }

  void Close() { ::close(std::exchange(descriptor_, -1)); }

  std::filesystem::path target_;
  std::filesystem::path path_;
  int descriptor_ = -1;
};

}  // namespace

FileError::FileError(Operation failed, std::filesystem::path file, int code)
    : FileError(failed, std::move(file), code, std::generic_category().message(code)) {}

FileError::FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason)
    : std::runtime_error(reason), operation(failed), path(std::move(file)), osCode(code) {}

File::File(std::filesystem::path path, IfMissing ifMissing) : path_(std::move(path)) {
  descriptor_ = ::open(path_.c_str(), kOpenFlags);
  if (descriptor_ < 0 && errno == ENOENT && ifMissing == IfMissing::Create) {
    isNew_ = true;
    descriptor_ = ::open(path_.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewFileMode);
  }
  if (descriptor_ < 0) throw FileError(isNew_ ? Operation::Create : Operation::Open, path_, errno);

  try {
    Claim();
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

File::~File() {
  heldFiles.erase(identity_);
  ::close(descriptor_);
}

void File::Claim() {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) throw FileError(Operation::Open, path_, errno);
  if (!S_ISREG(status.st_mode)) throw FileError(Operation::Open, path_, EINVAL, "Not a regular file");

  identity_ = IdentityOf(status);
  if (heldFiles.contains(identity_) || (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, kInUse);
  }
  heldFiles.insert(identity_);
}

std::string File::Read() const {
  std::string bytes;
  bytes.reserve(RegularFileSize(path_).value_or(0));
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
  // Writing to a file that was erased or replaced behind our back would succeed, and save nothing.
  struct stat held {};
  struct stat named {};
  const std::filesystem::path target = FollowLinks(path_);
  if (::fstat(descriptor_, &held) != 0) throw FileError(Operation::Write, path_, errno);
  if (held.st_nlink == 0 || ::stat(target.c_str(), &named) != 0 || IdentityOf(named) != identity_) {
    throw FileError(Operation::Write, path_, ENOENT);
  }
  // A file that has become read-only is refused, though its folder would let it be replaced.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(Operation::Write, path_, errno);

  try {
    Replacement replacement(target);
    replacement.Write(bytes, &held);
    Adopt(replacement.Install());
  } catch (const FileError& error) {
    if (!RefusedByFolder(error)) {
      if (isNew_) ::unlink(path_.c_str());
      throw;
    }
    CommitInPlace(bytes);
  }
}

void File::CommitInPlace(std::string_view bytes) {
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
    RollBack(oldBytes, touched);
    throw;
  }
  if (std::exchange(isNew_, false)) SyncFolderOf(path_);
}

void File::Adopt(int descriptor) {
  struct stat status {};
  ::fstat(descriptor, &status);
  heldFiles.erase(identity_);
  ::close(std::exchange(descriptor_, descriptor));
  identity_ = IdentityOf(status);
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
  if (isNew_) {
    ::unlink(path_.c_str());
    return;
  }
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
  std::optional<File> existing;
  try {
    existing.emplace(path);
  } catch (const FileError& error) {
    if (error.osCode != ENOENT) throw;
  }
  if (existing) {
    existing->Commit(bytes);
    return;
  }
  // A link that names no file is left alone: what it would create is not what its name shows.
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0) throw FileError(Operation::Create, path, EEXIST);
  Replacement replacement(path);
  replacement.Write(bytes, nullptr);
  ::close(replacement.Install());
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
