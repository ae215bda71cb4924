#include "platform/runtime/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>

namespace kv2ed {
namespace {

using Operation = FileError::Operation;
using Attributes = std::map<std::string, std::string>;

constexpr mode_t kPlayerOnly = 0600;
constexpr mode_t kPrivateUmask = 077;

// Tries at making the new file: a name may be taken, or a new file removed by another copy of the program as a
// left-over before it could be locked.
constexpr int kTriesAtANewFile = 10;

// Never through a link, and without hanging on a pipe or a device before it is refused.
constexpr int kNameFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
// An entry itself, link or not, held for looking at it; it opens nothing.
constexpr int kEntryFlags = O_PATH | O_CLOEXEC | O_NOFOLLOW;

// The access list that a folder hands to the files made in it, as the file system stores it.
constexpr const char* kDefaultAccessList = "system.posix_acl_default";
constexpr const char* kAccessList = "system.posix_acl_access";
constexpr std::size_t kAccessListHeader = 4;
constexpr std::size_t kAccessListEntry = 8;
enum AccessListTag : std::uint16_t { kOwner = 0x01, kOwningGroup = 0x04, kMask = 0x10, kOthers = 0x20 };

// Hidden names beside a file: the first, and those that follow it with a dot and random hexadecimal digits.
constexpr std::string_view kPrefix = ".";
constexpr std::string_view kSuffix = ".kv2ed-new";
// Each name beside a file is written with the digits of a 64-bit number: a checksum, or a random one.
constexpr std::size_t kHexDigits = 2 * sizeof(std::uint64_t);
constexpr std::size_t kRandomPart = 1 + kHexDigits;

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

// The program never changes it, so it is read once. It is the kernel's own account of this process, which no user can
// plant, so it is not taken along the walk that decides links.
mode_t Umask() {
  static const mode_t umask = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      unsigned mask = 0;
      if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
    }
    return kPrivateUmask;
  }();
  return umask;
}

}  // namespace

unsigned ModeOfANewFile(const Folder& folder) {
  const std::optional<std::string> list = folder.Attribute(kDefaultAccessList);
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

namespace {

// FNV-1a, which is the same in every build, so that the next save finds what a crash left.
std::uint64_t Checksum(std::string_view text) {
  constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325;
  constexpr std::uint64_t kPrime = 0x100000001B3;
  std::uint64_t sum = kOffsetBasis;
  for (const char character : text) sum = (sum ^ static_cast<std::uint8_t>(character)) * kPrime;
  return sum;
}

std::string Hexadecimal(std::uint64_t number) {
  std::array<char, kHexDigits + 1> digits{};
  std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(number));
  return digits.data();
}

// The first name beside a file, which is the same at every save, so that a save finds what a crash left there. A name
// that would not fit, with the random part of the others, ends in a checksum of the whole, so that long names that
// begin alike still get names of their own.
std::string FirstNameBeside(const std::string& target) {
  constexpr std::size_t kChecksum = 1 + kHexDigits;  // after a "~"
  constexpr std::size_t kRoom = NAME_MAX - kPrefix.size() - kSuffix.size() - kRandomPart;
  std::string stem = target;
  if (stem.size() > kRoom) stem = stem.substr(0, kRoom - kChecksum) + "~" + Hexadecimal(Checksum(target));
  return std::string(kPrefix) + stem + std::string(kSuffix);
}

// A name that nobody can guess, for where another user has taken the first one.
std::string RandomNameBeside(const std::string& first, const std::filesystem::path& shown) {
  std::uint64_t random = 0;
  ssize_t got = -1;
  do {
    got = ::getrandom(&random, sizeof random, 0);
  } while (got < 0 && errno == EINTR);
  if (got != sizeof random) throw FileError(Operation::Create, shown, got < 0 ? errno : EIO);
  return first + "." + Hexadecimal(random);
}

bool HasRandomPartAt(const std::string& name, std::size_t at) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return name.size() == at + kRandomPart && name[at] == '.' &&
         name.find_first_not_of(kDigits, at + 1) == std::string::npos;
}

bool IsNameBeside(const std::string& name, const std::string& first) {
  return name == first || (name.starts_with(first) && HasRandomPartAt(name, first.size()));
}

// Whether the name is one that a new file beside any other has where the first was taken.
bool IsRandomNameBesideAFile(const std::string& name) {
  const std::size_t suffix =
      name.size() < kRandomPart + kSuffix.size() ? std::string::npos : name.size() - kRandomPart - kSuffix.size();
  return name.starts_with(kPrefix) && suffix != std::string::npos &&
         name.compare(suffix, kSuffix.size(), kSuffix) == 0 && HasRandomPartAt(name, suffix + kSuffix.size());
}

}  // namespace

bool IsKeptName(const std::string& name) {
  const bool first =
      name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) && name.ends_with(kSuffix);
  return first || IsRandomNameBesideAFile(name);
}

namespace {

// Another copy of the program holds a lock on its new file; a file system without locks says nothing of that.
bool LockedElsewhere(int descriptor) { return ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }

// A network file system makes an exclusive lock of a record lock for writing, which a descriptor that is open only for
// reading cannot hold: then nobody can tell.
Lock LockOf(int descriptor) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK) return Lock::Free;
  return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Unknown;
}

// Removes what `MayRemoveLeftOver` finds a crash left under the name, and tells whether the name is free now. Whatever
// is looked at is held open meanwhile.
bool RemoveLeftOver(const Folder& folder, const std::string& name, uid_t owner) {
  const auto mayRemove = [&](const struct stat& status, Lock lock) {
    return MayRemoveLeftOver({::geteuid(), owner, FactsOf(status), lock});
  };
  // Looked at before it is opened, which a pipe or a device might notice.
  struct stat entryStatus {};
  const UniqueDescriptor entry(::openat(folder.Descriptor(), name.c_str(), kEntryFlags));
  if (!entry) return errno == ENOENT;
  if (::fstat(entry.Get(), &entryStatus) != 0 || !mayRemove(entryStatus, Lock::NotTried)) return false;
  // A lock needs the file open, and for writing where it is a record lock.
  struct stat status {};
  UniqueDescriptor left(::openat(folder.Descriptor(), name.c_str(), O_RDWR | kNameFlags));
  if (!left) left = UniqueDescriptor(::openat(folder.Descriptor(), name.c_str(), O_RDONLY | kNameFlags));
  if (left && ::fstat(left.Get(), &status) == 0 && IdentityOf(status) == IdentityOf(entryStatus) &&
      mayRemove(status, LockOf(left.Get())) && IsNamed(folder, name, left.Get())) {
    return ::unlinkat(folder.Descriptor(), name.c_str(), 0) == 0;
  }
  return false;
}

// A folder as the program runs: its identity, and when it was made, which tells a folder apart from a later one that
// was given the inode of a removed one.
struct FolderInRun {
  Identity identity;
  std::int64_t madeSeconds = 0;
  std::uint32_t madeNanoseconds = 0;

  auto operator<=>(const FolderInRun&) const = default;
};

std::optional<FolderInRun> FolderInRunOf(int folder) {
  struct statx status {};
  if (::statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) return std::nullopt;
  const Identity identity{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino};
  if ((status.stx_mask & STATX_BTIME) == 0) return FolderInRun{identity};
  return FolderInRun{identity, status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
}

// The random names beside files in each folder where tables found their first name taken, from one listing of it. A
// folder of thousands of files would otherwise be listed for every table and index at every build. A crash leaves
// such a name only when the program ends with it, so what it left is there before this run begins, and what this run
// leaves on failure it removes itself.
std::map<FolderInRun, std::vector<std::string>> randomNamesListed;

}  // namespace

// Given back without a look at what the write left, which only a file with those bits needs.
void RestoreSpecialModes(int descriptor, unsigned mode) {
  if ((mode & (S_ISUID | S_ISGID)) != 0) {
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

Replacement::Replacement(const Place& place, std::filesystem::path shown, uid_t leftBy, bool replacesAFile,
                         Listing listing)
    : folder_(place.folder.Duplicate(Operation::Create, shown)),
      target_(place.name),
      shown_(std::move(shown)),
      replacesAFile_(replacesAFile) {
  const std::string first = FirstNameBeside(target_);
  // A table's new file takes a random name only where the first is taken, so that is the only time to look for one.
  const bool firstFree = RemoveLeftOver(folder_, first, leftBy);
  if (listing == Listing::Fresh || !firstFree) {
    for (const std::string& name : RandomNamesIn(listing)) {
      if (IsNameBeside(name, first)) RemoveLeftOver(folder_, name, leftBy);
    }
  }

  for (int tries = 0; tries < kTriesAtANewFile; ++tries) {
    std::string name = tries == 0 ? first : RandomNameBeside(first, shown_);
    UniqueDescriptor made(
        ::openat(folder_.Descriptor(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | kNameFlags, kPlayerOnly));
    if (!made && errno == EEXIST) continue;
    if (!made) throw FileError(Operation::Create, shown_, errno);
    // Another copy of the program may have taken it for a left-over between the two calls, and removed it.
    struct stat status {};
    if (!LockedElsewhere(made.Get()) && ::fstat(made.Get(), &status) == 0 && IsNamed(folder_, name, made.Get())) {
      descriptor_ = std::move(made);
      identity_ = IdentityOf(status);
      name_ = std::move(name);
      return;
    }
    if (IsNamed(folder_, name, made.Get())) ::unlinkat(folder_.Descriptor(), name.c_str(), 0);
  }
  throw FileError(Operation::Create, shown_, EEXIST, "Every name for a new file beside it is taken");
}

// Where the folder cannot be listed, only the first name beside a file can be found.
std::vector<std::string> Replacement::RandomNamesIn(Listing listing) const {
  const auto list = [&] {
    std::vector<std::string> names = folder_.Names().value_or(std::vector<std::string>{});
    std::erase_if(names, [](const std::string& name) { return !IsRandomNameBesideAFile(name); });
    return names;
  };
  const std::optional<FolderInRun> folder =
      listing == Listing::WhereTheFirstIsTaken ? FolderInRunOf(folder_.Descriptor()) : std::nullopt;
  if (!folder) return list();
  const auto [listed, first] = randomNamesListed.try_emplace(*folder);
  if (first) listed->second = list();
  return listed->second;
}

std::optional<Replacement> Replacement::Of(int held, const struct stat& old, const Place& place,
                                           const std::filesystem::path& shown) {
  Replacement replacement(place, shown, old.st_uid, true, Listing::Fresh);
  if (!replacement.TakeAttributesOf(held, old)) return std::nullopt;
  return replacement;
}

Replacement Replacement::ForNew(const Place& place, const std::filesystem::path& shown) {
  Replacement replacement(place, shown, ::geteuid(), false, Listing::Fresh);
  replacement.TakeModeOfANewFile(kNewFileMode);
  return replacement;
}

Replacement Replacement::Instead(const Place& place, const std::filesystem::path& shown) {
  Replacement replacement(place, shown, ::geteuid(), true, Listing::Fresh);
  replacement.TakeModeOfANewFile(kNewFileMode);
  return replacement;
}

Replacement Replacement::ForTable(const Place& place, const std::filesystem::path& shown, unsigned permissions,
                                  std::optional<gid_t> group) {
  Replacement replacement(place, shown, ::geteuid(), true, Listing::WhereTheFirstIsTaken);
  replacement.DropAccessList();
  if (group && !replacement.TakeGroup(*group)) permissions &= ~kGroupPermissions;
  replacement.TakeModeOfANewFile(permissions);
  return replacement;
}

Replacement::~Replacement() {
  if (descriptor_ && IsNamed(folder_, name_, descriptor_.Get())) ::unlinkat(folder_.Descriptor(), name_.c_str(), 0);
}

// A change of owner or group undoes setuid and setgid, so the mode comes after it, and the system may still drop a
// bit quietly, such as setgid for a group that the player is not in. Some file systems have no owners, modes or
// attributes of their own and refuse to change them, which does no harm where the new file has the old one's anyway.
bool Replacement::TakeAttributesOf(int held, const struct stat& old) {
  const int made = descriptor_.Get();
  struct stat status {};
  const std::optional<Attributes> attributes = AttributesOf(held);
  if (!attributes || ::fstat(made, &status) != 0) return false;
  if (status.st_uid != old.st_uid || status.st_gid != old.st_gid) {
    [[maybe_unused]] const int given = ::fchown(made, old.st_uid, old.st_gid);
  }
  GiveAttributes(made, *attributes);
  mode_ = old.st_mode & kPermissionBits;
  [[maybe_unused]] const int changed = ::fchmod(made, mode_);
  return ::fstat(made, &status) == 0 && status.st_uid == old.st_uid && status.st_gid == old.st_gid &&
         (status.st_mode & kPermissionBits) == mode_ && AttributesOf(made) == attributes;
}

// A folder's default access list hands its entries to every file made in it. Made for the player alone, the file
// gives them nothing yet; without the list, the mode that it gets next cannot give them more than it says.
void Replacement::DropAccessList() {
  if (::fremovexattr(descriptor_.Get(), kAccessList) == 0 || errno == ENODATA || errno == ENOTSUP) return;
  throw FileError(Operation::Create, shown_, errno);
}

// A new file's group is the player's, or the folder's where the folder is setgid, and its members need not be those who
// may read the game. Only root and a member of the group may give it.
bool Replacement::TakeGroup(gid_t group) {
  struct stat status {};
  if (::fstat(descriptor_.Get(), &status) == 0 && status.st_gid == group) return true;
  return ::fchown(descriptor_.Get(), static_cast<uid_t>(-1), group) == 0 && ::fstat(descriptor_.Get(), &status) == 0 &&
         status.st_gid == group;
}

void Replacement::TakeModeOfANewFile(unsigned permissions) {
  mode_ = ModeOfANewFile(folder_) & permissions;
  // Some file systems have no permissions of their own, and refuse to change them.
  [[maybe_unused]] const int changed = ::fchmod(descriptor_.Get(), mode_);
}

void Replacement::Write(std::string_view bytes) {
  WriteAtStart(descriptor_.Get(), shown_, bytes);
  RestoreSpecialModes(descriptor_.Get(), mode_);
  if (::fsync(descriptor_.Get()) != 0) throw FileError(Operation::Write, shown_, errno);
}

Replacement::NewFile Replacement::Install(Operation doing) {
  const int folder = folder_.Descriptor();
  // Another user who may write to the folder may have moved the new file away and put one of theirs in its place, or
  // renamed theirs over the name right after, so both names are looked at on either side.
  if (!IsNamed(folder_, name_, descriptor_.Get())) throw FolderChanged(doing, shown_);
  // A file that has meanwhile appeared under the name of a new one is not ours to replace, where the file system can
  // be asked to keep it.
  const unsigned how = replacesAFile_ ? 0 : RENAME_NOREPLACE;
  const bool renamed = ::renameat2(folder, name_.c_str(), folder, target_.c_str(), how) == 0 ||
                       (errno == EINVAL && ::renameat(folder, name_.c_str(), folder, target_.c_str()) == 0);
  if (!renamed) throw FileError(Operation::Write, shown_, errno);
  if (!IsNamed(folder_, target_, descriptor_.Get())) throw FolderChanged(doing, shown_);
  return {std::move(descriptor_), identity_};
}

}  // namespace kv2ed
