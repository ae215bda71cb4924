#include "platform/runtime/whosefile.h"

#include <cerrno>

namespace kv2ed {
namespace {

using Way = WayToWrite::Way;
using Kind = EntryFacts::Kind;

WayToWrite Refused(int code, const char* reason = nullptr) { return {Way::Refused, code, reason}; }

// In a sticky folder only the owner of an entry or of the folder may remove or rename over it, as the kernel sees it.
bool MayReplace(const Circumstances& at) {
  const FolderFacts& folder = at.folder;
  return folder.changeError == 0 &&
         (!folder.sticky || at.player == 0 || at.player == folder.owner || at.player == at.entry.owner);
}

// A new name, where nothing stands yet. One that comes from a link that names no file is left alone: what it would
// create is not what its name shows.
WayToWrite ForNewName(const Circumstances& at) {
  if (at.entry.reachedThroughLink) return Refused(EEXIST);
  if (at.folder.changeError != 0) return Refused(at.folder.changeError);
  return {Way::NewFile};
}

// Nothing is written into what is no regular file, and no file takes the name of a folder.
WayToWrite ForNoRegularFile(const Circumstances& at) {
  return at.entry.kind == Kind::Folder ? Refused(EISDIR) : Refused(EINVAL, kNotARegularFile);
}

WayToWrite ReplacedOrInPlace(const Circumstances& at) {
  return {MayReplace(at) && at.newFileTakesAll ? Way::Replacement : Way::InPlace};
}

WayToWrite ForTheGame(const Circumstances& at) {
  if (at.entry.kind == Kind::Missing) return Refused(ENOENT);
  if (at.entry.kind != Kind::Regular) return ForNoRegularFile(at);
  // One that has become read-only is refused, though its folder would let it be replaced.
  if (at.entry.writeError != 0) return Refused(at.entry.writeError);
  return ReplacedOrInPlace(at);
}

// Another user may have put a file in a sticky folder to read what the player writes, unless the folder is theirs;
// and may have made a second name for a file of a folder that others may write to.
WayToWrite ForAChosenFile(const Circumstances& at) {
  const EntryFacts& entry = at.entry;
  if (entry.kind == Kind::Missing) return ForNewName(at);
  if (entry.kind != Kind::Regular) return ForNoRegularFile(at);
  const FolderFacts& folder = at.folder;
  if (folder.shared && folder.sticky && entry.owner != at.player && entry.owner != folder.owner) {
    return Refused(EACCES, kAnotherUsersFileInAStickyFolder);
  }
  if (entry.writeError != 0) return Refused(entry.writeError);
  const WayToWrite way = ReplacedOrInPlace(at);
  if (way.way == Way::InPlace && entry.links > 1 && folder.shared) return Refused(EACCES, kFileWithASecondName);
  return way;
}

// The program's own files are only ever the player's: another user's is never removed, replaced or written, and one
// with a second name is replaced by a new file, which no other name shares. A link that stands at the name is not the
// player's, who made none of the program's own files lead elsewhere: it gives way to a new file, where it may.
WayToWrite ForAnOwnFile(const Circumstances& at) {
  const EntryFacts& entry = at.entry;
  if (entry.kind == Kind::Missing) return ForNewName(at);
  if (entry.kind == Kind::Link) return MayReplace(at) ? WayToWrite{Way::NewFile} : Refused(EACCES, kAnotherUsersLink);
  if (entry.kind != Kind::Regular) return ForNoRegularFile(at);
  if (entry.owner != at.player) return Refused(EACCES, kAnotherUsersFile);
  if (entry.links > 1) return MayReplace(at) ? WayToWrite{Way::NewFile} : Refused(EACCES, kFileWithASecondName);
  if (entry.writeError != 0) return Refused(entry.writeError);
  return ReplacedOrInPlace(at);
}

// A table takes the name wherever the player may replace what stands there, file or link, and never writes into it.
WayToWrite ForATable(const Circumstances& at) {
  if (at.folder.changeError != 0) return Refused(at.folder.changeError);
  if (at.entry.kind == Kind::Missing) return {Way::NewFile};
  if (at.entry.kind == Kind::Folder) return Refused(EISDIR);
  if (!MayReplace(at)) return Refused(EACCES, kAnotherUsersFileInAStickyFolder);
  const bool players = at.entry.kind == Kind::Regular && at.entry.owner == at.player;
  return {.way = Way::NewFile, .onlyOverAnEarlierTable = players};
}

}  // namespace

WayToWrite DecideWrite(const Circumstances& circumstances) {
  switch (circumstances.purpose) {
    case Purpose::Game: return ForTheGame(circumstances);
    case Purpose::Chosen: return ForAChosenFile(circumstances);
    case Purpose::Own: return ForAnOwnFile(circumstances);
    case Purpose::Table: return ForATable(circumstances);
  }
  return Refused(EINVAL);
}

LastLink LastLinkFor(Purpose purpose) {
  switch (purpose) {
    case Purpose::Game:
    case Purpose::Chosen: return LastLink::Followed;
    case Purpose::Own: return LastLink::OnlyThePlayers;
    case Purpose::Table: return LastLink::Kept;
  }
  return LastLink::Kept;
}

LinkWay DecideLink(const LinkFacts& link, LastLink last) {
  const bool trusted = link.owner == link.player || link.owner == link.folderOwner;
  if (!link.last || last == LastLink::Followed) return trusted ? LinkWay::Follow : LinkWay::Refuse;
  if (last == LastLink::OnlyThePlayers && link.owner == link.player) return LinkWay::Follow;
  return LinkWay::Keep;
}

// In a folder that others may write to, another user's file may have been put there to be taken for the program's own,
// and so may a second name that another user made there for a file of root's or of the folder owner's; what is no
// regular file is none of the program's anywhere.
bool IsTrustedRead(uid_t player, const FolderFacts& folder, const EntryFacts& entry) {
  const uid_t owner = entry.owner;
  const bool trustedOwner = owner == 0 || owner == folder.owner;
  return entry.kind == Kind::Regular && (!folder.shared || owner == player || (trustedOwner && entry.links == 1));
}

bool MayRemoveLeftOver(const LeftOverFacts& facts) {
  const EntryFacts& entry = facts.entry;
  const bool ours = entry.kind == Kind::Regular && entry.links == 1 &&
                    (entry.owner == facts.player || (facts.player == 0 && entry.owner == facts.oldOwner));
  return ours && (facts.lock == Lock::NotTried || facts.lock == Lock::Free);
}

}  // namespace kv2ed
