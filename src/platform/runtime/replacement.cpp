#include "platform/runtime/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <utility>

namespace kv2ed {
namespace {

using Operation = FileError::Operation;
using Attributes = std::map<std::string, std::string>;

constexpr int kMaxLinks = 40;
constexpr mode_t kPlayerOnly = 0600;
constexpr mode_t kPrivateUmask = 077;

// Names beside a file that a replacement may take: the first, and others for when another user has put something
// under it. One digit, so that the room for the file's own name is known.
constexpr int kNamesBeside = 10;

// Never through a link, and without hanging on a pipe or a device before it is refused.
constexpr int kNameFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kPathFlags = O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// The access list that a folder hands to the files made in it, as the file system stores it.
constexpr const char* kDefaultAccessList = "system.posix_acl_default";
constexpr std::size_t kAccessListHeader = 4;
constexpr std::size_t kAccessListEntry = 8;
enum AccessListTag : std::uint16_t { kOwner = 0x01, kOwningGroup = 0x04, kMask = 0x10, kOthers = 0x20 };

std::pair<std::uint64_t, std::uint64_t> IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// False when the name has meanwhile been given to another file.
bool IsNamed(int folder, const std::string& name, int descriptor) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(descriptor, &opened) == 0 &&
         IdentityOf(named) == IdentityOf(opened);
}

std::deque<std::string> NamesIn(const std::filesystem::path& path) {
  std::deque<std::string> names;
  for (const std::filesystem::path& name : path.relative_path()) {
    if (!name.empty() && name != ".") names.push_back(name.native());
  }
  return names;
}

std::optional<std::string> LinkTarget(int folder, const std::string& name) {
  std::array<char, PATH_MAX> target{};
  const ssize_t size = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (size >= 0 && static_cast<std::size_t>(size) == target.size()) errno = ENAMETOOLONG;
  if (size < 0 || static_cast<std::size_t>(size) == target.size()) return std::nullopt;
  return std::string(target.data(), size);
}

// The folder of the last name, open for reading where the player may, so that it can be synced.
Folder Readable(const Folder& path) {
  const int readable = ::openat(path.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable >= 0) return {readable, true};
  return {::fcntl(path.Descriptor(), F_DUPFD_CLOEXEC, 0), false};
}

// In a sticky folder only the owner of a file or of the folder may rename over the file.
bool TakesNewFile(const Folder& folder, const struct stat& old) {
  struct stat status {};
  if (::faccessat(folder.Descriptor(), ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  if (::fstat(folder.Descriptor(), &status) != 0) return false;
  const uid_t player = ::geteuid();
  return (status.st_mode & S_ISVTX) == 0 || player == 0 || player == status.st_uid || player == old.st_uid;
}

// A lookup that grows its buffer: `read` is a call such as flistxattr that gives a size, or -1 with ERANGE.
template <class Read>
std::optional<std::string> ReadGrowing(const Read& read) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(size, '\0');
    const ssize_t got = read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(got);
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Empty where they cannot be read. A file system without them gives none.
std::optional<Attributes> AttributesOf(int descriptor) {
  const std::optional<std::string> names =
      ReadGrowing([&](char* list, std::size_t size) { return ::flistxattr(descriptor, list, size); });
  if (!names) return errno == ENOTSUP ? std::optional<Attributes>(std::in_place) : std::nullopt;
  Attributes attributes;
  for (std::size_t start = 0; start < names->size();) {
    const std::string name = names->c_str() + start;
    start += name.size() + 1;
    const std::optional<std::string> value =
        ReadGrowing([&](char* bytes, std::size_t size) { return ::fgetxattr(descriptor, name.c_str(), bytes, size); });
    if (!value && errno == ENODATA) continue;  // removed meanwhile
    if (!value) return std::nullopt;
    attributes.emplace(name, *value);
  }
  return attributes;
}

// Whatever cannot be given shows when the attributes are compared afterwards.
void GiveAttributes(int descriptor, const Attributes& wanted) {
  const std::optional<Attributes> present = AttributesOf(descriptor);
  if (!present) return;
  for (const auto& [name, value] : *present) {
    if (!wanted.contains(name)) ::fremovexattr(descriptor, name.c_str());
  }
  for (const auto& [name, value] : wanted) {
    const auto had = present->find(name);
    if (had == present->end() || had->second != value) {
      ::fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0);
    }
  }
}

mode_t Umask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    unsigned mask = 0;
    if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return mask;
  }
  return kPrivateUmask;
}

// A folder with a default access list gives it to a new file in place of the umask.
mode_t ModeOfANewFile(int folder) {
  const std::optional<std::string> list =
      ReadGrowing([&](char* bytes, std::size_t size) { return ::fgetxattr(folder, kDefaultAccessList, bytes, size); });
  if (!list) return kNewFileMode & ~Umask();

  mode_t owner = 0;
  mode_t owningGroup = 0;
  mode_t others = 0;
  std::optional<mode_t> mask;  // stands for the owning group where there is one
  for (std::size_t entry = kAccessListHeader; entry + kAccessListEntry <= list->size(); entry += kAccessListEntry) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>((*list)[entry + at]); };
    const auto tag = static_cast<std::uint16_t>(byte(0) | byte(1) << 8);
    const mode_t bits = byte(2) & 07;
    if (tag == kOwner) owner = bits;
    if (tag == kOwningGroup) owningGroup = bits;
    if (tag == kMask) mask = bits;
    if (tag == kOthers) others = bits;
  }
  return (owner << 6 | mask.value_or(owningGroup) << 3 | others) & kNewFileMode;
}

// FNV-1a, which is the same in every build, so that the next save finds what a crash left.
std::uint64_t Checksum(std::string_view text) {
  constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325;
  constexpr std::uint64_t kPrime = 0x100000001B3;
  std::uint64_t sum = kOffsetBasis;
  for (const char character : text) sum = (sum ^ static_cast<std::uint8_t>(character)) * kPrime;
  return sum;
}

// Hidden. A name that would not fit ends in a checksum of the whole, so that long names that begin alike still get
// names of their own.
std::string NameBeside(const std::string& target, int number) {
  constexpr std::string_view kPrefix = ".";
  constexpr std::string_view kSuffix = ".kv2ed-new";
  constexpr std::size_t kChecksum = 1 + 16;  // "~" and 16 hexadecimal digits
  constexpr std::size_t kRoom = NAME_MAX - kPrefix.size() - kSuffix.size() - 1;
  std::string stem = target;
  if (stem.size() > kRoom) {
    std::array<char, kChecksum + 1> checksum{};
    std::snprintf(checksum.data(), checksum.size(), "~%016llx", static_cast<unsigned long long>(Checksum(target)));
    stem = stem.substr(0, kRoom - kChecksum) + checksum.data();
  }
  return std::string(kPrefix) + stem + std::string(kSuffix) + (number == 0 ? "" : std::to_string(number));
}

// Only a regular file of the player's, or of the old file's owner, to whom root gives it, with no other name and not
// locked by another copy of the program, was left by a crash.
void RemoveLeftOver(int folder, const std::string& name, uid_t owner) {
  const auto ours = [&](const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1 && (status.st_uid == ::geteuid() || status.st_uid == owner);
  };
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !ours(status)) return;
  const int left = ::openat(folder, name.c_str(), O_RDONLY | kNameFlags);
  if (left < 0) return;
  if (::fstat(left, &status) == 0 && ours(status) && ::flock(left, LOCK_EX | LOCK_NB) == 0 &&
      IsNamed(folder, name, left)) {
    ::unlinkat(folder, name.c_str(), 0);
  }
  ::close(left);
}

}  // namespace

void RestoreSpecialModes(int descriptor, unsigned mode) {
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && (status.st_mode & kPermissionBits) != mode) {
    [[maybe_unused]] const int changed = ::fchmod(descriptor, mode);
  }
}

void WriteAtStart(int descriptor, const std::filesystem::path& shown, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw FileError(Operation::Write, shown, count < 0 ? errno : EIO);
    done += count;
  }
}

Folder::Folder(Folder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), readable_(other.readable_) {}

Folder& Folder::operator=(Folder&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  readable_ = other.readable_;
  return *this;
}

Folder::~Folder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void Folder::Sync(const std::filesystem::path& shown) const {
  if (!readable_ || ::fsync(descriptor_) == 0 || errno == EINVAL || errno == ENOTSUP) return;
  throw FileError(Operation::Write, shown, errno);
}

// Failures name the path as given, but for a link of another user, which is named itself.
Place Locate(const std::filesystem::path& path, Operation failed) {
  const auto fail = [&](int code) { return FileError(failed, path, code); };
  // For names only, which needs no right to read it.
  const auto openFolder = [&](int in, const char* name) {
    const int descriptor = ::openat(in, name, kPathFlags);
    if (descriptor < 0) throw fail(errno);
    return Folder(descriptor, false);
  };
  std::deque<std::string> names = NamesIn(path);
  if (names.empty()) throw fail(EISDIR);
  Folder folder = openFolder(AT_FDCWD, path.is_absolute() ? "/" : ".");
  std::filesystem::path shown = path.root_path();
  bool reachedThroughLink = false;
  for (int links = 0;;) {
    const std::string name = std::move(names.front());
    names.pop_front();
    struct stat status {};
    if (::fstatat(folder.Descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !names.empty()) throw fail(errno);
      return {Readable(folder), name, reachedThroughLink};
    }
    if (S_ISLNK(status.st_mode)) {
      struct stat holder {};
      if (::fstat(folder.Descriptor(), &holder) != 0) throw fail(errno);
      if (status.st_uid != ::geteuid() && status.st_uid != holder.st_uid) {
        throw FileError(failed, shown / name, EACCES, "A symbolic link of another user is not followed");
      }
      if (++links > kMaxLinks) throw fail(ELOOP);
      const std::optional<std::string> target = LinkTarget(folder.Descriptor(), name);
      if (!target) throw fail(errno);
      if (std::filesystem::path(*target).is_absolute()) {
        folder = openFolder(AT_FDCWD, "/");
        shown = "/";
      }
      reachedThroughLink = names.empty();
      const std::deque<std::string> inTarget = NamesIn(*target);
      names.insert(names.begin(), inTarget.begin(), inTarget.end());
      if (names.empty()) throw fail(EISDIR);
      continue;
    }
    if (names.empty()) return {Readable(folder), name, reachedThroughLink};
    shown /= name;
    folder = openFolder(folder.Descriptor(), name.c_str());
  }
}

Replacement::Replacement(const Place& place, std::filesystem::path shown, int held)
    : folder_(place.folder), target_(place.name), shown_(std::move(shown)), replacesAFile_(held >= 0) {
  struct stat old {};
  const uid_t owner = held >= 0 && ::fstat(held, &old) == 0 ? old.st_uid : ::geteuid();
  const int folder = folder_.Descriptor();
  for (int number = 0; number < kNamesBeside; ++number) RemoveLeftOver(folder, NameBeside(target_, number), owner);

  for (int number = 0; number < kNamesBeside; ++number) {
    std::string name = NameBeside(target_, number);
    const int made = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | kNameFlags, kPlayerOnly);
    if (made < 0 && errno == EEXIST) continue;
    if (made < 0) throw FileError(Operation::Create, shown_, errno);
    // Another copy of the program may have taken it for a left-over between the two calls, and removed it.
    if (::flock(made, LOCK_EX | LOCK_NB) == 0 && IsNamed(folder, name, made)) {
      descriptor_ = made;
      name_ = std::move(name);
      return;
    }
    ::close(made);
  }
  throw FileError(Operation::Create, shown_, EEXIST, "Every name for a new file beside it is taken");
}

std::optional<Replacement> Replacement::Of(int held, const Place& place, const std::filesystem::path& shown) {
  struct stat old {};
  if (::fstat(held, &old) != 0) throw FileError(Operation::Write, shown, errno);
  if (!TakesNewFile(place.folder, old)) return std::nullopt;
  Replacement replacement(place, shown, held);
  if (!replacement.TakeAttributesOf(held)) return std::nullopt;
  return replacement;
}

Replacement Replacement::ForNew(const Place& place, const std::filesystem::path& shown) {
  Replacement replacement(place, shown, -1);
  replacement.TakeModeOfANewFile();
  return replacement;
}

Replacement::Replacement(Replacement&& other) noexcept
    : folder_(other.folder_),
      target_(std::move(other.target_)),
      shown_(std::move(other.shown_)),
      name_(std::move(other.name_)),
      replacesAFile_(other.replacesAFile_),
      mode_(other.mode_),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

Replacement::~Replacement() {
  if (descriptor_ < 0) return;
  if (IsNamed(folder_.Descriptor(), name_, descriptor_)) ::unlinkat(folder_.Descriptor(), name_.c_str(), 0);
  ::close(descriptor_);
}

// A change of owner or group undoes setuid and setgid, so the mode comes after it, and the system may still drop a
// bit quietly, such as setgid for a group that the player is not in. Some file systems have no owners, modes or
// attributes of their own and refuse to change them, which does no harm where the new file has the old one's anyway.
bool Replacement::TakeAttributesOf(int held) {
  struct stat old {};
  struct stat made {};
  const std::optional<Attributes> attributes = AttributesOf(held);
  if (!attributes || ::fstat(held, &old) != 0 || ::fstat(descriptor_, &made) != 0) return false;
  if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
    [[maybe_unused]] const int given = ::fchown(descriptor_, old.st_uid, old.st_gid);
  }
  GiveAttributes(descriptor_, *attributes);
  mode_ = old.st_mode & kPermissionBits;
  [[maybe_unused]] const int changed = ::fchmod(descriptor_, mode_);
  return ::fstat(descriptor_, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
         (made.st_mode & kPermissionBits) == mode_ && AttributesOf(descriptor_) == attributes;
}

void Replacement::TakeModeOfANewFile() {
  mode_ = ModeOfANewFile(folder_.Descriptor());
  // Some file systems have no permissions of their own, and refuse to change them.
  [[maybe_unused]] const int changed = ::fchmod(descriptor_, mode_);
}

void Replacement::Write(std::string_view bytes) {
  WriteAtStart(descriptor_, shown_, bytes);
  RestoreSpecialModes(descriptor_, mode_);
  if (::fsync(descriptor_) != 0) throw FileError(Operation::Write, shown_, errno);
}

int Replacement::Install() {
  const int folder = folder_.Descriptor();
  // A file that has meanwhile appeared under the name of a new one is not ours to replace, where the file system can
  // be asked to keep it.
  const unsigned how = replacesAFile_ ? 0 : RENAME_NOREPLACE;
  const bool renamed = ::renameat2(folder, name_.c_str(), folder, target_.c_str(), how) == 0 ||
                       (errno == EINVAL && ::renameat(folder, name_.c_str(), folder, target_.c_str()) == 0);
  if (!renamed) throw FileError(Operation::Write, shown_, errno);
  return std::exchange(descriptor_, -1);
}

}  // namespace kv2ed
