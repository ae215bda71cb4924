/*
 * Checks how files are read, saved and replaced on Linux, down to single system calls and the
 * rights of different users. Tests that need an exact moment run the write through Traced, in a
 * child stopped by ptrace at its system calls, where a callback in the parent kills it, swaps
 * files, counts calls or makes one fail. Tests of ownership need root, which prepares files for
 * several users and hands the write to a child that has become nobody. What a child changes in
 * memory is lost, so results come back as exit codes or are read from the files.
 */
#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/process.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Files = InFolder;

// Serves as user and as group id of the player where the tests run as root, so a file placed with
// this owner is the player's own.
constexpr uid_t kNobody = 65534;

// Exit codes of a child that could not start on its task.
constexpr int kNotTraceable = 3;
// Lies above 0 and 1, the two answers that the child of WrittenByPlayer gives. A child that could
// not become nobody is therefore reported as a failure of the test and is not mistaken for a write
// that was refused.
constexpr int kNotNobody = 2;

// With PTRACE_O_TRACESYSGOOD, a stop at a system call reports this signal; any other stop is a signal to pass on.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

// A folder lists its entries in no particular order, so they are sorted before tests compare them.
// Hidden names are included, which is how a forgotten new file is noticed, and they come first, as
// a dot sorts before the letters.
std::vector<std::string> NamesInFolder() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// Looks at the entry itself and not at what a link leads to. The result of the call is not
// checked: a name that does not exist leaves the structure zeroed, so its inode number is 0, and a
// test of removed files relies on that.
struct stat StatusOf(const char* name) {
  struct stat status {};
  ::lstat(name, &status);
  // Callers compare st_ino to tell a file that was written into, which keeps its number, from
  // another file that was put at its name.
  return status;
}

// Ended means that the callback had the child killed, Finished that the child came to its own end,
// and NotTraceable that the system refused tracing before the task began. Finished alone does not
// say that the task succeeded; Traced checks that with an expectation of its own.
enum class Outcome { Ended, Finished, NotTraceable };

// Runs `write` in a child process that stops at every entry to and exit from a system call. At each of those stops,
// counted from 1, `atStop` may look at the child, and ends it by returning true.
Outcome Traced(const std::function<void()>& write, const std::function<bool(pid_t, int)>& atStop) {
  // The task runs in a copy of the test's process. It sees the variables as they are now, but what
  // it assigns stays in the child, while `atStop` runs in the parent and may count and collect in
  // the test's own variables.
  const pid_t child = ::fork();
  if (child == 0) {
    // The child asks to be traced and then stops itself, so that the parent can set its options
    // before the task makes its first system call. Where tracing is forbidden it leaves with a
    // code of its own, which lets a test skip instead of fail.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) std::_Exit(kNotTraceable);
    ::raise(SIGSTOP);
    // No exception may leave the child, as it would unwind into the child's copy of the test
    // runner. Tasks use this to report: a std::logic_error thrown in one becomes an exit code that
    // the parent's expectation rejects. _Exit also keeps the child from flushing buffers and
    // running exit handlers that it has copied from the parent.
    try {
      write();
    } catch (...) {
      std::_Exit(EXIT_FAILURE);
    }
    std::_Exit(EXIT_SUCCESS);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // This has to be looked at before the expectation that the child has stopped, since a child that
  // may not be traced has already ended here.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotTraceable) return Outcome::NotTraceable;
  EXPECT_TRUE(WIFSTOPPED(status));
  // Options can be set only while the child is stopped, as it is now by its own signal.
  // PTRACE_O_EXITKILL makes the child end together with the test process, so that an aborted run
  // leaves no stopped child behind.
  EXPECT_EQ(::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD), 0);
  // Round 0 is the child's own SIGSTOP, about which the callback is not asked. Each later round
  // first shows the callback the stop that was just reached and then lets the child run on to the
  // next. The entry to a call and the exit from it are two stops with two numbers.
  for (int stops = 0;; ++stops) {
    if (stops > 0 && atStop(child, stops)) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      // The child has been killed and waited for, so no process is left over, and what it had done
      // to the files up to this stop can be examined at leisure.
      return Outcome::Ended;
    }
    // A signal that stops a traced child reaches it only if it is handed back on resuming.
    // SIGALRM, for one, must be passed on, or the time limit that a task sets itself would have no
    // effect. System call stops pass on nothing, nor does round 0, where handing back SIGSTOP
    // would stop the child again.
    const int signal = WIFSTOPPED(status) && WSTOPSIG(status) != kSystemCallStop && stops > 0 ? WSTOPSIG(status) : 0;
    EXPECT_EQ(::ptrace(PTRACE_SYSCALL, child, nullptr, signal), 0);
    ::waitpid(child, &status, 0);
    // The child has exited or was ended by a signal. Both give Finished, but without an exit code
    // of success the expectation fails the test that called.
    if (!WIFSTOPPED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
      return Outcome::Finished;
    }
  }
}

// A number beyond the last stop matches nothing, so the write runs to its end and the outcome is
// Finished. The crash test counts upwards until it sees that.
Outcome KillAtStop(int stop, const std::function<void()>& write) {
  return Traced(write, [&](pid_t /*child*/, int at) { return at == stop; });
}

// Not every architecture has a plain rename call, so its number is compared only where the headers
// define it. The other two exist wherever this is built.
bool IsRename(std::uint64_t number) {
#ifdef SYS_rename
  if (number == SYS_rename) return true;
#endif
  return number == SYS_renameat || number == SYS_renameat2;
}

// What `write` does to files, step by step: "written" to a file, that file "flushed", a file "renamed", another file,
// which can only be the folder, "flushed" too, or else the "file system flushed".
std::vector<std::string> StepsOf(const std::function<void()>& write) {
  // These variables live in the parent, where the callback runs. Where tracing is refused the
  // callback is not called at all, and the list comes back empty, which a caller can take as its
  // sign to skip.
  std::vector<std::string> steps;
  std::optional<std::uint64_t> written;
  const auto step = [&](const char* name) {
    // The same step several times in a row is noted once, so bytes that go out in several calls
    // still read as a single "written".
    if (steps.empty() || steps.back() != name) steps.emplace_back(name);
  };
  Traced(write, [&](pid_t child, int /*stop*/) {
    __ptrace_syscall_info call{};
    // Only entries are looked at: the arguments are given there, and the exit would count the same
    // call a second time.
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY) {
      return false;
    }
    const std::uint64_t number = call.entry.nr;
    const std::uint64_t descriptor = call.entry.args[0];
    if (number == SYS_write || number == SYS_pwrite64 || number == SYS_writev || number == SYS_pwritev) {
      written = descriptor;
      step("written");
    } else if (number == SYS_fsync || number == SYS_fdatasync) {
      // The descriptor of the last write tells the file's own flush from the folder's. Before the
      // first write `written` is empty and equals no descriptor, so a flush that came too early
      // would show up as one of the folder and spoil the expected order.
      step(descriptor == written ? "flushed" : "folder flushed");
    } else if (number == SYS_syncfs) {
      step("file system flushed");
    } else if (IsRename(number)) {
      step("renamed");
    }
    return false;
  });
  return steps;
}

// Lets the player into the test's folder.
void OpenToPlayer() {
  // A file can be reached only through folders that grant search permission, so the folder above
  // is opened as well. With 0755 the player may enter and list them but, where root owns them,
  // make nothing in them; tests make subfolders with the rights they need.
  for (const char* folder : {"..", "."}) ::chmod(folder, 0755);
}

// Makes the child process that runs a write the player's, who is nobody where the tests run as root.
void BecomePlayer() {
  // The group has to change first, because after setuid the process is no longer root and may not
  // change it any more. There is no way back either, so this belongs in a child process only.
  // Without root it does nothing, and the player is whoever runs the tests.
  if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(kNotNobody);
}

// Only a FileError counts as a refusal. Any other exception goes on to the caller, so an
// unexpected kind of failure is not taken for a write that was properly turned down.
bool Succeeds(const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// Whether `write` succeeds for a player who is not root: as root it runs in a child process as nobody.
bool WrittenByPlayer(const std::function<void()>& write) {
  const auto succeeds = [&] { return Succeeds(write); };
  // Without root there is no other user to become, and the write simply runs in this process.
  if (::geteuid() != 0) return succeeds();
  // The change of user cannot be undone, so it is made in a child that is thrown away, and only
  // the exit code tells the result. Variables that `write` changes there keep their old values
  // here.
  const pid_t child = ::fork();
  if (child == 0) {
    BecomePlayer();
    std::_Exit(succeeds() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < kNotNobody);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each round starts from the old bytes and kills the write one stop later than the round before,
// until a write gets to its end. After each kill the name must hold one of the two contents as a
// whole, with at most one more file in the folder.
TEST_F(Files, ACrashBetweenAnyTwoSystemCallsLeavesTheOldBytesOrTheNew) {
  std::string savedGame(711462, 'o');
  // Here the length stays the same and only four bytes differ. Their count is given because the
  // last one is zero, at which a plain C string would end.
  savedGame.replace(365964, 4, std::string("\xFF\xFF\xFF\x00", 4));
  struct Case {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::function<void(const std::string&)> write;
  };
  // The three cases keep the length, shorten a large file and shorten a small one, and they cover
  // both a commit of a held file and the replacement of a file by name.
  const std::vector<Case> cases{
      {"GAME.KV", std::string(711462, 'o'), savedGame, [](const std::string& bytes) { File("GAME.KV").Commit(bytes); }},
      {"OTHER.KV", std::string(800000, 'o'), std::string(711462, 'n'),
       [](const std::string& bytes) { ReplaceFile("OTHER.KV", bytes); }},
      {"REPORT.TXT", std::string(5000, 'o'), std::string(3000, 'n'),
       [](const std::string& bytes) { ReplaceFile("REPORT.TXT", bytes); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Far more stops than a write takes, and far fewer than would let the test run on without an end.
    constexpr int kMostStops = 1000;
    // Fewer would mean that the child was not traced at every system call.
    constexpr int kFewestStops = 20;
    int stop = 1;
    for (; stop < kMostStops; ++stop) {
      // Only the file itself is reset. A hidden file left by the previous kill stays, so each
      // later write also has to deal with the remains of a crash; if they piled up, the limit of
      // two names below would be passed.
      WriteFile(test.name, test.oldBytes);
      ::chmod(test.name, 0600);
      const Outcome outcome = KillAtStop(stop, [&] { test.write(test.newBytes); });
      if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
      if (outcome == Outcome::Finished) break;
      const std::string content = ContentOf(test.name);
      // The contents are compared outside the macro, so a failure prints the number of the stop
      // and not hundreds of thousands of bytes.
      ASSERT_TRUE(content == test.oldBytes || content == test.newBytes) << "killed at stop " << stop;
      const std::vector<std::string> names = NamesInFolder();
      ASSERT_LE(names.size(), 2) << "killed at stop " << stop;
      // The new file is never anybody's but the player's, not even for a moment.
      for (const std::string& name : names) ASSERT_EQ(StatusOf(name.c_str()).st_mode & 077, 0) << name;
    }
    // The loop ended with the first write that nothing killed. For a write that makes 60 stops
    // that is round 61, so `stop` is one more than the number of stops.
    EXPECT_GT(stop, kFewestStops);
    EXPECT_EQ(ContentOf(test.name), test.newBytes);
    EXPECT_THAT(NamesInFolder(), ElementsAre(test.name));

    // Also where the length stays, the old file is never written over.
    WriteFile(test.name, test.oldBytes);
    // The old file exists until the rename, so the new one cannot have been given its inode
    // number. A different number afterwards therefore proves that another file took the name.
    const ino_t old = StatusOf(test.name).st_ino;
    // Killing a process does not show what a power failure would leave, so the order of the calls
    // is checked by itself. The bytes must be on the disk before the name leads to them, and the
    // flush of the folder makes the new name last.
    EXPECT_THAT(StepsOf([&] { test.write(test.newBytes); }),
                ElementsAre("written", "flushed", "renamed", "folder flushed"));
    EXPECT_EQ(ContentOf(test.name), test.newBytes);
    EXPECT_NE(StatusOf(test.name).st_ino, old);
    std::filesystem::remove(test.name);
  }
}

[[maybe_unused]] constexpr const char* kFailuresOnX86Only =
    "A system call is made to fail through the registers of x86-64 only";

#ifdef __x86_64__
// The outcome comes from Traced, and `made` counts the calls that were made to fail. Both belong
// to the parent, so they hold even where the child ended badly.
struct Failure {
  Outcome outcome;
  int made;
};

// Runs `write` traced, and makes the first `most` system calls that `chosen` picks fail with `error`: each is skipped,
// and returns what the system returns for that error.
Failure FailCalls(const std::function<void()>& write,
                  const std::function<bool(pid_t, const __ptrace_syscall_info&)>& chosen, int error, int most) {
  int made = 0;
  bool failing = false;
  const Outcome outcome = Traced(write, [&](pid_t child, int /*stop*/) {
    __ptrace_syscall_info call{};
    ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
    // The child is stopped at each entry and exit in turn, so the first exit after a picked entry
    // belongs to that same call. The flag is cleared at once, or later calls would be given the
    // error as well.
    if (failing && call.op == PTRACE_SYSCALL_INFO_EXIT) {
      user_regs_struct registers{};
      ::ptrace(PTRACE_GETREGS, child, nullptr, &registers);
      // The system returns an error as its negated number, which the C library turns into -1 and
      // errno. With EIO, which is 5, the register gets -5.
      registers.rax = -error;
      ::ptrace(PTRACE_SETREGS, child, nullptr, &registers);
      failing = false;
    }
    // A call number of -1 names no system call, so the kernel carries out nothing: a failed open
    // makes no file and a failed flush flushes nothing. The error itself can be put in only at the
    // exit. The count is compared first, so `chosen` is not asked once enough calls have failed.
    if (made < most && call.op == PTRACE_SYSCALL_INFO_ENTRY && chosen(child, call)) {
      ::ptrace(PTRACE_POKEUSER, child, offsetof(user_regs_struct, orig_rax), -1);
      ++made;
      failing = true;
    }
    return false;
  });
  return {outcome, made};
}

// Only the first call that fits fails. When the program tries the same step again it goes through,
// as after a fault that has passed.
Failure FailOnce(const std::function<void()>& write,
                 const std::function<bool(pid_t, const __ptrace_syscall_info&)>& chosen, int error) {
  return FailCalls(write, chosen, error, 1);
}

#endif

// The text at `address` in the memory of `child`.
std::string TextIn(pid_t child, std::uint64_t address) {
  // Room for 4095 characters and an end: the array starts as zeros and its last byte is never read
  // into, so the text ends even if it is longer or the read comes back short. If nothing can be
  // read, the result is empty. The child must stand still meanwhile, as it does at a stop.
  std::array<char, 4096> text{};
  const UniqueDescriptor memory(::open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDONLY | O_CLOEXEC));
  ::pread(memory.Get(), text.data(), text.size() - 1, static_cast<off_t>(address));
  return text.data();
}

// Whether `run` returns true within a few seconds, in a child process that it cannot hang.
bool SoonTrue(const std::function<bool()>& run) {
  // Nothing handles the alarm, so it ends the child with a signal after 20 seconds. A run that
  // waits for ever thus gives false and does not hold up the tests.
  constexpr unsigned kSeconds = 20;
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(kSeconds);
    // An ordinary exit with success is the only way to true; a child ended by a signal counts as
    // false just like a run that returned false.
    std::_Exit(run() ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// No failure at all and a FileError with another code both give false. Exceptions of other kinds
// are not caught here.
bool FailsWith(int code, const std::function<void()>& write) {
  try {
    write();
  } catch (const FileError& error) {
    return error.osCode == code;
  }
  return false;
}

TEST_F(Files, AFolderThatCannotBeSyncedFailsTheSaveWhichCanBeMadeAgain) {
#ifndef __x86_64__
  GTEST_SKIP() << kFailuresOnX86Only;
#else
  WriteFile("GAME.KV", "old");
  // The flush of the folder comes after the rename, so when it fails the name already holds "new".
  // The save must still be reported as failed, and the same File must accept another commit
  // although a different file now stands at its name.
  const Failure failure = FailOnce(
      [] {
        File game("GAME.KV");
        try {
          game.Commit("new");
        } catch (const FileError&) {
          game.Commit("newer");
          return;
        }
        throw std::logic_error("The failed sync went unnoticed");
      },
      [](pid_t child, const __ptrace_syscall_info& call) {
        // The file and the folder are flushed with the same call. The link under /proc leads to
        // what the descriptor is open on, so asking whether that is a directory picks the folder's
        // flush alone.
        const std::string descriptor = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(call.entry.args[0]);
        return call.entry.nr == SYS_fsync && std::filesystem::is_directory(descriptor);
      },
      EIO);
  if (failure.outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_TRUE(failure.made);
  // The second commit has to win completely: its bytes are at the name, and nothing of the failed
  // attempt is left beside it.
  EXPECT_EQ(ContentOf("GAME.KV"), "newer");
  EXPECT_THAT(NamesInFolder(), ElementsAre("GAME.KV"));
#endif
}

TEST_F(Files, AFolderThatCannotBeHeldOnceMoreFailsTheWriteForThatReason) {
#ifndef __x86_64__
  GTEST_SKIP() << kFailuresOnX86Only;
#else
  const Failure failure = FailOnce(
      [] {
        try {
          ReplaceFile("REPORT.KVR", "new");
        } catch (const FileError& error) {
          // EMFILE is what the system gives when a process can open no more descriptors. The
          // caller must get this very code, so that the message gives the cause and not a later
          // consequence of it.
          if (error.osCode == EMFILE) return;
          throw std::logic_error("The failure gives another reason: " + std::string(error.what()));
        }
        throw std::logic_error("The failure went unnoticed");
      },
      [](pid_t /*child*/, const __ptrace_syscall_info& call) {
        // F_DUPFD_CLOEXEC makes a second descriptor for something that is already open. The second
        // argument of fcntl is the command, hence args[1]; other uses of fcntl are let through.
        return call.entry.nr == SYS_fcntl && call.entry.args[1] == F_DUPFD_CLOEXEC;
      },
      EMFILE);
  if (failure.outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_TRUE(failure.made);
  // The report did not exist before, so after the failure the folder has to be empty: neither the
  // report nor the file prepared for it may remain.
  EXPECT_THAT(NamesInFolder(), IsEmpty());
#endif
}

TEST_F(Files, AReplacedFileKeepsItsPermissionsItsOwnerAndTheLinksToIt) {
  // The write goes by way of two links: links/chain leads to ../soft, seen from the folder of that
  // link, and soft leads to game. A rename onto the name that was given would turn a link into a
  // file, so the name at the end of the chain is the one to be replaced.
  WriteFile("game", "old");
  std::filesystem::create_symlink("game", "soft");
  std::filesystem::create_directory("links");
  std::filesystem::create_symlink("../soft", "links/chain");
  ::chmod("game", 0640);
  const bool asRoot = ::geteuid() == 0;
  // Only root can give a file away, and only then is there an owner to be lost: a file newly made
  // by root would belong to root, and must be handed to nobody.
  if (asRoot) ::chown("game", kNobody, kNobody);

  ReplaceFile("links/chain", "new");
  EXPECT_EQ(ContentOf("game"), "new");
  EXPECT_TRUE(S_ISLNK(StatusOf("soft").st_mode));
  EXPECT_TRUE(S_ISLNK(StatusOf("links/chain").st_mode));
  EXPECT_EQ(StatusOf("game").st_mode & 07777, 0640);
  EXPECT_EQ(StatusOf("game").st_uid, asRoot ? kNobody : ::geteuid());
  EXPECT_THAT(NamesInFolder(), ElementsAre("game", "links", "soft"));

  // The first link leads to a name that does not exist, the second does so by way of a link to a
  // folder. Both must be refused, and no file may be made where they point.
  std::filesystem::create_symlink("nothing", "dangling");
  std::filesystem::create_directory("real");
  std::filesystem::create_symlink("real", "folder");
  std::filesystem::create_symlink("folder/NEW.KVR", "through");
  for (const char* name : {"dangling", "through"}) EXPECT_THROW(ReplaceFile(name, "new"), FileError) << name;
  EXPECT_FALSE(FileExists("nothing"));
  EXPECT_FALSE(FileExists("real/NEW.KVR"));
}

TEST_F(Files, AReadOnlyFileIsRefusedAndAFolderThatTakesNoNewFileIsWrittenInPlace) {
  OpenToPlayer();
  std::filesystem::create_directory("open");
  std::filesystem::create_directory("closed");
  WriteFile("open/readonly.kv", "old");
  WriteFile("open/game.kv", "old");
  WriteFile("closed/game.kv", "old");
  // The bound is 64 * 1048576 = 67108864 bytes. One file has exactly this size and may be written
  // in place; the other is a single byte longer and may not.
  constexpr std::uintmax_t kLargest = std::uintmax_t{64} << 20;
  constexpr std::uintmax_t kLarge = kLargest + 1;
  WriteFile("closed/largest.kv", "old");
  // Lengthening a file this way adds zeros without writing them, so large files cost the test
  // hardly any time.
  std::filesystem::resize_file("closed/largest.kv", kLargest);
  WriteFile("closed/large.kv", "old");
  std::filesystem::resize_file("closed/large.kv", kLarge);
  for (const char* name : {"open/game.kv", "closed/game.kv", "closed/largest.kv", "closed/large.kv"}) {
    ::chown(name, kNobody, kNobody);
  }
  ::chmod("open/readonly.kv", 0444);
  ::chmod("open", 0777);
  ::chmod("closed", 0555);

  // The folder would let the player put another file at this name, so a rename alone would
  // succeed. The refusal has to come from the mode of the file itself.
  EXPECT_FALSE(WrittenByPlayer([] { ReplaceFile("open/readonly.kv", "new"); }));
  EXPECT_FALSE(WrittenByPlayer([] {
    // The file becomes read-only only after it was opened. An open descriptor keeps the access it
    // was given, so the commit must look at the file once more to notice the change.
    File game("open/game.kv");
    ::chmod("open/game.kv", 0444);
    game.Commit("new");
  }));
  // A name that does not exist yet offers nothing to write into, and the folder takes no new
  // entry, so neither way is open.
  EXPECT_FALSE(WrittenByPlayer([] { ReplaceFile("closed/new.kv", "new"); }));
  EXPECT_TRUE(WrittenByPlayer([] { ReplaceFile("closed/game.kv", "longer and new"); }));
  EXPECT_TRUE(WrittenByPlayer([] { File("closed/game.kv").Commit("new"); }));
  // What would be put back is held meanwhile: a larger file is not written over, however large the new bytes.
  EXPECT_TRUE(WrittenByPlayer([] { ReplaceFile("closed/largest.kv", "new"); }));
  EXPECT_EQ(ContentOf("closed/largest.kv"), "new");
  EXPECT_FALSE(WrittenByPlayer([] { ReplaceFile("closed/large.kv", std::string(std::size_t{70} << 20, 'n')); }));
  EXPECT_EQ(std::filesystem::file_size("closed/large.kv"), kLarge);

  EXPECT_EQ(ContentOf("open/readonly.kv"), "old");
  EXPECT_EQ(ContentOf("open/game.kv"), "old");
  EXPECT_EQ(ContentOf("closed/game.kv"), "new");
  ::chmod("closed", 0755);
  // These are just the files that the test placed, so neither the refused writes nor the
  // successful ones have left a hidden file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("open"), {}), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("closed"), {}), 3);
}

// A folder that every user may write to, such as /tmp, that keeps them from renaming or removing each other's files.
constexpr mode_t kShared = 01777;
// Differs from root and from the player. Files are given to this number by chown, which needs no
// account of that id to exist.
constexpr uid_t kOtherUser = 4242;
// A folder that its group may write to without the sticky bit, where the group may rename or remove any entry.
constexpr mode_t kGroupFolder = 0777;

// Where the other user's and the player's files must be made by root.
#define SKIP_UNLESS_ROOT() \
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make the files of another user"

// The mode is set in a second step because creating the folder leaves it to the umask, which
// commonly takes the right to write from others, and does not set the sticky bit.
void MakeSharedFolder(const char* name) {
  std::filesystem::create_directory(name);
  ::chmod(name, kShared);
}

// The number serves as user and group alike. The mode is set last, since a change of owner can
// take the setuid and setgid bits away again.
void PlaceFile(const char* name, std::string_view bytes, uid_t owner, mode_t mode) {
  WriteFile(name, bytes);
  ::chown(name, owner, owner);
  ::chmod(name, mode);
}

// The link itself changes its owner; a plain chown would follow it and give away the file at its
// end. Unless a group is given, the number of the owner is used for the group too.
void PlaceLink(const char* name, const char* target, uid_t owner, std::optional<gid_t> group = {}) {
  ::symlink(target, name);
  ::lchown(name, owner, group.value_or(owner));
}

// A folder of a test of who may do what, which root makes.
struct TestFolder {
  // The name is relative to the folder of the test, and tests build the paths of their files from
  // it. Mode, owner and group are also read back later to work out what the player should be
  // allowed to do.
  const char* name;
  mode_t mode;
  uid_t owner;
  gid_t group;

  // In a folder with this bit an entry may be renamed or removed only by its own owner, by the
  // owner of the folder or by root. Without it, whoever may write to the folder may do so with
  // each entry.
  bool Sticky() const { return (mode & S_ISVTX) != 0; }
  // True where the group or others may write, so that users besides the folder's owner can put
  // entries there. For the modes used here, 0755 is not shared, while 02775 and 0777 are.
  bool Shared() const { return (mode & (S_IWGRP | S_IWOTH)) != 0; }

  void Make() const {
    std::filesystem::create_directory(name);
    ::chown(name, owner, group);
    ::chmod(name, mode);
  }
};

// Each extended attribute, access lists among them, as "name=value".
Texts AttributesOf(const char* name) {
  std::array<char, 4096> names{};
  const ssize_t size = ::llistxattr(name, names.data(), names.size());
  Texts attributes;
  // The names stand one after another, each ended by a zero byte, so the next one starts at the
  // length plus one. If the list cannot be read, the size is -1 and the loop does not run.
  for (ssize_t start = 0; start < size; start += std::strlen(names.data() + start) + 1) {
    std::array<char, 4096> value{};
    const ssize_t length = ::lgetxattr(name, names.data() + start, value.data(), value.size());
    // The length is -1 for a value that cannot be read, which counts as empty here. The entries
    // are sorted afterwards, as the system promises no order for them.
    attributes.push_back(std::string(names.data() + start) + "=" +
                         std::string(value.data(), std::max<ssize_t>(length, 0)));
  }
  std::ranges::sort(attributes);
  return attributes;
}

// A failure of `write` must name `name`; any other makes the player's process end abnormally.
std::function<void()> FailingAs(const char* name, std::function<void()> write) {
  // The right kind of failure is thrown again after its path was checked, so that Succeeds still
  // sees a refused write.
  return [name, write = std::move(write)] {
    try {
      write();
    } catch (const FileError& error) {
      if (error.path != name) throw std::logic_error("The failure names " + error.path.string());
      throw;
    }
  };
}

// A write of a file that the player keeps, which `exists` beforehand or not.
struct KeptWrite {
  std::string name;
  bool exists;
  std::function<void()> write;
};

// Save, Save As over a file, and a new report, in `folder`.
std::vector<KeptWrite> SavesIn(const std::string& folder) {
  // The folder is put directly before the name, so it has to end in a slash, or be empty for the
  // working folder. The functions hold copies of the names and may be called after this has
  // returned.
  const std::string game = folder + "GAME.KV";
  const std::string other = folder + "OTHER.KV";
  const std::string report = folder + "REPORT.KVR";
  return {{game, true, [=] { File(game).Commit("new"); }},
          {other, true, [=] { ReplaceFile(other, "new"); }},
          {report, false, [=] { ReplaceFile(report, "new"); }}};
}

TEST_F(Files, WhatStandsAtANameIsLookedAtAlongTheWalkThatFollowsOnlyTrustedLinks) {
  SKIP_UNLESS_ROOT();
  MakeSharedFolder("shared");
  std::filesystem::create_directory("folder");
  WriteFile("folder/GAME.KV", "game");
  ::mkfifo("shared/pipe", 0600);
  // The test itself looks as root, so here root is the player, and a link that belongs to user 0
  // is one of the player's own.
  PlaceLink("shared/mine", "../folder/GAME.KV", 0);
  PlaceLink("shared/dangling", "../folder/none", 0);
  PlaceLink("shared/theirs", "../folder/GAME.KV", kOtherUser);
  PlaceLink("shared/their-folder", "../folder", kOtherUser);
  struct Case {
    const char* path;
    // True also where the walk stops at another user's link, even one in the middle of the path,
    // so that the name is not taken for a free one. It is false where the end of a followed link
    // does not exist, or where a file stands in place of a folder.
    bool exists;
    // Only a regular file that can be reached has a size. A pipe and a folder exist but have none,
    // so a caller that asks for the size learns at the same time that it can read there.
    std::optional<std::uintmax_t> size;
  };
  // Another user's link stands at its name, but leads nowhere.
  const std::vector<Case> cases{
      {"folder/GAME.KV", true, 4},
      {"shared/mine", true, 4},
      {"shared/dangling", false, {}},
      {"shared/theirs", true, {}},
      {"shared/their-folder/GAME.KV", true, {}},
      {"shared/pipe", true, {}},
      {".", true, {}},
      {"folder", true, {}},
      {"shared/none", false, {}},
      {"folder/GAME.KV/none", false, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(FileExists(test.path), test.exists);
    EXPECT_EQ(RegularFileSize(test.path), test.size);
  }
}

TEST_F(Files, WhatOthersPutBesideAFileIsLeftAloneAndTheFileStillReplaced) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  MakeSharedFolder("shared");
  std::filesystem::create_directory("private");
  PlaceFile("private/secret", "secret", kNobody, 0600);
  // The umask can be read only by setting another, so it is put back at once. It decides the mode
  // of a new file: with 022, 0666 becomes 0644.
  const mode_t umask = ::umask(0);
  ::umask(umask);

  struct Planted {
    const char* what;
    std::function<void(const char*)> plant;
  };
  const std::vector<Planted> plants{
      {"a link to the player's file", [](const char* name) { ::symlink("../private/secret", name); }},
      {"a folder", [](const char* name) { ::mkdir(name, 0777); }},
      {"a pipe", [](const char* name) { ::mkfifo(name, 0666); }},
      {"a file that the player may not open", [](const char* name) { PlaceFile(name, "theirs", 0, 0600); }},
      {"a file that the player may not remove", [](const char* name) { PlaceFile(name, "theirs", 0, 0666); }},
  };
  // To the player's three writes come two of the program's own files, one that exists and one that
  // does not, so that both kinds have to get past the same obstacles.
  std::vector<KeptWrite> writes = SavesIn("shared/");
  writes.push_back({"shared/KV2ED.NV2", true, [] { ReplaceOwnFile("shared/KV2ED.NV2", "new"); }});
  writes.push_back({"shared/NV2ERROR.LOG", false, [] { ReplaceOwnFile("shared/NV2ERROR.LOG", "new"); }});
  for (const KeptWrite& write : writes) {
    // For shared/GAME.KV this gives shared/.GAME.KV.kv2ed-new, the name without digits that can be
    // foreseen from the file's own. The planted entry stands there, and the names in `taken` are
    // formed from it.
    const std::string besideIt = "shared/." + std::filesystem::path(write.name).filename().string() + ".kv2ed-new";
    // Every other name that could be guessed, and some in the form of those that cannot.
    std::vector<std::string> taken;
    for (int number = 1; number <= 9; ++number) taken.push_back(besideIt + std::to_string(number));
    for (const char* digits : {".0000000000000000", ".0123456789abcdef", ".ffffffffffffffff"}) {
      taken.push_back(besideIt + digits);
    }
    for (const Planted& planted : plants) {
      SCOPED_TRACE(std::string(write.name) + ", " + planted.what);
      if (write.exists) PlaceFile(write.name.c_str(), "old", kNobody, 0600);
      planted.plant(besideIt.c_str());
      ::lchown(besideIt.c_str(), kOtherUser, kOtherUser);
      for (const std::string& name : taken) PlaceFile(name.c_str(), "theirs", kOtherUser, 0600);
      const struct stat before = StatusOf(write.name.c_str());
      const struct stat plantedBefore = StatusOf(besideIt.c_str());

      EXPECT_TRUE(WrittenByPlayer(write.write));
      EXPECT_EQ(ContentOf(write.name), "new");
      const struct stat after = StatusOf(write.name.c_str());
      if (write.exists) {
        // A write into the old file would keep its inode number. The folder lets the player make
        // new files, so the obstacles must not drive the write to that.
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
      }
      // An existing file keeps its 0600, while a new one gets what the umask leaves of 0666.
      EXPECT_EQ(after.st_mode & 07777, write.exists ? 0600 : 0666 & ~umask);
      EXPECT_EQ(StatusOf(besideIt.c_str()).st_ino, plantedBefore.st_ino);
      EXPECT_EQ(StatusOf(besideIt.c_str()).st_mode, plantedBefore.st_mode);
      for (const std::string& name : taken) EXPECT_EQ(ContentOf(name), "theirs") << name;
      EXPECT_EQ(ContentOf("private/secret"), "secret");
      // The file that was written, the planted entry and the 12 taken names make 14. One more
      // would be a new file left behind, one less an entry of somebody else's that was removed.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 2 + std::ssize(taken));
      std::filesystem::remove(write.name);
      std::filesystem::remove(besideIt);
      for (const std::string& name : taken) std::filesystem::remove(name);
    }
  }
}

TEST_F(Files, OnlyTheLinksOfThePlayerAndOfTheFoldersOwnerAreFollowed) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  MakeSharedFolder("shared");
  std::filesystem::create_directory("private");

  // The player names the game and a report; the program's own file is written of its own accord, so only a link
  // that the player made is followed there.
  struct Write {
    const char* name;
    std::function<void()> write;
    bool chosenByThePlayer;
  };
  const std::vector<Write> writes{
      {"shared/GAME.KV", [] { File("shared/GAME.KV").Commit("new"); }, true},
      {"shared/REPORT.KVR", [] { ReplaceFile("shared/REPORT.KVR", "new"); }, true},
      {"shared/KV2ED.NV2", [] { ReplaceOwnFile("shared/KV2ED.NV2", "new"); }, false},
  };
  struct Owner {
    uid_t user;
    gid_t group;  // the folder's is 0
  };
  // The second owner is a stranger who shares the folder's group, and the last owns the folder but
  // has another group. Together they show that the user who made a link decides, and the group
  // does not.
  const std::vector<Owner> owners{{kOtherUser, kOtherUser}, {kOtherUser, 0}, {kNobody, kNobody}, {0, kOtherUser}};
  for (const Write& write : writes) {
    for (const Owner owner : owners) {
      SCOPED_TRACE(std::string(write.name) + ", a link of " + std::to_string(owner.user) + ":" +
                   std::to_string(owner.group));
      PlaceFile("private/secret", "secret", kNobody, 0600);
      PlaceLink(write.name, "../private/secret", owner.user, owner.group);
      // The player's links are followed for each of the files. A link of root, who owns the
      // folder, is followed for GAME.KV and the report, but not for KV2ED.NV2. A link of user 4242
      // is followed nowhere.
      const bool followed = owner.user == kNobody || (owner.user == 0 && write.chosenByThePlayer);

      // A refusal must name the path that the player knows, the one of the link, and not a hidden
      // file or the file at the link's end.
      EXPECT_EQ(WrittenByPlayer(FailingAs(write.name, write.write)), followed);
      EXPECT_EQ(ContentOf("private/secret"), followed ? "new" : "secret");
      // Whether it was followed or refused, the link must remain a link. Together with the single
      // entry in the folder this shows that nothing was put in its place or beside it.
      EXPECT_TRUE(S_ISLNK(StatusOf(write.name).st_mode));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 1);
      std::filesystem::remove(write.name);
    }
  }
}

// Whether the call opens an existing entry that is no folder, with the access `mode`.
bool OpensAFile(const __ptrace_syscall_info& call, std::uint64_t mode) {
  // The flags are the third argument of openat. With O_CREAT, O_PATH and O_DIRECTORY kept in the
  // comparison, calls that make a file, only look at an entry or open a folder do not match, and
  // what is left are plain opens with the access asked for.
  const std::uint64_t flags = call.entry.args[2];
  return call.entry.nr == SYS_openat && (flags & (O_ACCMODE | O_CREAT | O_PATH | O_DIRECTORY)) == mode;
}

// `write` as the player, whom root makes nobody; it may fail, but must not end the process otherwise.
std::function<void()> TriedByPlayer(std::function<void()> write) {
  return [write = std::move(write)] {
    // The change of user takes place in the traced child, as part of its task, so the parent
    // remains root and can swap entries that the player could not.
    BecomePlayer();
    try {
      write();
    } catch (const FileError&) {
      // One of the outcomes that the test allows.
    }
  };
}

TEST_F(Files, ANameThatAnotherUserSwapsAfterItWasLookedAtIsNotUsed) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  const auto opensToRead = [](const __ptrace_syscall_info& call) { return OpensAFile(call, O_RDONLY); };
  const auto readsLink = [](const __ptrace_syscall_info& call) { return call.entry.nr == SYS_readlinkat; };
  // The exchange is a single step, so neither name is missing for a moment, and doing it a second
  // time brings back the first state.
  const auto exchange = [](const char* name) {
    return [name] { return ::renameat2(AT_FDCWD, name, AT_FDCWD, "group/theirs", RENAME_EXCHANGE) == 0; };
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<bool(const __ptrace_syscall_info&)> swapAt;
    std::function<bool()> swap;
    bool swappedBack;  // once the call is done, so that each such call sees the stranger's entry, and only it
    std::function<void()> write;
  };
  const std::vector<Case> cases{
      {"the player's link to a folder, exchanged when its target is read",
       [] {
         PlaceLink("group/out", "../private", kNobody);
         PlaceLink("group/theirs", "../strangers", kOtherUser);
       },
       readsLink, exchange("group/out"), true, [] { ReplaceFile("group/out/R15.KVR", "new"); }},
      {"the player's link to a file, exchanged when its target is read",
       [] {
         PlaceFile("public/NOTES.KVR", "old", kNobody, 0600);
         PlaceLink("group/NOTES.KVR", "../public/NOTES.KVR", kNobody);
         PlaceLink("group/theirs", "../private/secret", kOtherUser);
       },
       readsLink, exchange("group/NOTES.KVR"), true, [] { ReplaceFile("group/NOTES.KVR", "new"); }},
      {"the player's table, replaced by a link when it is looked at",
       [] {
         PlaceFile("group/CONSTRU1.NTX", "old", kNobody, 0600);
         PlaceLink("group/theirs", "../private/secret", kOtherUser);
       },
       opensToRead, [] { return ::rename("group/theirs", "group/CONSTRU1.NTX") == 0; }, false,
       [] { File("group/CONSTRU1.NTX", File::NewTable{}).Write("new"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    for (const char* folder : {"group", "private", "public", "strangers"}) std::filesystem::create_directory(folder);
    ::chmod("group", kGroupFolder);
    ::chmod("strangers", 0777);
    // The secret is the player's own file, so the rights of the player would allow the write. Only
    // a check of whose link leads there can keep the new bytes out.
    PlaceFile("private/secret", "secret", kNobody, 0600);
    for (const char* folder : {"private", "public"}) ::chown(folder, kNobody, kNobody);
    ::chmod("private", 0700);
    test.prepare();

    bool swapped = false;
    bool swapBack = false;
    const Outcome outcome = Traced(TriedByPlayer(test.write), [&](pid_t child, int /*stop*/) {
      __ptrace_syscall_info call{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
      // The swap is undone when the call that saw the stranger's entry returns. The flag is
      // cleared as it is read, so later exits change nothing until another call has been swapped.
      if (call.op == PTRACE_SYSCALL_INFO_EXIT && std::exchange(swapBack, false)) test.swap();
      // The child is held at the entry of the call: what it looked at before is past, and the call
      // will meet the other entry. A swap that is not undone is made once only, since its source
      // is gone afterwards.
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY && test.swapAt(call) && (test.swappedBack || !swapped)) {
        swapped = test.swap();
        swapBack = test.swappedBack;
      }
      return false;
    });
    if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
    // Without this the test would pass even if the program no longer made the call at which the
    // swap is due, and nothing had been tried.
    EXPECT_TRUE(swapped);
    EXPECT_EQ(ContentOf("private/secret"), "secret");
    // Where the player's link led, the write may have succeeded or failed; it never went through the stranger's.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("strangers"), {}), 0);
    for (const char* folder : {"group", "private", "public", "strangers"}) std::filesystem::remove_all(folder);
  }
}

TEST_F(Files, AFileOfAnotherUserPutAtTheNameOfTheProgramsOwnFileAfterItWasLookedAtIsNotWritten) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  std::filesystem::create_directory("group");
  ::chmod("group", kGroupFolder);
  struct Write {
    const char* name;
    std::function<void()> write;
  };
  const std::vector<Write> writes{
      {"group/CONSTRU1.NTX", [] { File("group/CONSTRU1.NTX", File::NewTable{}).Write("new"); }},
      {"group/KV2ED.NV2", [] { ReplaceOwnFile("group/KV2ED.NV2", "new"); }},
  };
  for (const Write& test : writes) {
    const char* name = test.name;
    SCOPED_TRACE(name);
    PlaceFile(name, "old", kNobody, 0600);
    // Its mode lets everybody write to it, so the system would not stop the player. The program
    // has to find out for itself that the opened file is not the one it looked at.
    PlaceFile("group/theirs", "theirs", kOtherUser, 0666);
    bool swapped = false;
    const Outcome outcome = Traced(TriedByPlayer(test.write), [&](pid_t child, int /*stop*/) {
      __ptrace_syscall_info call{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
      // A table looks at an earlier one of the player's only to read it.
      if (!swapped && call.op == PTRACE_SYSCALL_INFO_ENTRY &&
          (OpensAFile(call, O_RDWR) || OpensAFile(call, O_RDONLY))) {
        // The rename puts the stranger's file over the player's in one step, just as the child is
        // about to open the name. It happens once, because there is no second file to move.
        swapped = ::rename("group/theirs", name) == 0;
      }
      return false;
    });
    if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
    EXPECT_TRUE(swapped);
    // Its bytes and its owner together show that the stranger's file still stands there, neither
    // written into nor replaced by a new one.
    EXPECT_EQ(ContentOf(name), "theirs");
    EXPECT_EQ(StatusOf(name).st_uid, kOtherUser);
    std::filesystem::remove(name);
  }
}

TEST_F(Files, TheProgramsOwnFilesAreNeverAnotherUsersATableTakesTheirNameAndANamedFileIsRefusedInAStickyFolder) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  std::filesystem::create_directory("elsewhere");
  const std::vector<TestFolder> folders{
      {"sticky", kShared, 0, 0},
      {"groupsticky", 01770, 0, kNobody},
      {"open", 0777, 0, 0},
      {"group", 02775, 0, kNobody},
  };
  // Hides the Outcome of Traced inside this test. LeftAlone is a refused write, WrittenInto means
  // new bytes in the same file, and ReplacedByThePlayers another file at the name. Written leaves
  // open which of the two ways was taken, since the file was the player's before and is so
  // afterwards.
  enum class Outcome { LeftAlone, WrittenInto, ReplacedByThePlayers, Written };
  constexpr Outcome kLeft = Outcome::LeftAlone;
  constexpr Outcome kInto = Outcome::WrittenInto;
  constexpr Outcome kReplaced = Outcome::ReplacedByThePlayers;
  constexpr Outcome kWritten = Outcome::Written;
  struct Owner {
    const char* what;
    uid_t user;
    std::optional<gid_t> group;  // the folder's, where none is given
    // The file then has a name in `elsewhere` too. Bytes written into it would appear under that
    // name as well, so where such a file may be replaced it must be by a new one.
    bool secondName;
    // In a sticky folder and in one without the sticky bit.
    std::pair<Outcome, Outcome> table;
    std::pair<Outcome, Outcome> own;
    std::pair<Outcome, Outcome> named;
  };
  // clang-format off
  const std::vector<Owner> owners{
      {"another user's", kOtherUser, kOtherUser, false, {kLeft, kReplaced}, {kLeft, kLeft}, {kLeft, kInto}},
      {"another user's, of the folder's group", kOtherUser, {}, false, {kLeft, kReplaced}, {kLeft, kLeft}, {kLeft, kInto}},
      {"the folder owner's, of another group", 0, kOtherUser, false, {kLeft, kReplaced}, {kLeft, kLeft}, {kInto, kInto}},
      {"the folder owner's, with a second name", 0, {}, true, {kLeft, kReplaced}, {kLeft, kLeft}, {kLeft, kLeft}},
      {"the player's", kNobody, kNobody, false, {kReplaced, kReplaced}, {kWritten, kWritten}, {kWritten, kWritten}},
      {"the player's, with a second name", kNobody, kNobody, true, {kReplaced, kReplaced}, {kReplaced, kReplaced},
       {kReplaced, kReplaced}},
  };
  // clang-format on
  enum class Kind { Table, Own, Named };
  struct Write {
    const char* name;
    Kind kind;
    std::function<void(const std::string&)> write;
  };
  const auto table = [](const std::string& name) { File(name, File::NewTable{}).Write("new"); };
  const auto own = [](const std::string& name) { ReplaceOwnFile(name, "new"); };
  const auto named = [](const std::string& name) { ReplaceFile(name, "new"); };
  const std::vector<Write> writes{
      {"CONSTRUC.DBF", Kind::Table, table}, {"TECHNO01.NTX", Kind::Table, table}, {"KV2ED.NV2", Kind::Own, own},
      {"NV2ERROR.LOG", Kind::Own, own},     {"REPORT.KVR", Kind::Named, named},   {"SAVED.KV", Kind::Named, named},
  };
  for (const TestFolder& folder : folders) {
    folder.Make();
    for (const Owner& owner : owners) {
      for (const Write& write : writes) {
        const std::string name = std::string(folder.name) + "/" + write.name;
        SCOPED_TRACE(name + ", " + owner.what);
        const std::pair<Outcome, Outcome> outcomes = write.kind == Kind::Table ? owner.table
                                                     : write.kind == Kind::Own ? owner.own
                                                                               : owner.named;
        // For a table at the name of another user's file the pair is {kLeft, kReplaced}: in
        // `sticky` the player may not move anything onto that name, and in `open` a new file takes
        // it.
        const Outcome expected = folder.Sticky() ? outcomes.first : outcomes.second;
        const gid_t group = owner.group.value_or(folder.group);
        // The file is made elsewhere and then linked to its name in the folder. Removing the first
        // name again leaves an ordinary file with one name, so both kinds are set up in the same
        // way.
        PlaceFile("elsewhere/theirs", "theirs", owner.user, 0666);
        ::chown("elsewhere/theirs", owner.user, group);
        ::link("elsewhere/theirs", name.c_str());
        if (!owner.secondName) std::filesystem::remove("elsewhere/theirs");
        // The open descriptor keeps the first file within reach even when its name has gone to
        // another. Read at the end, it tells whether the new bytes were written into that file or
        // only appear at its name.
        const int theirs = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        const struct stat before = StatusOf(name.c_str());

        EXPECT_EQ(WrittenByPlayer(FailingAs(name.c_str(), [&] { write.write(name); })), expected != Outcome::LeftAlone);
        const struct stat after = StatusOf(name.c_str());
        std::array<char, 6> held{};
        ::pread(theirs, held.data(), held.size(), 0);
        ::close(theirs);
        EXPECT_EQ(ContentOf(name), expected == Outcome::LeftAlone ? "theirs" : "new");
        if (expected != Outcome::Written) {
          // The first three bytes are enough: an untouched file gives "the", the beginning of
          // "theirs", and one that was written into gives "new".
          EXPECT_EQ(std::string(held.data(), 3) == "new", expected == Outcome::WrittenInto) << "their file";
          EXPECT_EQ(after.st_ino == before.st_ino, expected != Outcome::ReplacedByThePlayers);
          EXPECT_EQ(after.st_uid, expected == Outcome::ReplacedByThePlayers ? kNobody : owner.user);
        }
        if (owner.secondName) {
          EXPECT_EQ(ContentOf("elsewhere/theirs"), "theirs");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.name), {}), 1);
        std::filesystem::remove(name);
        std::filesystem::remove("elsewhere/theirs");
      }
    }
  }

  // The game that the player chose is written wherever it is, whoever owns it and whatever names it has.
  PlaceFile("sticky/GAME.KV", "theirs", kOtherUser, 0666);
  ::link("sticky/GAME.KV", "elsewhere/GAME.KV");
  // A file of another user with a second name would be refused to ReplaceFile in this folder. The
  // same inode afterwards shows that the game was written into, so it keeps its owner and both its
  // names.
  const ino_t game = StatusOf("sticky/GAME.KV").st_ino;
  EXPECT_TRUE(WrittenByPlayer([] { File("sticky/GAME.KV").Commit("new"); }));
  EXPECT_EQ(ContentOf("sticky/GAME.KV"), "new");
  EXPECT_EQ(StatusOf("sticky/GAME.KV").st_ino, game);
}

// Version 2; the owner, user 4242 and the mask may read and write, the owning group may read, others nothing.
const std::string kAccessList{
    "\x02\x00\x00\x00"
    "\x01\x00\x06\x00\xFF\xFF\xFF\xFF"
    "\x02\x00\x06\x00\x92\x10\x00\x00"
    "\x04\x00\x04\x00\xFF\xFF\xFF\xFF"
    "\x10\x00\x06\x00\xFF\xFF\xFF\xFF"
    "\x20\x00\x00\x00\xFF\xFF\xFF\xFF",
    44};

TEST_F(Files, AReplacedFileKeepsWhoMayDoWhatWithItOrIsWrittenInPlace) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  MakeSharedFolder("shared");
  std::filesystem::create_directory("group");
  ::chmod("group", kGroupFolder);
  std::filesystem::create_directory("inheriting");
  ::chmod("inheriting", kGroupFolder);
  // The player may write into the game, but make no new file beside it.
  std::filesystem::create_directory("closed");
  ::chmod("closed", 0555);
  struct Case {
    const char* what;
    const char* folder;
    uid_t owner;
    gid_t group;
    mode_t mode;
    // Called after the owner and the mode were set. The order matters for the access list, whose
    // mask a later chmod would change.
    std::function<void(const char*)> more;
    // Whether a new file must have taken the name, which shows in another inode number. False
    // means written in place, because the player could not give a new file all that the old one
    // has, or could not make one.
    bool replaced;
  };
  const auto none = [](const char* /*name*/) {};
  const std::vector<Case> cases{
      {"setuid", "shared", kNobody, kNobody, 04700, none, true},
      {"setgid", "shared", kNobody, kNobody, 02660, none, true},
      {"an access list", "shared", kNobody, kNobody, 0640,
       [&](const char* name) {
         ::setxattr(name, "system.posix_acl_access", kAccessList.data(), kAccessList.size(), 0);
       },
       true},
      {"an attribute", "shared", kNobody, kNobody, 0600,
       [](const char* name) { ::setxattr(name, "user.origin", "kept", 4, 0); }, true},
      // The player may not give it to a new file, so the game keeps it where it is.
      {"an attribute that only root may give", "shared", kNobody, kNobody, 0600,
       [](const char* name) { ::setxattr(name, "security.kv2ed", "kept", 4, 0); }, false},
      // A write takes these bits away from a file that it writes into, unless its owner gives them back.
      {"setuid, written in place", "closed", kNobody, kNobody, 04700, none, false},
      {"setgid, written in place", "closed", kNobody, kNobody, 02770, none, false},
      {"an owner that the player cannot give", "shared", 0, 0, 0666, none, false},
      {"a group that the player cannot give", "shared", kNobody, kOtherUser, 0660, none, false},
      {"an owner that the player cannot give, where the player may rename it", "group", 0, 0, 0666, none, false},
      // Given once the file is there, so that only the new file gets it.
      {"no access list, in a folder that hands one to its new files", "inheriting", kNobody, kNobody, 0600,
       [&](const char* /*name*/) {
         ::setxattr("inheriting", "system.posix_acl_default", kAccessList.data(), kAccessList.size(), 0);
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string game = std::string(test.folder) + "/GAME.KV";
    WriteFile(game, "old");
    ::chown(game.c_str(), test.owner, test.group);
    ::chmod(game.c_str(), test.mode);
    test.more(game.c_str());
    // The state just before the save is the measure for all that follows, so the bits and
    // attributes count as they really are on the file and not as they were asked for.
    const struct stat before = StatusOf(game.c_str());
    const Texts attributes = AttributesOf(game.c_str());

    EXPECT_TRUE(WrittenByPlayer([&] { File(game).Commit("new"); }));
    const struct stat after = StatusOf(game.c_str());
    EXPECT_EQ(ContentOf(game), "new");
    EXPECT_EQ(after.st_ino != before.st_ino, test.replaced);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Holds in both directions: nothing that the old file had may be lost, and nothing may be
    // added, such as the list that the folder hands to its new files.
    EXPECT_EQ(AttributesOf(game.c_str()), attributes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test.folder), {}), 1);
    std::filesystem::remove(game);
  }
}

TEST_F(Files, ANewFileGetsTheModeThatItsFolderGivesAlsoWhereThePlayerMayNotReadIt) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  // Version 2; the owner and the owning group may read and write, the mask as given, others may read. The mask
  // stands for the owning group.
  const auto inherited = [](char mask) {
    return std::string{
               "\x02\x00\x00\x00"
               "\x01\x00\x06\x00\xFF\xFF\xFF\xFF"
               "\x04\x00\x06\x00\xFF\xFF\xFF\xFF",
               20} +
           std::string{"\x10\x00", 2} + mask + std::string{"\x00\xFF\xFF\xFF\xFF", 5} +
           std::string{"\x20\x00\x04\x00\xFF\xFF\xFF\xFF", 8};
  };
  // A folder with a default access list takes the place of the umask. With 077 set here, a mode
  // that was worked out from the umask would be 0600, while the list gives 0664 for a mask of 6
  // and 0644 for a mask of 4.
  const mode_t umask = ::umask(077);
  for (const auto& [mask, expected] : {std::pair{'\x06', 0664}, std::pair{'\x04', 0644}}) {
    // With 0733 the player may make files in the folder but not open it for reading, so the right
    // mode must come about without a look into the folder.
    for (const auto& [folder, mode] : {std::pair{"readable", 0777}, std::pair{"unreadable", 0733}}) {
      SCOPED_TRACE(std::string(folder) + ", a mask of " + std::to_string(mask));
      std::filesystem::create_directory(folder);
      ::chmod(folder, mode);
      const std::string list = inherited(mask);
      ::setxattr(folder, "system.posix_acl_default", list.data(), list.size(), 0);
      const std::string report = std::string(folder) + "/REPORT.KVR";
      EXPECT_TRUE(WrittenByPlayer([&] { ReplaceFile(report, "new"); }));
      EXPECT_EQ(ContentOf(report), "new");
      EXPECT_EQ(StatusOf(report.c_str()).st_mode & 07777, expected);
      std::filesystem::remove_all(folder);
    }
  }
  ::umask(umask);
}

TEST_F(Files, OnlyWhatACrashLeftBesideAFileIsRemoved) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  std::filesystem::create_directory("group");
  ::chmod("group", kGroupFolder);
  // The descriptor that holds the lock of the supposed other copy, or -1 in rounds without one. It
  // has to stay open during the save, since closing it gives the lock up.
  int lock = -1;
  struct Left {
    const char* what;
    std::function<void(const char*)> leave;
    bool removed;
  };
  const std::vector<Left> lefts{
      {"the player's file", [](const char* name) { PlaceFile(name, "left", kNobody, 0600); }, true},
      {"another user's file", [](const char* name) { PlaceFile(name, "theirs", kOtherUser, 0644); }, false},
      {"the player's file with a second name",
       [](const char* name) {
         PlaceFile(name, "linked", kNobody, 0600);
         ::link(name, "group/second");
       },
       false},
      {"the player's pipe",
       [](const char* name) {
         ::mkfifo(name, 0600);
         ::lchown(name, kNobody, kNobody);
       },
       false},
      {"the player's file that another copy of the program writes",
       [&](const char* name) {
         PlaceFile(name, "written", kNobody, 0600);
         // The lock belongs to this one opening of the file. The save opens the file again for
         // itself and finds it locked, although its process is forked from this one.
         lock = ::open(name, O_RDONLY | O_CLOEXEC);
         ::flock(lock, LOCK_EX);
       },
       false},
  };
  // A left-over can have the plain hidden name or the one with sixteen hexadecimal digits, and the
  // same rules have to hold for both.
  for (const char* tail : {"", ".0123456789abcdef"}) {
    const std::string name = std::string("group/.GAME.KV.kv2ed-new") + tail;
    for (const Left& left : lefts) {
      SCOPED_TRACE(name + ", " + left.what);
      PlaceFile("group/GAME.KV", "old", kNobody, 0600);
      left.leave(name.c_str());
      const struct stat before = StatusOf(name.c_str());

      EXPECT_TRUE(WrittenByPlayer([] { File("group/GAME.KV").Commit("new"); }));
      EXPECT_EQ(ContentOf("group/GAME.KV"), "new");
      // A removed left-over has no entry any more, for which StatusOf gives inode 0. For the
      // others the same number shows that the very entry is still there and was not replaced by a
      // new one.
      EXPECT_EQ(StatusOf(name.c_str()).st_ino, left.removed ? 0 : before.st_ino);
      const bool secondName = FileExists("group/second");
      // The game alone makes 1 and a left-over that stays makes 2. The file with a second name
      // makes 3, because group/second lies in the same folder.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("group"), {}), (left.removed ? 1 : 2) + secondName);
      // The value is reset while the descriptor is closed, so the next round does not close a
      // number that may by then belong to something else.
      if (lock >= 0) ::close(std::exchange(lock, -1));
      std::filesystem::remove_all("group");
      std::filesystem::create_directory("group");
      ::chmod("group", kGroupFolder);
    }
  }

  // Another user's game, which a player who is not root writes in place, does not make that user's files the player's.
  PlaceFile("group/GAME.KV", "old", kOtherUser, 0666);
  const std::vector<std::string> theirs{"group/.GAME.KV.kv2ed-new", "group/.GAME.KV.kv2ed-new.0123456789abcdef"};
  for (const std::string& name : theirs) PlaceFile(name.c_str(), "theirs", kOtherUser, 0644);
  EXPECT_TRUE(WrittenByPlayer([] { File("group/GAME.KV").Commit("new"); }));
  EXPECT_EQ(ContentOf("group/GAME.KV"), "new");
  for (const std::string& name : theirs) EXPECT_EQ(ContentOf(name), "theirs") << name;
}

TEST_F(Files, ALeftOverThatAnotherUserSwapsAfterItWasLookedAtIsNotRemoved) {
  WriteFile("GAME.KV", "old");
  WriteFile(".GAME.KV.kv2ed-new", "left by a crash");
  WriteFile("THEIRS", "theirs");
  bool opened = false;
  bool swapped = false;
  const Outcome outcome = Traced(
      [] { File("GAME.KV").Commit("new"); },
      [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY) {
          return false;
        }
        // The path is the second argument of openat, given as an address in the child's memory. It
        // is compared without a folder, as the program names it. Each further open of this kind
        // sets the flag anew, so it holds only while the left-over was the last file opened.
        if (OpensAFile(call, O_RDWR)) opened = TextIn(child, call.entry.args[1]) == ".GAME.KV.kv2ed-new";
        // The left-over has been opened and looked at, and its lock is tried: only while it still stands at its name is
        // it removed.
        if (opened && !swapped && call.entry.nr == SYS_flock) swapped = ::rename("THEIRS", ".GAME.KV.kv2ed-new") == 0;
        return false;
      });
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(ContentOf("GAME.KV"), "new");
  // The file that was moved onto the name must survive. A removal that trusted the earlier look
  // would have deleted it.
  EXPECT_EQ(ContentOf(".GAME.KV.kv2ed-new"), "theirs");
  EXPECT_THAT(NamesInFolder(), ElementsAre(".GAME.KV.kv2ed-new", "GAME.KV"));
}

TEST_F(Files, AWriteInPlaceThatFailsPutsTheOldBytesBack) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  // A write beyond the size limit raises SIGXFSZ, which ends a process unless it is ignored.
  // Ignored, the write fails with an error, and the program gets the chance to put the old bytes
  // back. Forked children inherit this.
  IgnoreFileSizeSignal();
  std::filesystem::create_directory("closed");
  std::filesystem::create_directory("shared");
  PlaceFile("closed/game.kv", std::string(5000, 'o'), kNobody, 0600);
  PlaceFile("shared/game.kv", std::string(5000, 'o'), 0, 0666);
  ::chmod("closed", 0555);
  ::chmod("shared", kShared);

  // Both files have to be written in place, for different reasons: one folder takes no new file,
  // and in the other the file belongs to root, whose ownership the player cannot give to a new
  // one.
  for (const char* name : {"closed/game.kv", "shared/game.kv"}) {
    SCOPED_TRACE(name);
    const ino_t before = StatusOf(name).st_ino;
    {
      // The limit lies inside the old 5000 bytes, so up to 4096 of them can be overwritten before
      // the write fails, and there is something to put back. The block ends before the second
      // write, which needs 10000 bytes.
      const FileSizeLimit limit(4096);
      EXPECT_FALSE(WrittenByPlayer([&] { File(name).Commit(std::string(10000, 'n')); }));
    }
    EXPECT_EQ(ContentOf(name), std::string(5000, 'o'));
    EXPECT_TRUE(WrittenByPlayer([&] { File(name).Commit(std::string(10000, 'n')); }));
    EXPECT_EQ(ContentOf(name), std::string(10000, 'n'));
    // The number is still that of the file placed at the start, so both the failed write and the
    // successful one went into it, and what was put back was its bytes and not another file.
    EXPECT_EQ(StatusOf(name).st_ino, before);
  }
  ::chmod("closed", 0755);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("closed"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 1);
}

TEST_F(Files, AHeldFileIsSafeUnderEveryNameAndFromOtherProcesses) {
  WriteFile("held", "precious");
  std::filesystem::create_hard_link("held", "hard");
  std::filesystem::create_symlink("held", "soft");
  {
    const File held("held");
    // A path that looks different can still lead to the held file, by a hard or a symbolic link.
    // The hold has to be recognised by the file itself, not by its name.
    for (const char* name : {"held", "./held", "hard", "soft"}) EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
    // The lock belongs to the opening that took it, so a second opening meets it even in this
    // process, just as one in another process would.
    const int other = ::open("held", O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  EXPECT_EQ(ContentOf("held"), "precious");
  // The block has ended and the file is no longer held, so the same write now goes through, and it
  // goes to the end of the link.
  ReplaceFile("soft", "new");
  EXPECT_EQ(ContentOf("held"), "new");
  EXPECT_TRUE(S_ISLNK(StatusOf("soft").st_mode));
}

TEST_F(Files, AFailedWriteLeavesTheOldBytesAndLengthOrNoFile) {
  IgnoreFileSizeSignal();
  // The sizes are chosen around the limit and the new length: empty, below 4096, just above it,
  // and longer than the 10000 new bytes.
  for (const std::size_t oldSize : {0, 100, 5000, 20000}) {
    WriteFile("old", std::string(oldSize, 'o'));
    // Set only after the old file was written, as two of the old sizes are larger than the limit
    // themselves.
    const FileSizeLimit limit(4096);
    EXPECT_THROW(ReplaceFile("old", std::string(10000, 'n')), FileError);
    // Here there is no old file to keep, so the failure must leave no file at all, neither under
    // this name nor under a hidden one.
    EXPECT_THROW(ReplaceFile("new", std::string(10000, 'n')), FileError);
    EXPECT_EQ(ContentOf("old"), std::string(oldSize, 'o'));
    EXPECT_THAT(NamesInFolder(), ElementsAre("old"));
  }
}

TEST_F(Files, OnlyRegularFilesAreOpened) {
  ::mkfifo("pipe", 0600);
  // The pipe has nobody at its other end, so a plain open for reading or for writing alone would
  // wait for ever. The refusal must come without such a wait.
  for (const char* name : {"pipe", ".", "/dev/null", "no/such/folder"}) {
    EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
  }
}

TEST_F(Files, WhatIsReadIsTheRegularFileThatWasLookedAtAndNoLargerThanItsKind) {
  constexpr std::size_t kLargest = 100;
  WriteFile("small", "small");
  WriteFile("large", std::string(kLargest + 1, 'x'));
  std::filesystem::create_symlink("small", "link");
  std::filesystem::create_symlink("/dev/zero", "device");
  ::mkfifo("pipe", 0600);
  std::filesystem::create_directory("folder");
  // This file is made 200 GiB long without taking up space. Reading it whole would exhaust the
  // memory, so its size has to be checked before any room is made for its bytes.
  WriteFile("sparse", "");
  ::truncate("sparse", std::int64_t{200} << 30);
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases{
      {"small", "small"},     {"link", "small"},        {"large", std::nullopt},  {"sparse", std::nullopt},
      {"pipe", std::nullopt}, {"device", std::nullopt}, {"folder", std::nullopt}, {"missing", std::nullopt}};
  for (const auto& test : cases) {
    // Each read has a child and a time limit of its own, since the pipe could make it wait and the
    // device, which gives zeros without end, could make it read for ever.
    EXPECT_TRUE(SoonTrue([&] { return ReadSharedFile(test.first, kLargest) == test.second; })) << test.first;
  }

  // A held file is read as it is now, and no further than a file of its kind can be.
  WriteFile("GAME.KV", std::string(711462, 'g'));
  // The file is opened while it has its ordinary size and grows only afterwards, behind the back
  // of the object that holds it.
  const File game("GAME.KV");
  EXPECT_EQ(game.Size(), 711462);
  EXPECT_EQ(game.Read(711462), std::string(711462, 'g'));
  ::truncate("GAME.KV", std::int64_t{200} << 30);
  // The size is asked for again and not remembered from the opening: 200 * 1073741824 =
  // 214748364800 bytes. Reading with a bound below that gives EFBIG and not just the first part.
  EXPECT_EQ(game.Size(), std::uintmax_t{200} << 30);
  EXPECT_TRUE(FailsWith(EFBIG, [&] { game.Read(711462); }));
}

TEST_F(Files, APipeSwappedInAtTheMomentOfReadingIsNotWaitedFor) {
  WriteFile("KV2ED.NV2", "SYSCOUNTRYCODE=049\n");
  ::mkfifo("pipe", 0600);
  bool swapped = false;
  // If the alarm goes off, Traced hands the signal to the child, which ends by it, and the
  // expectation there fails the test.
  const Outcome outcome = Traced(
      [] {
        // Nothing ever writes to the pipe, so only an open that does not wait for a writer comes back.
        ::alarm(20);
        if (ReadSharedFile("KV2ED.NV2", 100)) throw std::logic_error("The pipe was read as the file");
      },
      [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
        const std::uint64_t flags = call.entry.args[2];
        // The exchange comes at the entry of the open that is meant to read. Opens with O_PATH or
        // O_DIRECTORY belong to the look and the walk before it and do not match, so the program
        // has already seen a regular file when the pipe takes its place.
        if (!swapped && call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_openat &&
            (flags & (O_PATH | O_DIRECTORY | O_ACCMODE)) == O_RDONLY) {
          swapped = ::renameat2(AT_FDCWD, "pipe", AT_FDCWD, "KV2ED.NV2", RENAME_EXCHANGE) == 0;
        }
        return false;
      });
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_TRUE(swapped);
  EXPECT_EQ(outcome, Outcome::Finished);
}

TEST_F(Files, ALoopOfLinksFailsAtOnce) {
  std::filesystem::create_symlink("second", "first");
  std::filesystem::create_symlink("first", "second");
  // This link leads to a path that begins with the link itself. Following it makes the path longer
  // each time and does not merely go round between two names, so a check for names seen before
  // would not be enough.
  std::filesystem::create_symlink("loop/KV2ED.NV2", "loop");
  EXPECT_TRUE(SoonTrue([] {
    return FailsWith(ELOOP, [] { File("first"); }) && FailsWith(ELOOP, [] { ReplaceFile("first", "new"); }) &&
           FailsWith(ELOOP, [] { ReplaceOwnFile("loop/KV2ED.NV2", "new"); }) &&
           FailsWith(ELOOP, [] { File("loop/CONSTRUC.DBF", File::NewTable{}); }) && !ReadSharedFile("first", 100);
  }));

  // A chain of as many links as are followed on one path leads to its end, and one link more is refused.
  constexpr int kLinks = 41;
  WriteFile("end", "end");
  for (int link = 1; link <= kLinks; ++link) {
    // chain1 leads to chain2 and so on, and chain41 to the file. From chain2 there are 40 links to
    // follow, which is allowed, and from chain1 there are 41, which is refused.
    std::filesystem::create_symlink(link == kLinks ? "end" : "chain" + std::to_string(link + 1),
                                    "chain" + std::to_string(link));
  }
  EXPECT_EQ(ReadSharedFile("chain2", 100), "end");
  EXPECT_EQ(ReadSharedFile("chain1", 100), std::nullopt);
  EXPECT_TRUE(FailsWith(ELOOP, [] { ReplaceFile("chain1", "new"); }));
  EXPECT_EQ(ContentOf("end"), "end");
}

TEST_F(Files, AFileThatIsNoLongerUnderItsNameIsNotSaved) {
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {"moved away, and another file put at its name",
       [] {
         std::filesystem::rename("GAME.KV", "MOVED.KV");
         WriteFile("GAME.KV", "other");
       },
       {"GAME.KV", "MOVED.KV"}},
      {"removed", [] { std::filesystem::remove("GAME.KV"); }, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    WriteFile("GAME.KV", "old");
    {
      // The object holds the file, not just its name. When the name has come to lead elsewhere, a
      // commit would overwrite a file that was not opened, or bring back one that was removed.
      File game("GAME.KV");
      test.meanwhile();
      EXPECT_THROW(game.Commit("new"), FolderChanged);
    }
    // The expected names are sorted as NamesInFolder sorts them. For a removed game the list is
    // empty, so the failed commit has not made the file again.
    EXPECT_EQ(NamesInFolder(), test.names);
    if (FileExists("GAME.KV")) {
      EXPECT_EQ(ContentOf("GAME.KV"), "other");
    }
    if (FileExists("MOVED.KV")) {
      EXPECT_EQ(ContentOf("MOVED.KV"), "old");
    }
    for (const std::string& name : test.names) std::filesystem::remove(name);
  }
}

TEST_F(Files, WithoutLocksANewFileGoesOnAndLeavesNothingBehind) {
#ifndef __x86_64__
  GTEST_SKIP() << kFailuresOnX86Only;
#else
  WriteFile("GAME.KV", "old");
  WriteFile(".GAME.KV.kv2ed-new", "left by a crash");
  // As on a network file system without a lock manager.
  const Failure failure = FailCalls(
      [] {
        File("GAME.KV").Commit("new");
        File("GAME.KV").Commit("newer");
        ReplaceFile("REPORT.KVR", "report");
        // The same file is written twice, first as a new one and then over an existing one,
        // because the two can lock different files.
        ReplaceOwnFile("KV2ED.NV2", "SYSCOUNTRYCODE=049\n");
        ReplaceOwnFile("KV2ED.NV2", "SYSCOUNTRYCODE=001\n");
        File("CONSTRUC.DBF", File::NewTable{}).Write("table");
      },
      [](pid_t /*child*/, const __ptrace_syscall_info& call) { return call.entry.nr == SYS_flock; }, ENOLCK,
      std::numeric_limits<int>::max());
  if (failure.outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(failure.outcome, Outcome::Finished);
  // Six writes are made, so at least as many attempts to lock must have been met and refused. A
  // smaller number would mean that the test had not tried what it claims.
  EXPECT_GE(failure.made, 6);
  EXPECT_EQ(ContentOf("GAME.KV"), "newer");
  EXPECT_EQ(ContentOf("KV2ED.NV2"), "SYSCOUNTRYCODE=001\n");
  EXPECT_THAT(NamesInFolder(), ElementsAre("CONSTRUC.DBF", "GAME.KV", "KV2ED.NV2", "REPORT.KVR"));

  // Where every new file seems to be another copy's, each is removed again before the next is tried.
  const Failure taken = FailCalls(
      [] {
        // The error makes the difference: ENOLCK says that there are no locks to be had, and the
        // write goes on. EWOULDBLOCK says that somebody holds the lock, so the new file counts as
        // another copy's, and after the last name the write gives up with EEXIST.
        if (!FailsWith(EEXIST, [] { ReplaceFile("OTHER.KVR", "report"); })) throw std::logic_error("Not refused");
      },
      [](pid_t /*child*/, const __ptrace_syscall_info& call) { return call.entry.nr == SYS_flock; }, EWOULDBLOCK,
      std::numeric_limits<int>::max());
  EXPECT_EQ(taken.outcome, Outcome::Finished);
  EXPECT_THAT(NamesInFolder(), ElementsAre("CONSTRUC.DBF", "GAME.KV", "KV2ED.NV2", "REPORT.KVR"));
#endif
}

TEST_F(Files, TheNamesOfNewFilesCannotBeForetold) {
#ifndef __x86_64__
  GTEST_SKIP() << kFailuresOnX86Only;
#else
  WriteFile("GAME.KV", "old");
  // A FileError is swallowed because the first call is meant to fail at each name. Whether a save
  // succeeded is told from the content of the game.
  const auto save = [] {
    try {
      File("GAME.KV").Commit("new");
    } catch (const FileError&) {
      // Every name that it tried was taken.
    }
  };
  // Each name that one save tries is taken, and noted.
  std::vector<std::string> tried;
  const Failure failure = FailCalls(
      save,
      [&](pid_t child, const __ptrace_syscall_info& call) {
        // O_EXCL marks an open that insists on making the file itself, which is how a new name is
        // tried. Returning true makes the call fail as if the name were already taken, so the
        // program goes on to its next one.
        if (call.entry.nr != SYS_openat || (call.entry.args[2] & O_EXCL) == 0) return false;
        tried.push_back(TextIn(child, call.entry.args[1]));
        return true;
      },
      EEXIST, std::numeric_limits<int>::max());
  if (failure.outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  // A save gives up after ten names, which also keeps a folder full of obstacles from holding it
  // up without end.
  ASSERT_EQ(tried.size(), 10);
  EXPECT_EQ(std::set(tried.begin(), tried.end()).size(), tried.size());
  EXPECT_EQ(ContentOf("GAME.KV"), "old");

  // Another user who takes all of them has not taken the names of the next save.
  for (const std::string& name : tried) std::filesystem::create_directory(name);
  save();
  EXPECT_EQ(ContentOf("GAME.KV"), "new");
  // The game and the ten folders make 11, so the save that succeeded has left no hidden file of
  // its own.
  EXPECT_EQ(NamesInFolder().size(), 1 + tried.size());
#endif
}

// That the name holds a new regular file of `player`'s with the bytes "new".
void ExpectNewFileOf(const std::string& name, uid_t player) {
  const struct stat status = StatusOf(name.c_str());
  // The status is that of the entry itself, so a link fails here, although its content would read
  // as "new" just the same.
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_uid, player);
  EXPECT_EQ(ContentOf(name), "new");
}

TEST_F(Files, ATableTakesItsNameWhereverThePlayerMayReplaceWhatStandsThereAndNeverFollowsOrWritesIntoIt) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  for (const char* folder : {"private", "roots"}) std::filesystem::create_directory(folder);
  ::chown("private", kNobody, kNobody);
  ::chmod("private", 0700);
  ::chmod("roots", 0700);
  const std::vector<TestFolder> folders{
      {"sticky", kShared, 0, 0},
      {"playerssticky", kShared, kNobody, kNobody},
      {"theirsticky", kShared, kOtherUser, kOtherUser},
      {"groupsticky", 01770, 0, kNobody},
      {"open", 0777, 0, 0},
      {"group", 02775, 0, kNobody},
  };
  struct Entry {
    const char* what;
    uid_t owner;  // where no folder owner's
    // The number of the owner then comes from the folder of the round, and `owner` is not used.
    bool foldersOwner;
    std::function<void(const std::string&, uid_t)> place;
  };
  const std::vector<Entry> entries{
      {"another user's link to root's file", kOtherUser, false,
       [](const std::string& name, uid_t owner) { PlaceLink(name.c_str(), "../roots/secret", owner); }},
      {"the folder owner's link to root's file", 0, true,
       [](const std::string& name, uid_t owner) { PlaceLink(name.c_str(), "../roots/secret", owner); }},
      {"the player's link to the player's file", kNobody, false,
       [](const std::string& name, uid_t owner) { PlaceLink(name.c_str(), "../private/secret", owner); }},
      {"another user's file", kOtherUser, false,
       [](const std::string& name, uid_t owner) { PlaceFile(name.c_str(), "theirs", owner, 0666); }},
      {"the player's earlier table", kNobody, false,
       [](const std::string& name, uid_t owner) { PlaceFile(name.c_str(), "old", owner, 0644); }},
  };
  for (const bool asRoot : {false, true}) {
    for (const TestFolder& folder : folders) {
      folder.Make();
      for (const Entry& entry : entries) {
        const std::string name = std::string(folder.name) + "/CONSTRU1.NTX";
        const uid_t owner = entry.foldersOwner ? folder.owner : entry.owner;
        const uid_t player = asRoot ? 0 : kNobody;
        SCOPED_TRACE(name + ", " + entry.what + (asRoot ? ", as root" : ", as nobody"));
        PlaceFile("private/secret", "secret", kNobody, 0600);
        PlaceFile("roots/secret", "secret", 0, 0600);
        entry.place(name, owner);
        // A link cannot be opened with O_NOFOLLOW, so `held` is negative for links and the look at
        // the old bytes is left out. For a file, the descriptor keeps it within reach after it was
        // replaced.
        const int held = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const struct stat before = StatusOf(name.c_str());
        // Root may replace in each folder, and without the sticky bit so may the player. With it,
        // it depends on who owns what: in `playerssticky` nobody may replace even another user's
        // file, in `theirsticky` only an entry of its own.
        const bool replaceable = player == 0 || !folder.Sticky() || player == folder.owner || player == owner;

        const auto table = [&] { File(name, File::NewTable{.permissions = 0640}).Write("new"); };
        // As root the table is made in this process, since WrittenByPlayer would turn root into
        // nobody. Success is expected exactly where replacing is allowed.
        EXPECT_EQ(asRoot ? Succeeds(table) : WrittenByPlayer(table), replaceable);
        if (replaceable) {
          ExpectNewFileOf(name, player);
        } else {
          EXPECT_EQ(StatusOf(name.c_str()).st_ino, before.st_ino);
        }
        // The links lead to these two files, one of the player's and one of root's. A table that
        // followed a link would show here, whichever of the two users had made it.
        EXPECT_EQ(ContentOf("private/secret"), "secret");
        EXPECT_EQ(ContentOf("roots/secret"), "secret");
        if (held >= 0) {
          std::array<char, 3> bytes{};
          ::pread(held, bytes.data(), bytes.size(), 0);
          EXPECT_NE(std::string(bytes.data(), bytes.size()), "new") << "written into what stood at the name";
          ::close(held);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.name), {}), 1);
        std::filesystem::remove(name);
      }
      std::filesystem::remove_all(folder.name);
    }
  }
}

TEST_F(Files, ATableIsTheGamesAloneFromItsFirstMomentAndGetsNoEntryOfTheFoldersAccessList) {
#ifndef __x86_64__
  GTEST_SKIP() << kFailuresOnX86Only;
#else
  std::filesystem::create_directory("inheriting");
  ::setxattr("inheriting", "system.posix_acl_default", kAccessList.data(), kAccessList.size(), 0);
  // The earlier table is made after the folder was given its list, so it can inherit entries
  // itself, and it gets mode 0666. Neither may pass to the table that replaces it.
  WriteFile("inheriting/CONSTRUC.DBF", "");
  ::chmod("inheriting/CONSTRUC.DBF", 0666);
  const mode_t umask = ::umask(022);
  // Each file that the build makes, as it is the moment that it is made.
  std::vector<mode_t> made;
  bool creating = false;
  const Outcome outcome = Traced(
      [] { File("inheriting/CONSTRUC.DBF", File::NewTable{.permissions = 0640}).Write("new"); },
      [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
          // At the entry only the request is known, and the file does not exist yet. It is noted
          // here and looked at when the same call returns with a descriptor.
          creating = call.entry.nr == SYS_openat && (call.entry.args[2] & O_CREAT) != 0;
        } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && std::exchange(creating, false) && call.exit.rval >= 0) {
          // The file is reached through the child's descriptor under /proc, whatever its name is,
          // and at a moment when the child has not been able to change its mode yet.
          struct stat status {};
          ::stat(("/proc/" + std::to_string(child) + "/fd/" + std::to_string(call.exit.rval)).c_str(), &status);
          made.push_back(status.st_mode & 07777);
        }
        return false;
      });
  ::umask(umask);
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  // Exactly one file is made, and it starts with 0600 although it ends with 0640. Wider rights are
  // given only later, so there is no moment at which others could open it too early.
  EXPECT_THAT(made, ElementsAre(0600));
  EXPECT_EQ(StatusOf("inheriting/CONSTRUC.DBF").st_mode & 07777, 0640);
  EXPECT_THAT(AttributesOf("inheriting/CONSTRUC.DBF"), IsEmpty());
#endif
}

TEST_F(Files, ATableHasTheGamesGroupOrLetsNoGroupIn) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  constexpr gid_t kGamesGroup = kOtherUser;
  // Different from the group of the game and from the player's own, so the resulting group tells
  // where it came from.
  constexpr gid_t kFoldersGroup = kOtherUser + 1;
  // A new file in it would have the folder's group, whose members need not be those who may read the game.
  std::filesystem::create_directory("team");
  ::chown("team", kNobody, kFoldersGroup);
  ::chmod("team", 02775);
  const mode_t umask = ::umask(022);
  struct Case {
    const char* what;
    bool byPlayer;
    gid_t gamesGroup;
    gid_t group;
    mode_t mode;
  };
  // Root can give group 4242, so 0640 stays. A player whose own group is the game's can give that
  // too. A player outside the game's group cannot, so the file keeps the folder's group 4243, and
  // to let none of its members in, 0640 becomes 0600.
  for (const Case& made : std::vector<Case>{{"by root, who may give any group", false, kGamesGroup, kGamesGroup, 0640},
                                            {"by a player of the game's group", true, kNobody, kNobody, 0640},
                                            {"by a player of another group", true, kGamesGroup, kFoldersGroup, 0600}}) {
    SCOPED_TRACE(made.what);
    const auto make = [&] {
      File("team/CONSTRUC.DBF", File::NewTable{.permissions = 0640, .group = made.gamesGroup}).Write("new");
    };
    if (made.byPlayer) {
      EXPECT_TRUE(WrittenByPlayer(make));
    } else {
      // Runs here as root, without a child, since giving a file an arbitrary group needs root.
      make();
    }
    const struct stat status = StatusOf("team/CONSTRUC.DBF");
    EXPECT_EQ(status.st_gid, made.group);
    EXPECT_EQ(status.st_mode & 07777, made.mode);
    std::filesystem::remove("team/CONSTRUC.DBF");
  }
  ::umask(umask);
}

// Read as it is written: at its own name only the player's link leads anywhere, so that no other user, the folder's
// owner neither, can lead root to a file that only root may read, whose lines choosing a language would then write
// into a new file that others may read.
TEST_F(Files, WhatTheProgramReadsOfItsOwnAccordInASharedFolderIsOnlyTheTrustedUsersRegularFile) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  constexpr uid_t kFolderOwner = kOtherUser + 1;
  const std::vector<TestFolder> folders{
      {"sticky", kShared, kFolderOwner, 0}, {"groupsticky", 01770, kFolderOwner, kNobody},
      {"open", 0777, kFolderOwner, 0},      {"group", 02775, kFolderOwner, kNobody},
      {"players", 0755, kNobody, kNobody},
  };
  std::filesystem::create_directory("private");
  // Everybody may read this file, so where a read through a link is refused, the reason is the
  // link and not the mode of the file.
  PlaceFile("private/KV2ED.NV2", "SYSCOUNTRYCODE=049\n", 0, 0644);
  struct Owner {
    const char* what;
    uid_t user;
  };
  const std::vector<Owner> owners{
      {"the player's", kNobody},
      {"root's", 0},
      {"the folder owner's", kFolderOwner},
      {"another user's", kOtherUser},
  };
  // Taken or not, by ReadSharedFile and TrustedFileExists alike.
  const auto read = [](const std::string& name) {
    return [name] {
      const bool read = ReadSharedFile(name, 100).has_value();
      // The two functions have to agree in each case. If one took a file that the other passes
      // over, the program would decide by one rule and read by another.
      if (read != TrustedFileExists(name)) throw std::logic_error("Read otherwise than looked at");
      // The callers count a FileError as a refusal, so a file that was not taken is reported as
      // one. The code itself plays no part.
      if (!read) throw FileError(FileError::Operation::Read, name, ENOENT);
    };
  };
  for (const TestFolder& folder : folders) {
    folder.Make();
    const std::string name = std::string(folder.name) + "/KV2ED.NV2";
    const std::string second = std::string(folder.name) + "/second";
    using Run = bool (*)(const std::function<void()>&);
    // Each user comes with the way to run a read as that user: a child that becomes nobody, or
    // this process, which is root.
    for (const auto& [player, readAs] : {std::pair<uid_t, Run>{kNobody, WrittenByPlayer}, {0, Succeeds}}) {
      for (const Owner& owner : owners) {
        SCOPED_TRACE(name + ", " + owner.what + ", for " + std::to_string(player));
        const bool trustedOwner = owner.user == 0 || owner.user == folder.owner;
        PlaceFile(name.c_str(), "SYSCOUNTRYCODE=049\n", owner.user, 0644);
        // In `players`, where only the owner can put entries, it does not matter whose the file
        // is. In a shared folder it must belong to the reader, to root or to the owner of the
        // folder; the file of user 4242 is passed over.
        EXPECT_EQ(readAs(read(name)), !folder.Shared() || owner.user == player || trustedOwner);
        ::link(name.c_str(), second.c_str());
        // With a second name, the owner of a file no longer tells who put it here, because
        // somebody else may have linked it into the folder. In a shared folder only the reader's
        // own file is then taken.
        EXPECT_EQ(readAs(read(name)), !folder.Shared() || owner.user == player) << "with a second name";
        std::filesystem::remove(second);
        std::filesystem::remove(name);
        PlaceLink(name.c_str(), "../private/KV2ED.NV2", owner.user);
        // For a link the rule is stricter still: it must be the reader's own in each folder, also
        // in the one that is not shared, and neither root's nor the folder owner's will do for
        // another reader.
        EXPECT_EQ(readAs(read(name)), owner.user == player) << "a link";
        std::filesystem::remove(name);
      }
    }
    // Something that reads as if it were an empty file is none.
    PlaceLink(name.c_str(), "/dev/null", kNobody);
    EXPECT_FALSE(WrittenByPlayer(read(name))) << name << ", a link to a device";
    std::filesystem::remove(name);
  }
}

// The tests compare these texts with the whole message of the exception, so a change of wording in
// the program has to be made here too.
constexpr const char* kChangedWhileWritten = "Another user changed the folder while the file was written";
constexpr const char* kChangedWhileOpened = "Another user changed the folder while the file was opened";

// `write`, which must fail because another user changed the folder, for the reason given; any other outcome ends the
// process abnormally.
std::function<void()> FailingAsAChangedFolder(std::function<void()> write, std::string reason = kChangedWhileWritten) {
  return [write = std::move(write), reason = std::move(reason)] {
    try {
      write();
    } catch (const FolderChanged& error) {
      // The expected failure ends the task normally, so Traced sees an exit with success. A write
      // that goes through, or fails with another message, ends in a std::logic_error and fails the
      // test.
      if (error.what() == reason) return;
      throw std::logic_error("Failed as a changed folder, but said: " + std::string(error.what()));
    }
    throw std::logic_error("Not failed as a changed folder");
  };
}

TEST_F(Files, ASaveThatAnotherUserUndoesIsNoSuccessAndRemovesNothing) {
  const auto isFlush = [](const __ptrace_syscall_info& call) { return call.entry.nr == SYS_fsync; };
  const auto isRename = [](const __ptrace_syscall_info& call) { return IsRename(call.entry.nr); };
  struct Moment {
    const char* what;
    std::function<bool(const __ptrace_syscall_info&)> at;
    // At the flush the program still looks again before it renames, and leaves the old file alone.
    // At the rename there is no look left in between, so the stranger's file gets the name, and
    // only the look afterwards keeps the save from being called a success.
    const char* left;  // at the file's name afterwards
  };
  // The new file is moved away and another put at its name: before the editor looks at it once more, or at once.
  const std::vector<Moment> moments{
      {"once the new file is on the disk", isFlush, "old"},
      {"just before the new file is renamed", isRename, "theirs"},
  };
  for (const KeptWrite& write : SavesIn("")) {
    for (const Moment& moment : moments) {
      SCOPED_TRACE(std::string(write.name) + ", " + moment.what);
      if (write.exists) WriteFile(write.name, "old");
      const std::string beside = "." + std::string(write.name) + ".kv2ed-new";
      bool undone = false;
      const Outcome outcome = Traced(FailingAsAChangedFolder(write.write), [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
        if (!undone && call.op == PTRACE_SYSCALL_INFO_ENTRY && moment.at(call)) {
          // Nothing else stands in the folder, so the new file has the hidden name without digits,
          // and the parent knows what to move. The stranger's file then takes that name.
          std::filesystem::rename(beside, "MOVED");
          WriteFile(beside, "theirs");
          undone = true;
        }
        return false;
      });
      if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
      EXPECT_EQ(outcome, Outcome::Finished);
      EXPECT_TRUE(undone);
      // The report did not exist before. If the save stops ahead of the rename, there is no file
      // at its name, so the content is compared only where one is expected.
      if (write.exists || std::string(moment.left) == "theirs") {
        EXPECT_EQ(ContentOf(write.name), moment.left);
      } else {
        EXPECT_FALSE(FileExists(write.name));
      }
      // The new file that was moved away must still be there with its bytes. A program that tidied
      // up after the failure might have removed a file that is no longer at its own name.
      EXPECT_EQ(ContentOf("MOVED"), "new");
      for (const std::string& name : NamesInFolder()) std::filesystem::remove(name);
    }
  }
}

TEST_F(Files, ANewFileTakesNoNameThatAppearedMeanwhile) {
  bool planted = false;
  const Outcome outcome = Traced(
      [] {
        if (!FailsWith(EEXIST, [] { ReplaceFile("REPORT.KVR", "new"); })) throw std::logic_error("Not refused");
      },
      [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
        // The name was free when the program looked, and is taken just as the rename begins. A
        // plain rename would silently replace the file, so the test for a free name has to be part
        // of that step, and gives EEXIST.
        if (!planted && call.op == PTRACE_SYSCALL_INFO_ENTRY && IsRename(call.entry.nr)) {
          WriteFile("REPORT.KVR", "theirs");
          planted = true;
        }
        return false;
      });
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_TRUE(planted);
  EXPECT_EQ(ContentOf("REPORT.KVR"), "theirs");
  // The hidden file that was ready to take the name must be gone again after the refusal.
  EXPECT_THAT(NamesInFolder(), ElementsAre("REPORT.KVR"));
}

// Whether the descriptor of `child` was opened for reading and writing.
bool IsOpenForWriting(pid_t child, std::uint64_t descriptor) {
  std::ifstream info("/proc/" + std::to_string(child) + "/fdinfo/" + std::to_string(descriptor));
  constexpr std::string_view kFlags = "flags:";
  for (std::string line; std::getline(info, line);) {
    // The flags are given in octal, hence the base of 8, and std::stoul skips the blanks before
    // them. The mask leaves only the access mode, and a descriptor for writing alone gives false
    // too.
    if (line.starts_with(kFlags)) return (std::stoul(line.substr(kFlags.size()), nullptr, 8) & O_ACCMODE) == O_RDWR;
  }
  return false;
}

TEST_F(Files, ALeftOversLockIsTestedOnADescriptorThatCanHoldItEverywhere) {
  WriteFile("GAME.KV", "old");
  WriteFile(".GAME.KV.kv2ed-new", "left by a crash");
  // A network file system turns an exclusive lock into a record lock for writing.
  std::vector<std::string> lockedFor;
  const auto atStop = [&](pid_t child, int /*stop*/) {
    __ptrace_syscall_info call{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
    if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_flock) {
      // The descriptor has to be looked up while the child is stopped at the call, as it may be
      // closed soon after and its number given to another file.
      lockedFor.emplace_back(IsOpenForWriting(child, call.entry.args[0]) ? "writing" : "reading");
    }
    return false;
  };
  const Outcome outcome = Traced([] { File("GAME.KV").Commit("new"); }, atStop);
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_THAT(lockedFor, testing::Each(std::string("writing")));
  // The condition on each element holds for an empty list as well, so the number of locks must be
  // checked to know that there was something to judge.
  EXPECT_GE(lockedFor.size(), 3);
  EXPECT_THAT(NamesInFolder(), ElementsAre("GAME.KV"));
  EXPECT_EQ(ContentOf("GAME.KV"), "new");
}

TEST_F(Files, WhatIsReadNeverExceedsItsBoundThoughTheFileGrowsMeanwhile) {
  // With 1 the file ends up a single byte above the bound of 100, and with 20000 far beyond it,
  // which would also overrun a buffer that is only a little larger.
  for (const std::size_t growth : {1, 20000}) {
    SCOPED_TRACE(growth);
    WriteFile("KV2ED.NV2", std::string(100, 'x'));
    bool grown = false;
    const Outcome outcome = Traced(
        [] {
          if (ReadSharedFile("KV2ED.NV2", 100)) throw std::logic_error("Read beyond its bound");
        },
        [&](pid_t child, int /*stop*/) {
          __ptrace_syscall_info call{};
          if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
          // The file grows as the first read begins, after its size of 100 was found acceptable.
          // So the size alone cannot decide, and the reading itself has to notice that more is
          // coming.
          if (!grown && call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_pread64) {
            std::ofstream("KV2ED.NV2", std::ios::app) << std::string(growth, 'y');
            grown = true;
          }
          return false;
        });
    if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
    EXPECT_EQ(outcome, Outcome::Finished);
    EXPECT_TRUE(grown);
  }
}

TEST_F(Files, TheProgramsOwnFilesAreNeverWrittenThroughALinkThatThePlayerDidNotMake) {
  SKIP_UNLESS_ROOT();
  OpenToPlayer();
  std::filesystem::create_directory("private");
  ::chown("private", kNobody, kNobody);
  ::chmod("private", 0700);
  const std::vector<TestFolder> folders{
      {"open", 0777, kOtherUser, kOtherUser},
      {"sticky", kShared, kOtherUser, kOtherUser},
      {"group", 02775, 0, kNobody},
      {"groupsticky", 01770, 0, kNobody},
  };
  for (const TestFolder& folder : folders) {
    folder.Make();
    // Neither of the two users who plant a link is the player. Where the folder belongs to 4242,
    // root is the other one, and where it belongs to root, 4242 is.
    const uid_t anotherUser = folder.owner == kOtherUser ? 0 : kOtherUser;
    for (const char* own : {"KV2ED.NV2", "NV2ERROR.LOG"}) {
      const std::string name = std::string(folder.name) + "/" + own;
      for (const uid_t planter : {folder.owner, anotherUser}) {
        SCOPED_TRACE(name + ", a link of " + std::to_string(planter));
        PlaceFile("private/secret", "secret", kNobody, 0600);
        PlaceLink(name.c_str(), "../private/secret", planter);

        // Where the player may not replace the link, the language says why and the protocol takes its next name.
        const bool replaced = WrittenByPlayer(FailingAs(name.c_str(), [&] { ReplaceOwnFile(name, "new"); }));
        // In a sticky folder the player may not put anything in place of another user's link, so
        // the write fails and the link stays. Elsewhere the link itself is replaced by a new file,
        // and what it led to is left alone.
        EXPECT_EQ(replaced, !folder.Sticky());
        EXPECT_EQ(ContentOf("private/secret"), "secret");
        if (replaced) {
          ExpectNewFileOf(name, kNobody);
        } else {
          const struct stat after = StatusOf(name.c_str());
          EXPECT_TRUE(S_ISLNK(after.st_mode));
          EXPECT_EQ(after.st_uid, planter);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.name), {}), 1);
        std::filesystem::remove(name);
      }
    }
  }
}

TEST_F(Files, ASaveWrittenInPlaceThatAnotherUserUndoesIsNoSuccess) {
  OpenToPlayer();
  // The player may write into the game, but make no new file beside it.
  std::filesystem::create_directory("closed");
  WriteFile("closed/GAME.KV", "old");
  // As root this makes the folder and the game the player's own. Without root the calls change
  // nothing of importance, as both belong to the user who runs the test, who is then also the
  // player.
  for (const char* name : {"closed", "closed/GAME.KV"}) ::chown(name, kNobody, kNobody);
  ::chmod("closed", 0555);
  bool undone = false;
  const Outcome outcome = Traced(FailingAsAChangedFolder([] {
                                   // The user changes inside the traced child. The parent keeps
                                   // its own rights, which it needs to open the folder for a
                                   // moment and to swap the files.
                                   BecomePlayer();
                                   File("closed/GAME.KV").Commit("new");
                                 }),
                                 [&](pid_t child, int /*stop*/) {
                                   __ptrace_syscall_info call{};
                                   if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
                                   // Once the new bytes are written, the file is moved away and its old bytes put back
                                   // at its name.
                                   if (!undone && call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_fsync) {
                                     ::chmod("closed", 0755);
                                     // At the flush the new bytes are already in the game, since
                                     // it is written in place. Moving it away takes them along,
                                     // and the name again shows "old", as if nothing had been
                                     // saved.
                                     std::filesystem::rename("closed/GAME.KV", "closed/MOVED");
                                     WriteFile("closed/GAME.KV", "old");
                                     ::chmod("closed", 0555);
                                     undone = true;
                                   }
                                   return false;
                                 });
  ::chmod("closed", 0755);
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_TRUE(undone);
  EXPECT_EQ(ContentOf("closed/GAME.KV"), "old");
  // The bytes went into the file that was held, which now has another name. The player would not
  // find them under the game's, so the save must not be reported as done.
  EXPECT_EQ(ContentOf("closed/MOVED"), "new");
}

TEST_F(Files, WhatIsOpenedIsWhatWasLookedAtAndNeverWhereALinkPutThereMeanwhileLeads) {
  WriteFile("GAME.KV", "old");
  WriteFile("ELSEWHERE", "elsewhere");
  // The links to a process's open files give absolute paths, so the path to compare with them has
  // to be absolute too.
  const std::filesystem::path elsewhere = std::filesystem::absolute("ELSEWHERE");
  bool swapped = false;
  bool openedElsewhere = false;
  const Outcome outcome = Traced(
      FailingAsAChangedFolder([] { const File game("GAME.KV"); }, kChangedWhileOpened), [&](pid_t child, int /*stop*/) {
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
        // This is the open for reading and writing that follows the look at the entry. The link is
        // moved onto the name in one step, so the call finds the link and not a gap.
        if (!swapped && call.op == PTRACE_SYSCALL_INFO_ENTRY && OpensAFile(call, O_RDWR)) {
          ::symlink("ELSEWHERE", "LINK");
          swapped = ::rename("LINK", "GAME.KV") == 0;
        }
        // The child's descriptors are gone through at each exit from a call. Even a file that is
        // opened and closed again at once is seen, because it is open at least between the exit of
        // the one call and the entry of the other.
        if (call.op == PTRACE_SYSCALL_INFO_EXIT) {
          std::error_code ignored;
          for (const auto& entry :
               std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd", ignored)) {
            // Once set, the flag stays set. Errors are ignored, since a descriptor that cannot be
            // read is simply not a match.
            openedElsewhere |= std::filesystem::read_symlink(entry.path(), ignored) == elsewhere;
          }
        }
        return false;
      });
  if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_TRUE(swapped);
  EXPECT_FALSE(openedElsewhere);
  EXPECT_EQ(ContentOf("ELSEWHERE"), "elsewhere");
}

TEST_F(Files, AWorkingTableIsCommittedAsANewTableAndFailsAsAChangedFolderOnlyWhereItWas) {
  const mode_t umask = ::umask(022);
  {
    File table("TECHNO.DBF", File::NewTable{.permissions = 0640});
    table.Write("old");
    for (const char* bytes : {"new", "newer"}) {
      SCOPED_TRACE(bytes);
      const ino_t before = StatusOf("TECHNO.DBF").st_ino;
      // Each commit puts another file at the name, so the object has to move on to that file and
      // hold it. The read through the object and the refusal of a second table both check this,
      // and the second round does so from a file that was itself committed.
      table.Commit(bytes);
      EXPECT_EQ(ContentOf("TECHNO.DBF"), bytes);
      EXPECT_EQ(table.Read(100), bytes);
      EXPECT_NE(StatusOf("TECHNO.DBF").st_ino, before) << "written into";
      EXPECT_EQ(StatusOf("TECHNO.DBF").st_mode & 07777, 0640);
      EXPECT_TRUE(FailsWith(EWOULDBLOCK, [] { File("TECHNO.DBF", File::NewTable{}); })) << "no longer held";
    }
    // The held table loses its name and a different file takes it. The commit must then fail
    // without touching either: MOVED.DBF keeps the bytes of the last commit that succeeded,
    // "newer".
    std::filesystem::rename("TECHNO.DBF", "MOVED.DBF");
    WriteFile("TECHNO.DBF", "theirs");
    try {
      table.Commit("newest");
      ADD_FAILURE() << "Written where another file took the name";
    } catch (const FolderChanged& error) {
      EXPECT_STREQ(error.what(), kChangedWhileWritten);
    }
  }
  ::umask(umask);
  EXPECT_THAT(NamesInFolder(), ElementsAre("MOVED.DBF", "TECHNO.DBF"));
  EXPECT_EQ(ContentOf("TECHNO.DBF"), "theirs");
  EXPECT_EQ(ContentOf("MOVED.DBF"), "newer");
}

TEST_F(Files, AnEarlierTableThatIsStillHeldIsNotReplaced) {
  // EWOULDBLOCK is the code for a file that somebody holds. Making a new table would otherwise
  // take the name away from the one who still works with it.
  const auto refused = [] { return FailsWith(EWOULDBLOCK, [] { File("TECHNO.DBF", File::NewTable{}); }); };
  {
    SCOPED_TRACE("locked by another copy of the program");
    WriteFile("TECHNO.DBF", "earlier");
    // This descriptor stands for the other copy, and holds its lock until the end of the block, so
    // the attempt below has to meet it.
    const UniqueDescriptor other(::open("TECHNO.DBF", O_RDONLY | O_CLOEXEC));
    ::flock(other.Get(), LOCK_EX);
    EXPECT_TRUE(refused());
    EXPECT_EQ(ContentOf("TECHNO.DBF"), "earlier");
  }
  {
    SCOPED_TRACE("held by this one");
    // The hold also counts within one process: a second table of the same name is refused while
    // the first object exists, and its bytes stay as they are.
    File held("TECHNO.DBF", File::NewTable{});
    held.Write("held");
    EXPECT_TRUE(refused());
    EXPECT_EQ(ContentOf("TECHNO.DBF"), "held");
  }
  EXPECT_THAT(NamesInFolder(), ElementsAre("TECHNO.DBF"));
}

// What a crash leaves beside a file is removed by the next save of that file, and cannot be told from what the player
// saved there: no file that the player names takes such a name, also where the player's link leads to it. Names that
// no new file takes are the player's to use.
TEST_F(Files, NoFileThatThePlayerNamesTakesANameKeptForTheNewFileBesideAnother) {
  struct Case {
    std::string name;
    // A name is kept if it has the form of a hidden new file: a dot, a file name, the fixed
    // ending, and then nothing or a dot with sixteen lower-case hexadecimal digits. Capital
    // digits, a shorter number, another ending or no file name in it leave it free.
    bool kept;
  };
  const std::vector<Case> cases{
      {".GAME.KV.kv2ed-new", true},
      {".GAME.KV.kv2ed-new.0123456789abcdef", true},
      {".REPORT.KVR.kv2ed-new.ffffffffffffffff", true},
      {"LINK.KV", true},
      {"GAME.KV.kv2ed-new", false},
      {".kv2ed-new", false},
      {".GAME.KV.kv2ed-new.0123456789ABCDEF", false},
      {".GAME.KV.kv2ed-new.1", false},
      {".GAME.KV.kv2ed-new~", false},
  };
  std::filesystem::create_symlink(".GAME.KV.kv2ed-new", "LINK.KV");
  WriteFile("GAME.KV", "old");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.kept) {
      EXPECT_THROW(ReplaceFile(test.name, "mine"), KeptName);
      // For LINK.KV this looks at the end of the link, so no file was made under the kept name to
      // which it leads either.
      EXPECT_FALSE(FileExists(test.name));
    } else {
      ReplaceFile(test.name, "mine");
      // Saving the game removes what looks like a left-over beside it. That the player's file is
      // still there afterwards shows that its name was not taken for one.
      File("GAME.KV").Commit("new");
      EXPECT_EQ(ContentOf(test.name), "mine");
    }
  }
}

TEST_F(Files, ANewNameInAFolderThatThePlayerMayNotReadIsMadeDurableWithItsFileSystem) {
  OpenToPlayer();
  std::filesystem::create_directory("unreadable");
  ::chown("unreadable", kNobody, kNobody);
  ::chmod("unreadable", 0333);
  const std::vector<std::string> steps = StepsOf([] {
    // The child gives up root first, or the mode of the folder would not hinder it. These calls
    // count as none of the steps.
    BecomePlayer();
    ReplaceFile("unreadable/REPORT.KVR", "new");
  });
  ::chmod("unreadable", 0755);
  if (steps.empty()) GTEST_SKIP() << "This system lets no process trace its children";
  // The player may make files in a folder of mode 0333 but not open it for reading, and without
  // such a descriptor the folder cannot be flushed by itself. The new name is made to last by
  // flushing the whole file system.
  EXPECT_THAT(steps, ElementsAre("written", "flushed", "renamed", "file system flushed"));
  EXPECT_EQ(ContentOf("unreadable/REPORT.KVR"), "new");
}

TEST_F(Files, TablesListTheirFolderOnlyWhereTheirFirstHiddenNameIsTakenAndThenOnceARun) {
  const std::vector<std::string> tables{"WONDERS.DBF", "WONDERS1.NTX", "TECHNO.DBF", "TECHNO01.NTX"};
  // Listings are counted in calls, and a small folder is listed in one that gives its names and one that finds no more.
  const auto listingsOfTwoBuilds = [&] {
    int calls = 0;
    const Outcome outcome = Traced(
        [&] {
          // Both builds run in the same child, so what the program remembers of the folder after
          // the first is still there for the second.
          for (int build = 0; build < 2; ++build) {
            for (const std::string& name : tables) File(name, File::NewTable{}).Write("table");
          }
        },
        [&](pid_t child, int /*stop*/) {
          __ptrace_syscall_info call{};
          if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) return false;
          calls += call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_getdents64 ? 1 : 0;
          return false;
        });
    EXPECT_NE(outcome, Outcome::Ended);
    return outcome == Outcome::NotTraceable ? std::optional<int>() : calls;
  };
  const std::optional<int> free = listingsOfTwoBuilds();
  if (!free) GTEST_SKIP() << "This system lets no process trace its children";
  // With their first hidden name free, tables need no look at the folder at all, neither when they
  // are new nor when the second build replaces them.
  EXPECT_EQ(*free, 0);
  EXPECT_THAT(NamesInFolder(), ElementsAre("TECHNO.DBF", "TECHNO01.NTX", "WONDERS.DBF", "WONDERS1.NTX"));

  // Each first name is taken by what has a second name, and a crash of the player's left a random one beside one.
  std::filesystem::create_directory("elsewhere");
  for (const std::string& name : tables) {
    WriteFile("elsewhere/" + name, "theirs");
    // A hard link gives the file a second name, so it does not pass for the remains of a crash. It
    // must stay, and the tables have to find other names.
    std::filesystem::create_hard_link("elsewhere/" + name, "." + name + ".kv2ed-new");
  }
  WriteFile(".TECHNO.DBF.kv2ed-new.0123456789abcdef", "");
  // One listing takes two calls and serves both builds. A listing for each of the four tables in
  // each build would take 16.
  EXPECT_EQ(listingsOfTwoBuilds(), 2);
  // The single listing also has to find this left-over and remove it, though it belongs to only
  // one of the four tables.
  EXPECT_FALSE(FileExists(".TECHNO.DBF.kv2ed-new.0123456789abcdef"));
  for (const std::string& name : tables) EXPECT_EQ(ContentOf("." + name + ".kv2ed-new"), "theirs") << name;
  // Four tables, their four taken names and the folder `elsewhere` make 9, so no hidden file of
  // the two builds is left.
  EXPECT_EQ(std::ssize(NamesInFolder()), 2 * std::ssize(tables) + 1);
}

}  // namespace
}  // namespace kv2ed::test
