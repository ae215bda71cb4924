#include "platform/runtime/place.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <deque>
#include <memory>

namespace kv2ed {
namespace {

using Operation = FileError::Operation;

constexpr int kMaxLinks = 40;

// An entry itself, link or not, held for looking at it; it opens nothing.
constexpr int kEntryFlags = O_PATH | O_CLOEXEC | O_NOFOLLOW;

std::deque<std::string> NamesIn(const std::filesystem::path& path) {
  std::deque<std::string> names;
  for (const std::filesystem::path& name : path.relative_path()) {
    if (!name.empty() && name != ".") names.push_back(name.native());
  }
  return names;
}

// The target of the link held by `entry`, which no rename can exchange for another link's.
std::optional<std::string> LinkTarget(int entry) {
  std::array<char, PATH_MAX> target{};
  const ssize_t size = ::readlinkat(entry, "", target.data(), target.size());
  if (size >= 0 && static_cast<std::size_t>(size) == target.size()) errno = ENAMETOOLONG;
  if (size < 0 || static_cast<std::size_t>(size) == target.size()) return std::nullopt;
  return std::string(target.data(), size);
}

// The folder of the last name, open for reading where the player may, so that it can be listed and synced.
Folder Readable(Folder folder) {
  UniqueDescriptor readable(::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) return {std::move(readable), true};
  return folder;
}

}  // namespace

Folder Folder::Duplicate(Operation failed, const std::filesystem::path& shown) const {
  UniqueDescriptor duplicate(::fcntl(Descriptor(), F_DUPFD_CLOEXEC, 0));
  if (!duplicate) throw FileError(failed, shown, errno);
  return {std::move(duplicate), readable_};
}

FolderFacts Folder::Facts(Operation failed, const std::filesystem::path& shown) const {
  struct stat status {};
  if (::fstat(Descriptor(), &status) != 0) throw FileError(failed, shown, errno);
  const int changeError = ::faccessat(Descriptor(), ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  return {status.st_uid, (status.st_mode & (S_IWGRP | S_IWOTH)) != 0, (status.st_mode & S_ISVTX) != 0, changeError};
}

std::optional<std::vector<std::string>> Folder::Names() const {
  if (!readable_) return std::nullopt;
  // A listing of its own, which leaves this descriptor where it was.
  UniqueDescriptor listed(::openat(Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(listed ? ::fdopendir(listed.Get()) : nullptr, ::closedir);
  if (!entries) return std::nullopt;
  listed.Release();
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(entries.get())) names.emplace_back(entry->d_name);
  return names;
}

std::optional<std::string> Folder::Attribute(const char* name) const {
  // A descriptor for names only has no attributes of its own, but its link in /proc leads to the folder's.
  const std::string held = "/proc/self/fd/" + std::to_string(Descriptor());
  return ReadGrowing([&](char* bytes, std::size_t size) {
    return readable_ ? ::fgetxattr(Descriptor(), name, bytes, size) : ::getxattr(held.c_str(), name, bytes, size);
  });
}

void Folder::Sync(const std::filesystem::path& shown, int file) const {
  if (readable_ ? ::fsync(Descriptor()) == 0 || errno == EINVAL || errno == ENOTSUP : ::syncfs(file) == 0) return;
  throw FileError(Operation::Write, shown, errno);
}

bool IsNamed(const Folder& folder, const std::string& name, int descriptor) {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder.Descriptor(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(descriptor, &opened) == 0 && IdentityOf(named) == IdentityOf(opened);
}

LinkRefused::LinkRefused(Operation failed, std::filesystem::path link)
    : FileError(failed, std::move(link), EACCES, kAnotherUsersLink) {}

// Failures name the path as given, but for a link of another user, which is named itself.
Place Locate(const std::filesystem::path& path, Operation failed, LastLink last) {
  const auto fail = [&](int code) { return FileError(failed, path, code); };
  std::deque<std::string> names = NamesIn(path);
  if (names.empty()) throw fail(EISDIR);
  // For names only, which needs no right to read it.
  const auto start = [&](const char* name) {
    UniqueDescriptor folder(::openat(AT_FDCWD, name, kEntryFlags | O_DIRECTORY));
    if (!folder) throw fail(errno);
    return Folder(std::move(folder), false);
  };
  Folder folder = start(path.is_absolute() ? "/" : ".");
  std::filesystem::path shown = path.root_path();
  bool reachedThroughLink = false;
  for (int links = 0;;) {
    const std::string name = std::move(names.front());
    names.pop_front();
    // Held from here on, so that a rename meanwhile changes nothing that was looked at.
    UniqueDescriptor entry(::openat(folder.Descriptor(), name.c_str(), kEntryFlags));
    if (!entry) {
      if (errno != ENOENT || !names.empty()) throw fail(errno);
      return {Readable(std::move(folder)), name, std::nullopt, reachedThroughLink, UniqueDescriptor()};
    }
    struct stat status {};
    if (::fstat(entry.Get(), &status) != 0) throw fail(errno);
    const auto linkWay = [&] {
      struct stat holder {};
      if (::fstat(folder.Descriptor(), &holder) != 0) throw fail(errno);
      return DecideLink({::geteuid(), status.st_uid, holder.st_uid, names.empty()}, last);
    };
    const LinkWay way = S_ISLNK(status.st_mode) ? linkWay() : LinkWay::Keep;
    if (way == LinkWay::Refuse) throw LinkRefused(failed, shown / name);
    if (way == LinkWay::Follow) {
      if (++links > kMaxLinks) throw fail(ELOOP);
      const std::optional<std::string> target = LinkTarget(entry.Get());
      if (!target) throw fail(errno);
      if (std::filesystem::path(*target).is_absolute()) {
        folder = start("/");
        shown = "/";
      }
      // A link on the way to the last name's folder does not change where that name came from.
      reachedThroughLink = reachedThroughLink || names.empty();
      const std::deque<std::string> inTarget = NamesIn(*target);
      names.insert(names.begin(), inTarget.begin(), inTarget.end());
      if (names.empty()) throw fail(EISDIR);
      continue;
    }
    if (names.empty()) return {Readable(std::move(folder)), name, status, reachedThroughLink, std::move(entry)};
    if (!S_ISDIR(status.st_mode)) throw fail(ENOTDIR);
    shown /= name;
    folder = Folder(std::move(entry), false);
  }
}

std::optional<struct stat> EntryAt(const Place& place) {
  struct stat status {};
  if (::fstatat(place.folder.Descriptor(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

EntryFacts FactsOf(const std::optional<struct stat>& status, bool reachedThroughLink, int writeError) {
  using Kind = EntryFacts::Kind;
  if (!status) return {.reachedThroughLink = reachedThroughLink};
  const mode_t type = status->st_mode & S_IFMT;
  const Kind kind = type == S_IFREG   ? Kind::Regular
                    : type == S_IFLNK ? Kind::Link
                    : type == S_IFDIR ? Kind::Folder
                                      : Kind::Other;
  return {kind, status->st_uid, status->st_nlink, reachedThroughLink, writeError};
}

}  // namespace kv2ed
