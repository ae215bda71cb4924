#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "support/game.h"
#include "support/stage.h"
#include "support/user.h"

namespace kv2ed::test {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

inline constexpr const char* kNoGameTitle = "Editor for Kelvane Voyages 2";
inline constexpr const char* kGameTitle = "KV/2: GAME.KV";
inline constexpr const char* kNotWritten = "Error Encountered:: File Could Not Be Written!";
inline constexpr const char* kFolderChanged =
    "Error Encountered:: File Could Not Be Written! Another user changed the folder during the save.";

struct Change {
  int offset;
  Bytes bytes;
};

// The game has exactly these bytes at these file offsets, and is otherwise `original`.
::testing::Matcher<Game> DiffersFrom(const Game& original, const std::vector<Change>& changes);
::testing::Matcher<Game> IsIdenticalTo(const Game& original);

void PrintTo(const Game& game, std::ostream* out);

// Makes writes beyond a size fail for real, for a scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit();

 private:
  rlimit before_{};
};

// Runs in an empty folder of its own.
class InFolder : public ::testing::Test {
 protected:
  InFolder();
  ~InFolder() override;

 private:
  std::filesystem::path folder_;
};

// Only adds up what it is asked to sleep, and ticks a second whenever it is read.
struct StoppedClock : Clock {
  std::string TimeOfDay() const override { return "12:00:0" + std::to_string(readings++ % 10); }
  void Sleep(std::chrono::milliseconds duration) override;

  std::chrono::milliseconds slept{};
  std::function<void()> whileAsleep;
  mutable int readings = 0;
};

// Runs the whole program, with a simulated user in front of it.
class WithProgram : public InFolder {
 protected:
  WithProgram();
  void TearDown() override;

  static void SpeakGerman();
  static void Start(const std::vector<std::string>& parameters = {});

  // Writes `game` as GAME.KV and opens it, starting the program if need be.
  void Open();

  // Saves through the menu, which closes the game, and returns the file.
  Game Saved() const;

  // The image and the changed flag, without saving.
  static Game Held();
  static bool IsChanged();

  Game game = SampleGame();
  User user;
  StoppedClock clock;
};

// Menu paths that several tests take.
namespace menu {
inline const MenuPath kMoney{"Edit", "Money"};
inline const MenuPath kPlayer{"Edit", "Player"};
inline const MenuPath kTree{"Edit", "Technology Tree"};
inline const MenuPath kWarAndPeace{"Edit", "Empires ...", "War and Peace"};
inline const MenuPath kSingleUnit{"Edit", "Fleet ...", "single"};
inline const MenuPath kManager{"Edit", "Planets ...", "Planetary Manager"};
inline const MenuPath kPlanetInformation{"Edit", "Planets ...", "Information"};
inline MenuPath Empire(const std::string& item) { return {"Edit", "Empires ...", item}; }
inline MenuPath Report(const std::string& item) { return {"File", "Reports", item}; }
}  // namespace menu

// The paths of all items below a menu.
std::vector<MenuPath> ItemsBelow(const User& user, const MenuPath& path);

}  // namespace kv2ed::test
