/*
 * Gives each test a temporary folder, a clock that does not wait and a simulated user, and
 * compares whole games byte by byte. The folder exists before the clock is set; at the end the
 * user leaves first, then the clock is withdrawn, and the folder goes last. Open, Saved and Held
 * move a game between the test, the file and the running program.
 */
#include "support/fixture.h"

#include <cstdlib>
#include <stdexcept>

#include "shell/filehand.h"
#include "store/kv2edrun.h"

namespace kv2ed::test {
namespace {

class GameMatcher {
 public:
  using is_gtest_matcher = void;

  explicit GameMatcher(Game expected) : expected_(std::move(expected)) {}

  // A different size fails before the loop, which keeps both indexes in range. Otherwise up to 20
  // differing offsets are listed; the mask shows a signed char of -1 as 255.
  bool MatchAndExplain(const Game& actual, ::testing::MatchResultListener* listener) const {
    if (actual.bytes.size() != expected_.bytes.size()) return false;
    int reported = 0;
    for (std::size_t offset = 0; offset < actual.bytes.size() && reported < 20; ++offset) {
      if (actual.bytes[offset] == expected_.bytes[offset]) continue;
      *listener << "\n  offset " << offset << " holds " << (actual.bytes[offset] & 0xFF) << ", not "
                << (expected_.bytes[offset] & 0xFF);
      ++reported;
    }
    return reported == 0;
  }

  void DescribeTo(std::ostream* out) const { *out << "has the expected bytes"; }
  void DescribeNegationTo(std::ostream* out) const { *out << "has other bytes"; }

 private:
  Game expected_;
};

}  // namespace

::testing::Matcher<Game> DiffersFrom(const Game& original, const std::vector<Change>& changes) {
  Game expected = original;
  for (const Change& change : changes) expected.Put(change.offset, change.bytes);
  return GameMatcher(std::move(expected));
}

::testing::Matcher<Game> IsIdenticalTo(const Game& original) { return GameMatcher(original); }

void PrintTo(const Game& game, std::ostream* out) { *out << "a game of " << game.bytes.size() << " bytes"; }

// Lowers only the soft limit, because an unprivileged process could not raise the hard one again
// in the destructor. It holds for the whole process.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &before_);
  const rlimit limit{bytes, before_.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }

InFolder::InFolder() {
  std::string name = std::filesystem::temp_directory_path() / "kv2ed-test-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs the string's own buffer.
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("Cannot make a folder for the test");
  folder_ = name;
  std::filesystem::create_directory(folder_ / "work");
  std::filesystem::current_path(folder_ / "work");
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) ::setenv(variable, name.c_str(), 1);
}

// Moves out of the folder before removing it; the error codes keep the destructor from throwing.
InFolder::~InFolder() {
  std::error_code ignored;
  std::filesystem::current_path(folder_.parent_path(), ignored);
  std::filesystem::remove_all(folder_, ignored);
}

void StoppedClock::Sleep(std::chrono::milliseconds duration) {
  slept += duration;
  if (whileAsleep) whileAsleep();
}

WithProgram::WithProgram() { SetClock(&clock); }

void WithProgram::TearDown() {
  user.Leave();
  SetClock(nullptr);
}

void WithProgram::SpeakGerman() { WriteFile("KV2ED.NV2", "SYSCOUNTRYCODE=049\n"); }

void WithProgram::Start(const std::vector<std::string>& parameters) { stage::StartProgram(parameters); }

// Resets GAME.KV to the bytes of game on each call, after closing whatever a running program
// holds.
void WithProgram::Open() {
  if (stage::IsRunning()) user.InProgram(CloseHandle);
  WriteFile("GAME.KV", game.bytes);
  if (stage::IsRunning()) {
    user.InProgram([] { ReadFile("GAME.KV"); });
  } else {
    Start({"GAME.KV"});
  }
}

Game WithProgram::Saved() const {
  user.Choose({"File", "Save"});
  // A failed save would keep the game's title, and the file read below would be the old one.
  EXPECT_EQ(user.WindowTitles().front(), kNoGameTitle);
  return {ContentOf("GAME.KV")};
}

Game WithProgram::Held() { return {GetContent()}; }

bool WithProgram::IsChanged() { return FileChgStatus(); }

std::vector<MenuPath> ItemsBelow(const User& user, const MenuPath& path) {
  std::vector<MenuPath> items;
  for (const std::string& caption : user.MenuItems(path)) {
    MenuPath item = path;
    item.push_back(caption);
    // The space matters: "Empires ..." is searched further, while "Save As..." is an item itself.
    if (caption.ends_with(" ...")) {
      const std::vector<MenuPath> below = ItemsBelow(user, item);
      items.insert(items.end(), below.begin(), below.end());
    } else if (!caption.empty() && user.CanChoose(item)) {
      items.push_back(item);
    }
  }
  return items;
}

}  // namespace kv2ed::test
