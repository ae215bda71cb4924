#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <set>
#include <system_error>

namespace kv2ed {
namespace {

using Operation = FileError::Operation;

constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 16384;

// Not every file system has locks, so the process keeps its own list too.
std::set<std::pair<std::uint64_t, std::uint64_t>> heldFiles;

// A new file survives a crash only once its folder is on the disk. Some file systems cannot be asked for that.
void SyncFolderOf(const std::filesystem::path& path) {
  const int folder = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

}  // namespace

FileError::FileError(Operation failed, std::filesystem::path file, int code)
    : FileError(failed, std::move(file), code, std::generic_category().message(code)) {}

FileError::FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason)
    : std::runtime_error(reason), operation(failed), path(std::move(file)), osCode(code) {}

File::File(std::filesystem::path path, IfMissing ifMissing) : path_(std::move(path)) {
  // Without O_NONBLOCK, opening a pipe or a device could hang before `Claim` refuses it.
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  descriptor_ = ::open(path_.c_str(), kFlags);
  if (descriptor_ < 0 && errno == ENOENT && ifMissing == IfMissing::Create) {
    isNew_ = true;
    descriptor_ = ::open(path_.c_str(), kFlags | O_CREAT | O_EXCL, kNewFileMode);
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

  identity_ = {status.st_dev, status.st_ino};
  if (heldFiles.contains(identity_) || (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    throw FileError(Operation::Open, path_, EWOULDBLOCK, "The file is in use, perhaps by another copy of this program");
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
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) throw FileError(Operation::Write, path_, errno);
  if (status.st_nlink == 0) throw FileError(Operation::Write, path_, ENOENT);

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

void File::Write(std::string_view bytes) {
  WriteAtStart(bytes);
  Resize(bytes.size());
}

void File::WriteAtStart(std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw FileError(Operation::Write, path_, count < 0 ? errno : EIO);
    done += count;
  }
}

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
  File(path, File::IfMissing::Create).Commit(bytes);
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
