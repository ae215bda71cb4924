/*
 * Checks the rules that decide whether and how the program may read, write or remove a file, from
 * facts about the player, the folder and the entry that are given as plain values. Each test runs
 * a table of cases through one decision: DecideWrite for the way a file is written, DecideLink for
 * a link on a path, IsTrustedRead for reading unasked, MayRemoveLeftOver for what a crash left.
 * The cases combine the folders and entries defined at the top, so a change to one of those shifts
 * the meaning of the cases that name it.
 */
#include "platform/runtime/whosefile.h"

#include <cerrno>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Way = WayToWrite::Way;
using Kind = EntryFacts::Kind;

// Three different ids, none of them 0, since the cases write root as a literal 0.
constexpr uid_t kPlayer = 1000;
constexpr uid_t kOther = 2000;
constexpr uid_t kFolderOwner = 3000;

// The player's own folder; /tmp, which is root's; a sticky folder of the player's; a 0777 folder of root's; a sticky
// and a 0777 folder of a user who is neither root nor the player, so that root and the folder's owner are told apart;
// a folder of the player's on a read-only file system; and root's folder that the player may not write to.
const FolderFacts kMine{.owner = kPlayer};
// In a sticky folder only the owner of an entry, the owner of the folder and root may rename or
// remove the entry. The cases with another user's file turn on this: in kTmp the player cannot
// swap it for a new one, in kOpen they can.
const FolderFacts kTmp{.owner = 0, .shared = true, .sticky = true};
const FolderFacts kMyTmp{.owner = kPlayer, .shared = true, .sticky = true};
const FolderFacts kOpen{.owner = 0, .shared = true};
const FolderFacts kTheirTmp{.owner = kFolderOwner, .shared = true, .sticky = true};
const FolderFacts kTheirOpen{.owner = kFolderOwner, .shared = true};
// changeError concerns the folder and writeError the entry: on kReadOnly the game is still
// expected to be written in place, since its own writeError is unset.
const FolderFacts kReadOnly{.owner = kPlayer, .changeError = EROFS};
const FolderFacts kClosed{.owner = 0, .changeError = EACCES};

// An entry left at its defaults stands for a name at which there is nothing.
const EntryFacts kMissing{};
// Nothing was found here either, but a link led to it, so Save As gets EEXIST where kMissing gets
// a new file.
const EntryFacts kDangling{.reachedThroughLink = true};
const EntryFacts kPlayers{Kind::Regular, kPlayer};
// The third value is the number of names. With 2, writing in place also changes what is read under
// the other name.
const EntryFacts kPlayersLinked{Kind::Regular, kPlayer, 2};
const EntryFacts kTheirs{Kind::Regular, kOther};
const EntryFacts kRoots{Kind::Regular, 0};
const EntryFacts kFolderOwners{Kind::Regular, kFolderOwner};
const EntryFacts kTheirLink{Kind::Link, kOther};
const EntryFacts kFolder{Kind::Folder, kOther};
const EntryFacts kPipe{Kind::Other, kOther};
const EntryFacts kPlayersLink{Kind::Link, kPlayer};
const EntryFacts kReadOnlyFile{.kind = Kind::Regular, .owner = kPlayer, .writeError = EACCES};

struct Case {
  const char* what;
  Purpose purpose;
  FolderFacts folder;
  EntryFacts entry;
  WayToWrite expected;
  // False when a new file could not take over all that the old one has, such as its owner; the
  // game in kOpen then goes from Replacement to InPlace.
  bool newFileTakesAll = true;
  uid_t player = kPlayer;
};

const WayToWrite kInPlace{Way::InPlace};
const WayToWrite kReplacement{Way::Replacement};
const WayToWrite kNewFile{Way::NewFile};

WayToWrite Refused(int code, const char* reason = nullptr) { return {Way::Refused, code, reason}; }

// The same facts give different answers by purpose. Another user's file in kOpen is replaced for
// Game, written in place for Chosen when a new file cannot take all, refused for Own even to root,
// and made anew for Table.
TEST(WhoseFile, OneRuleDecidesHowEachFileIsWritten) {
  // For the player's file with a second name, Own expects a new file in kTmp, which leaves the
  // content under the other name alone; in kClosed no new file can be made, so it is refused.
  // Chosen writes such a file in place in kMine but not in kOpen.
  const std::vector<Case> cases{
      {"the game, replaced", Purpose::Game, kMine, kPlayers, kReplacement},
      {"another user's game in /tmp", Purpose::Game, kTmp, kTheirs, kInPlace},
      {"another user's game in a 0777 folder", Purpose::Game, kOpen, kTheirs, kReplacement},
      {"the game, whose owner a new file cannot have", Purpose::Game, kOpen, kTheirs, kInPlace, false},
      {"the game on a read-only file system", Purpose::Game, kReadOnly, kPlayers, kInPlace},
      {"the game, made read-only", Purpose::Game, kMine, kReadOnlyFile, Refused(EACCES)},
      {"the game, gone", Purpose::Game, kMine, kMissing, Refused(ENOENT)},
      {"the game, a pipe", Purpose::Game, kMine, kPipe, Refused(EINVAL, kNotARegularFile)},

      {"Save As to a new name", Purpose::Chosen, kMine, kMissing, kNewFile},
      {"Save As through a link that names no file", Purpose::Chosen, kMine, kDangling, Refused(EEXIST)},
      {"Save As on a read-only file system", Purpose::Chosen, kReadOnly, kMissing, Refused(EROFS)},
      {"Save As over another user's file in /tmp", Purpose::Chosen, kTmp, kTheirs,
       Refused(EACCES, kAnotherUsersFileInAStickyFolder)},
      {"Save As over the folder owner's file in /tmp", Purpose::Chosen, kTmp, kRoots, kInPlace},
      {"Save As over the folder owner's file in their sticky folder", Purpose::Chosen, kTheirTmp, kFolderOwners,
       kInPlace},
      {"Save As over root's file in another user's sticky folder", Purpose::Chosen, kTheirTmp, kRoots,
       Refused(EACCES, kAnotherUsersFileInAStickyFolder)},
      {"Save As over another user's file in a 0777 folder", Purpose::Chosen, kOpen, kTheirs, kInPlace, false},
      {"Save As written over a file with a second name in a 0777 folder", Purpose::Chosen, kOpen, kPlayersLinked,
       Refused(EACCES, kFileWithASecondName), false},
      {"Save As written over a file with a second name in the player's folder", Purpose::Chosen, kMine, kPlayersLinked,
       kInPlace, false},
      {"Save As over a folder", Purpose::Chosen, kMine, kFolder, Refused(EISDIR)},
      {"Save As over a pipe", Purpose::Chosen, kMine, kPipe, Refused(EINVAL, kNotARegularFile)},
      {"Save As over a read-only file", Purpose::Chosen, kMine, kReadOnlyFile, Refused(EACCES)},

      {"the language, the player's", Purpose::Own, kMine, kPlayers, kReplacement},
      {"the language, new", Purpose::Own, kMine, kMissing, kNewFile},
      {"the language, another user's in a 0777 folder", Purpose::Own, kOpen, kTheirs,
       Refused(EACCES, kAnotherUsersFile)},
      {"the language, another user's in the player's folder", Purpose::Own, kMine, kTheirs,
       Refused(EACCES, kAnotherUsersFile)},
      {"the language, another user's, for root", Purpose::Own, kOpen, kTheirs, Refused(EACCES, kAnotherUsersFile), true,
       0},
      {"the language, the player's with a second name in /tmp", Purpose::Own, kTmp, kPlayersLinked, kNewFile},
      {"the language, the player's with a second name where nothing can be replaced", Purpose::Own, kClosed,
       kPlayersLinked, Refused(EACCES, kFileWithASecondName)},
      {"the language, a pipe", Purpose::Own, kTmp, kPipe, Refused(EINVAL, kNotARegularFile)},

      {"the language, a folder", Purpose::Own, kMine, kFolder, Refused(EISDIR)},
      {"the language, read-only", Purpose::Own, kMine, kReadOnlyFile, Refused(EACCES)},
      {"the language, a link that another user put in a 0777 folder", Purpose::Own, kOpen, kTheirLink, kNewFile},
      {"the protocol, a link that the folder's owner put in /tmp",
       Purpose::Own,
       kTmp,
       {Kind::Link, 0},
       Refused(EACCES, kAnotherUsersLink)},
      {"the protocol, a link of the player's own in /tmp", Purpose::Own, kTmp, kPlayersLink, kNewFile},
      {"the protocol, another user's link in the player's sticky folder", Purpose::Own, kMyTmp, kTheirLink, kNewFile},
      {"the protocol, another user's link in a third user's sticky folder", Purpose::Own, kTheirTmp, kTheirLink,
       Refused(EACCES, kAnotherUsersLink)},
      {"the protocol, another user's link in a third user's sticky folder, for root", Purpose::Own, kTheirTmp,
       kTheirLink, kNewFile, true, 0},

      {"a table, new", Purpose::Table, kMine, kMissing, kNewFile},
      {"a table over the player's earlier one in /tmp",
       Purpose::Table,
       kTmp,
       kPlayers,
       {.way = Way::NewFile, .onlyOverAnEarlierTable = true}},
      {"a table over another user's file in /tmp", Purpose::Table, kTmp, kTheirs,
       Refused(EACCES, kAnotherUsersFileInAStickyFolder)},
      {"a table over another user's link in /tmp", Purpose::Table, kTmp, kTheirLink,
       Refused(EACCES, kAnotherUsersFileInAStickyFolder)},
      {"a table over another user's file in /tmp, for root", Purpose::Table, kTmp, kTheirs, kNewFile, true, 0},
      {"a table over another user's file in the player's sticky folder", Purpose::Table, kMyTmp, kTheirs, kNewFile},
      {"a table over another user's file in a third user's sticky folder", Purpose::Table, kTheirTmp, kTheirs,
       Refused(EACCES, kAnotherUsersFileInAStickyFolder)},
      {"a table over another user's file in a third user's sticky folder, for root", Purpose::Table, kTheirTmp, kTheirs,
       kNewFile, true, 0},
      {"a table over another user's file in a third user's 0777 folder", Purpose::Table, kTheirOpen, kTheirs, kNewFile},
      {"a table over another user's file in a 0777 folder", Purpose::Table, kOpen, kTheirs, kNewFile},
      {"a table over another user's link in a 0777 folder", Purpose::Table, kOpen, kTheirLink, kNewFile},
      {"a table over a folder", Purpose::Table, kMine, kFolder, Refused(EISDIR)},
      {"a table on a read-only file system", Purpose::Table, kReadOnly, kPlayers, Refused(EROFS)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const WayToWrite way = DecideWrite({test.purpose, test.player, test.folder, test.entry, test.newFileTakesAll});
    EXPECT_EQ(way.way, test.expected.way);
    EXPECT_EQ(way.code, test.expected.code);
    // A std::string must not be built from a null pointer, so null becomes empty; the texts are
    // compared, not their addresses.
    EXPECT_EQ(std::string(way.reason != nullptr ? way.reason : ""),
              std::string(test.expected.reason != nullptr ? test.expected.reason : ""));
    // Expected true in one case, a table over the player's own earlier file; over another user's
    // entry or at a free name it stays false.
    EXPECT_EQ(way.onlyOverAnEarlierTable, test.expected.onlyOverAnEarlierTable);
  }
}

// The program's own files are read by the rule by which they are written: a link of the folder's owner at their name
// could lead root to read a file that only root may read, and to write what it read into a file that others may read.
TEST(WhoseFile, OnlyThePlayersAndTheFolderOwnersLinksLeadAnywhereAndTheProgramsOwnFilesOnlyThroughThePlayers) {
  // Follow goes where the link points, Keep takes the link itself as the entry. In the DecideWrite
  // cases, entries of Kind::Link occur just under Own and Table, the purposes for which a last
  // link can be kept.
  constexpr LinkWay kFollow = LinkWay::Follow;
  constexpr LinkWay kKeep = LinkWay::Keep;
  constexpr LinkWay kRefuse = LinkWay::Refuse;
  struct LinkCase {
    uid_t owner;
    // On the way, and at the last name, for a file that the player names, one of the program's own, read or written,
    // and a table.
    LinkWay onTheWay;
    LinkWay chosen;
    LinkWay own;
    LinkWay table;
    uid_t player = kPlayer;
  };
  // At the last name Own follows a link only if it is the player's, so the folder owner's link,
  // followed on the way, is kept there. Root is no exception: 0 follows its own link and keeps
  // that of kFolderOwner.
  const std::vector<LinkCase> cases{
      {kPlayer, kFollow, kFollow, kFollow, kKeep},
      {kFolderOwner, kFollow, kFollow, kKeep, kKeep},
      {kOther, kRefuse, kRefuse, kKeep, kKeep},
      // Root, in a folder of another user.
      {kFolderOwner, kFollow, kFollow, kKeep, kKeep, 0},
      {0, kFollow, kFollow, kFollow, kKeep, 0},
  };
  for (const LinkCase& test : cases) {
    SCOPED_TRACE("a link of " + std::to_string(test.owner) + " for " + std::to_string(test.player));
    const LinkFacts link{test.player, test.owner, kFolderOwner, false};
    // The same link again, differing in its place on the path alone, so a different answer can
    // come only from that.
    LinkFacts last = link;
    last.last = true;
    for (const Purpose purpose : {Purpose::Game, Purpose::Chosen, Purpose::Own, Purpose::Table}) {
      EXPECT_EQ(DecideLink(link, LastLinkFor(purpose)), test.onTheWay);
    }
    EXPECT_EQ(DecideLink(last, LastLinkFor(Purpose::Game)), test.chosen);
    EXPECT_EQ(DecideLink(last, LastLinkFor(Purpose::Chosen)), test.chosen);
    EXPECT_EQ(DecideLink(last, LastLinkFor(Purpose::Own)), test.own);
    EXPECT_EQ(DecideLink(last, LastLinkFor(Purpose::Table)), test.table);
  }
}

TEST(WhoseFile, WhatIsReadOfItsOwnAccordIsARegularFileAndInASharedFolderATrustedUsersWithNoSecondName) {
  struct ReadCase {
    const char* what;
    FolderFacts folder;
    EntryFacts entry;
    bool trusted;
    uid_t player = kPlayer;
  };
  // A hard link keeps the owner of the file whoever made it, so in a shared folder a file of
  // root's with two names may have been put there by somebody else. Hence false is expected for
  // these two there, but true for the player's own file with a second name.
  const EntryFacts rootsLinked{Kind::Regular, 0, 2};
  const EntryFacts folderOwnersLinked{Kind::Regular, kFolderOwner, 2};
  // In kMine, which is not shared, the owner does not matter and only the kind does; in a shared
  // folder the owner has to be the player, root or the folder's owner.
  const std::vector<ReadCase> cases{
      {"the player's, at home", kMine, kPlayers, true},
      {"another user's, in the player's folder", kMine, kTheirs, true},
      {"another user's, in /tmp", kTmp, kTheirs, false},
      {"another user's, in a 0777 folder", kOpen, kTheirs, false},
      {"the player's, in /tmp", kTmp, kPlayers, true},
      {"root's, in a sticky folder of the player's", kMyTmp, kRoots, true},
      {"the folder owner's, in /tmp", kTmp, kRoots, true},
      {"the folder owner's, in their sticky folder", kTheirTmp, kFolderOwners, true},
      {"the folder owner's, in their 0777 folder", kTheirOpen, kFolderOwners, true},
      {"root's, in another user's 0777 folder", kTheirOpen, kRoots, true},
      {"another user's, in a third user's sticky folder", kTheirTmp, kTheirs, false},
      {"missing", kMine, kMissing, false},
      {"a folder, in the player's folder", kMine, kFolder, false},
      {"a pipe, in the player's folder", kMine, kPipe, false},
      {"a link that was not followed, in the player's folder", kMine, kPlayersLink, false},
      {"root's, with a second name, in /tmp", kTmp, rootsLinked, false},
      {"root's, with a second name, in another user's 0777 folder", kTheirOpen, rootsLinked, false},
      {"the folder owner's, with a second name, in their sticky folder", kTheirTmp, folderOwnersLinked, false},
      {"the player's, with a second name, in /tmp", kTmp, kPlayersLinked, true},
      {"root's, with a second name, in /tmp, for root", kTmp, rootsLinked, true, 0},
      {"root's, with a second name, in the player's folder", kMine, rootsLinked, true},
  };
  for (const ReadCase& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(IsTrustedRead(test.player, test.folder, test.entry), test.trusted);
  }
}

TEST(WhoseFile, OnlyWhatACrashOfThePlayersLeftUnlockedIsRemoved) {
  struct LeftOverCase {
    const char* what;
    // In order: the player, the owner of the old file, the entry and the state of its lock. With
    // the lock left out, the answer expected is the same as for Free.
    LeftOverFacts facts;
    bool removed;
  };
  // Root may remove a file of kOther if the old file was kOther's too, but not if it was the
  // player's. A player who is not root removes no file of kOther, even where the old file was
  // kOther's. A lock that is Unknown keeps the file just as HeldElsewhere does.
  const std::vector<LeftOverCase> cases{
      {"the player's", {kPlayer, kPlayer, kPlayers}, true},
      {"the player's, whose lock was had", {kPlayer, kPlayer, kPlayers, Lock::Free}, true},
      {"the player's, locked by another copy", {kPlayer, kPlayer, kPlayers, Lock::HeldElsewhere}, false},
      {"the player's, whose lock cannot be told", {kPlayer, kPlayer, kPlayers, Lock::Unknown}, false},
      {"the player's, with a second name", {kPlayer, kPlayer, kPlayersLinked}, false},
      {"another user's", {kPlayer, kOther, kTheirs}, false},
      {"the old file's owner's, for root", {0, kOther, kTheirs}, true},
      {"another user's than the old file's, for root", {0, kPlayer, kTheirs}, false},
      {"a link of the player's", {kPlayer, kPlayer, kPlayersLink}, false},
      {"a pipe", {0, kOther, kPipe}, false},
  };
  for (const LeftOverCase& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(MayRemoveLeftOver(test.facts), test.removed);
  }
}

}  // namespace
}  // namespace kv2ed::test
