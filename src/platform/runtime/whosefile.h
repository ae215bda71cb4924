// Whose file may be written, read, followed or removed, and how: the rules for every file that the program touches.
// Each decides from facts about the file and its folder that the caller gathered, and looks at nothing itself. For each
// file operation the caller walks the path once (`Locate`), which looks at what stands at the name, and looks at the
// folder once; to write, it asks once whether the player may write into a regular file there, and asks `DecideWrite`
// once. Only where a new file then cannot be given all of the old one's, which is a new fact, is `DecideWrite` asked
// again. What the program reads of its own accord is walked as its own files are written, and taken where
// `IsTrustedRead` says.
#pragma once

#include <sys/types.h>

namespace kv2ed {

// What a file is written or read for.
enum class Purpose {
  Game,    // the saved game that the player opened, written wherever it is, whoever owns it
  Chosen,  // a file that the player named: Save As, a report
  // One of the program's own files, which it takes by name of its own accord: the language and the error protocol,
  // which it writes, and the help, the manual and the files whose mere presence changes what it does, which it only
  // reads. They are read by the rule by which they are written.
  Own,
  Table,  // a working table or index: scratch, made anew for every game
};

// The folder that holds the name, as the player finds it.
struct FolderFacts {
  uid_t owner = 0;
  bool shared = false;  // its group or others may write to it
  bool sticky = false;
  int changeError = 0;  // why the player may not add, remove or rename names in it; 0 where the player may
};

// What stands at the name, looked at without following it.
struct EntryFacts {
  enum class Kind { Missing, Regular, Link, Folder, Other };

  Kind kind = Kind::Missing;
  uid_t owner = 0;
  nlink_t links = 1;
  bool reachedThroughLink = false;  // the name comes from the target of a symbolic link
  int writeError = 0;               // why the player may not write into it; 0 where the player may
};

struct Circumstances {
  Purpose purpose;
  uid_t player;
  FolderFacts folder;
  EntryFacts entry;
  // False once a new file was made and could not be given the old one's owner, group, mode, access list and extended
  // attributes.
  bool newFileTakesAll = true;
};

struct WayToWrite {
  enum class Way {
    InPlace,      // the file is written over, and its old bytes put back on failure
    Replacement,  // a new file with the old one's owner, group, mode, access list and attributes takes the name
    NewFile,      // a new file of the player's, with the mode of a new file, takes the name
    Refused,
  };

  Way way;
  int code = 0;                  // why it is refused, as errno
  const char* reason = nullptr;  // and in words, where the system's own words for `code` would not say it
  // A file of the player's at the name is replaced only where it holds an earlier table that is not in use.
  bool onlyOverAnEarlierTable = false;
};

inline constexpr const char* kAnotherUsersFileInAStickyFolder =
    "A file of another user in a shared folder is not written";
inline constexpr const char* kAnotherUsersFile = "A file of another user is not written";
inline constexpr const char* kFileWithASecondName = "A file with a second name in a shared folder is not written";
inline constexpr const char* kAnotherUsersLink = "A symbolic link of another user is not followed";
inline constexpr const char* kNotARegularFile = "Not a regular file";

// Also whether the game may be opened: a game that it refuses is refused at once.
WayToWrite DecideWrite(const Circumstances& circumstances);

// How a symbolic link that stands at the last name of a path is taken.
enum class LastLink {
  Followed,        // as any other on the way
  OnlyThePlayers,  // only a link of the player's; any other is what the path names
  Kept,            // never: the link is what the path names
};

LastLink LastLinkFor(Purpose purpose);

// A symbolic link met on the way along a path.
struct LinkFacts {
  uid_t player;
  uid_t owner;        // the link's
  uid_t folderOwner;  // the owner of the folder that holds it
  bool last;          // it stands at the last name of the path
};

enum class LinkWay { Follow, Keep, Refuse };

// Only the links of the player and of the folder's owner lead anywhere, so that no other user can lead the program to
// another file. The program's own files are read and written only where the player's own links lead, whoever planted
// the rest.
LinkWay DecideLink(const LinkFacts& link, LastLink last);

// Whether a file that the program reads of its own accord (its language, help and manual, and the files whose mere
// presence changes what it does) is taken, or counts as missing. `entry` is what was opened, in `folder`, on a walk
// that followed links as `LastLinkFor(Purpose::Own)` says: at the file's own name only the player's. In a folder that
// others may write to, only a regular file of the player's is taken, or one of root's or the folder owner's that has no
// second name.
bool IsTrustedRead(uid_t player, const FolderFacts& folder, const EntryFacts& entry);

// How another copy of the program holds a file, as its lock shows.
enum class Lock {
  NotTried,
  Free,  // the lock was had, or the file system has no locks
  HeldElsewhere,
  Unknown,  // the lock could not be tried on this descriptor
};

// What stands under a name that a crash may have left beside a file, whose owner is `oldOwner`.
struct LeftOverFacts {
  uid_t player;
  uid_t oldOwner;
  EntryFacts entry;
  Lock lock = Lock::NotTried;
};

// Only a regular file of the player's, or for root of the old file's owner, with no other name and not locked by
// another copy of the program, was left by a crash. Before its lock is tried: whether it is worth opening to try it.
bool MayRemoveLeftOver(const LeftOverFacts& facts);

}  // namespace kv2ed
