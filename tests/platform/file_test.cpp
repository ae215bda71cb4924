#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/process.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Files = InFolder;

constexpr uid_t kNobody = 65534;

// Exit codes of a child that could not start on its task.
constexpr int kNotTraceable = 3;
constexpr int kNotNobody = 2;

// With PTRACE_O_TRACESYSGOOD, a stop at a system call reports this signal; any other stop is a signal to pass on.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

std::vector<std::string> NamesInFolder() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

struct stat StatusOf(const char* name) {
  struct stat status {};
  ::lstat(name, &status);
  return status;
}

enum class Outcome { Killed, Finished, NotTraceable };

// Runs `write` in a child process, which is killed at its `stop`th stop on entering or leaving a system call.
Outcome KillAtStop(int stop, const std::function<void()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) std::_Exit(kNotTraceable);
    ::raise(SIGSTOP);
    try {
      write();
    } catch (...) {
      std::_Exit(EXIT_FAILURE);
    }
    std::_Exit(EXIT_SUCCESS);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotTraceable) return Outcome::NotTraceable;
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD), 0);
  for (int stops = 0;; ++stops) {
    if (stops == stop) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Outcome::Killed;
    }
    const int signal = WIFSTOPPED(status) && WSTOPSIG(status) != kSystemCallStop && stops > 0 ? WSTOPSIG(status) : 0;
    EXPECT_EQ(::ptrace(PTRACE_SYSCALL, child, nullptr, signal), 0);
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
      return Outcome::Finished;
    }
  }
}

// Whether `write` succeeds for a player who is not root: as root it runs in a child process as nobody.
bool WrittenByPlayer(const std::function<void()>& write) {
  const auto succeeds = [&] {
    try {
      write();
      return true;
    } catch (const FileError&) {
      return false;
    }
  };
  if (::geteuid() != 0) return succeeds();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(kNotNobody);
    std::_Exit(succeeds() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < kNotNobody);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Files, ACrashBetweenAnyTwoSystemCallsLeavesTheOldBytesOrTheNew) {
  std::string savedGame(711462, 'o');
  savedGame.replace(365964, 4, std::string("\xFF\xFF\xFF\x00", 4));
  struct Case {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::function<void(const std::string&)> write;
  };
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
      WriteFile(test.name, test.oldBytes);
      const Outcome outcome = KillAtStop(stop, [&] { test.write(test.newBytes); });
      if (outcome == Outcome::NotTraceable) GTEST_SKIP() << "This system lets no process trace its children";
      if (outcome == Outcome::Finished) break;
      const std::string content = ContentOf(test.name);
      ASSERT_TRUE(content == test.oldBytes || content == test.newBytes) << "killed at stop " << stop;
      ASSERT_LE(NamesInFolder().size(), 2) << "killed at stop " << stop;
    }
    EXPECT_GT(stop, kFewestStops);
    EXPECT_EQ(ContentOf(test.name), test.newBytes);
    EXPECT_THAT(NamesInFolder(), ElementsAre(test.name));
    std::filesystem::remove(test.name);
  }
}

TEST_F(Files, AReplacedFileKeepsItsPermissionsItsOwnerAndTheLinksToIt) {
  WriteFile("game", "old");
  std::filesystem::create_symlink("game", "soft");
  std::filesystem::create_directory("links");
  std::filesystem::create_symlink("../soft", "links/chain");
  ::chmod("game", 0640);
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) ::chown("game", kNobody, kNobody);

  ReplaceFile("links/chain", "new");
  EXPECT_EQ(ContentOf("game"), "new");
  EXPECT_TRUE(S_ISLNK(StatusOf("soft").st_mode));
  EXPECT_TRUE(S_ISLNK(StatusOf("links/chain").st_mode));
  EXPECT_EQ(StatusOf("game").st_mode & 07777, 0640);
  EXPECT_EQ(StatusOf("game").st_uid, asRoot ? kNobody : ::geteuid());
  EXPECT_THAT(NamesInFolder(), ElementsAre("game", "links", "soft"));

  std::filesystem::create_symlink("nothing", "dangling");
  EXPECT_THROW(ReplaceFile("dangling", "new"), FileError);
  EXPECT_FALSE(FileExists("nothing"));
}

TEST_F(Files, AReadOnlyFileIsRefusedAndAFolderThatTakesNoNewFileIsWrittenInPlace) {
  for (const char* folder : {"..", "."}) ::chmod(folder, 0755);
  std::filesystem::create_directory("open");
  std::filesystem::create_directory("closed");
  WriteFile("open/readonly.kv", "old");
  WriteFile("open/game.kv", "old");
  WriteFile("closed/game.kv", "old");
  for (const char* name : {"open/game.kv", "closed/game.kv"}) ::chown(name, kNobody, kNobody);
  ::chmod("open/readonly.kv", 0444);
  ::chmod("open", 0777);
  ::chmod("closed", 0555);

  EXPECT_FALSE(WrittenByPlayer([] { ReplaceFile("open/readonly.kv", "new"); }));
  EXPECT_FALSE(WrittenByPlayer([] {
    File game("open/game.kv");
    ::chmod("open/game.kv", 0444);
    game.Commit("new");
  }));
  EXPECT_FALSE(WrittenByPlayer([] { ReplaceFile("closed/new.kv", "new"); }));
  EXPECT_TRUE(WrittenByPlayer([] { ReplaceFile("closed/game.kv", "longer and new"); }));
  EXPECT_TRUE(WrittenByPlayer([] { File("closed/game.kv").Commit("new"); }));

  EXPECT_EQ(ContentOf("open/readonly.kv"), "old");
  EXPECT_EQ(ContentOf("open/game.kv"), "old");
  EXPECT_EQ(ContentOf("closed/game.kv"), "new");
  ::chmod("closed", 0755);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("open"), {}), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("closed"), {}), 1);
}

TEST_F(Files, AHeldFileIsSafeUnderEveryNameAndFromOtherProcesses) {
  WriteFile("held", "precious");
  std::filesystem::create_hard_link("held", "hard");
  std::filesystem::create_symlink("held", "soft");
  {
    const File held("held");
    for (const char* name : {"held", "./held", "hard", "soft"}) EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
    const int other = ::open("held", O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  EXPECT_EQ(ContentOf("held"), "precious");
  ReplaceFile("soft", "new");
  EXPECT_EQ(ContentOf("held"), "new");
  EXPECT_TRUE(S_ISLNK(StatusOf("soft").st_mode));
}

TEST_F(Files, AFailedWriteLeavesTheOldBytesAndLengthOrNoFile) {
  IgnoreFileSizeSignal();
  for (const std::size_t oldSize : {0, 100, 5000, 20000}) {
    WriteFile("old", std::string(oldSize, 'o'));
    const FileSizeLimit limit(4096);
    EXPECT_THROW(ReplaceFile("old", std::string(10000, 'n')), FileError);
    EXPECT_THROW(ReplaceFile("new", std::string(10000, 'n')), FileError);
    EXPECT_EQ(ContentOf("old"), std::string(oldSize, 'o'));
    EXPECT_THAT(NamesInFolder(), ElementsAre("old"));
  }
}

TEST_F(Files, OnlyRegularFilesAreOpened) {
  ::mkfifo("pipe", 0600);
  for (const char* name : {"pipe", ".", "/dev/null", "no/such/folder"}) {
    EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
  }
}

}  // namespace
}  // namespace kv2ed::test
