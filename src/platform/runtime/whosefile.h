// Whose file may be written, and how: one rule for every file that the program writes. It decides from what the file
// is for, what its folder allows and what stands at its name, and looks at nothing itself.
#pragma once

#include <sys/types.h>

namespace kv2ed {

// What a file is written for.
enum class Purpose {
  Game,      // the saved game that the player opened, written wherever it is, whoever owns it
  Chosen,    // a file that the player named: Save As, a report
  Language,  // the program's own kept file, which holds the language
  Protocol,  // the error protocol, which has other names to go to
  Table,     // a working table or index: scratch, made anew for every game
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
    NextName,     // the name is left as it is, and the next one tried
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
inline constexpr const char* kNotARegularFile = "Not a regular file";

WayToWrite DecideWrite(const Circumstances& circumstances);

}  // namespace kv2ed
