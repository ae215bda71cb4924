/*
 * Opens games that DamagedGame makes from numbered seeds and takes each through the editors and
 * reports, none of which may end in the error dialog. Each seed runs without and then with an
 * empty ITEMS.BIN. Cancelling and reporting come first, because the game held must still equal the
 * one opened; confirming may change it and so comes last.
 */
#include <cstdlib>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

// KV2ED_SEEDS=1000 makes a longer run of it.
constexpr unsigned kUsualSeeds = 8;
// Shard 3 of a run with 1000 seeds takes 3, 11, 19 and so on up to 995, so no seed runs twice.
// With the usual 8, each shard has one.
constexpr unsigned kShards = 8;

class DamagedGames : public WithProgram, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Answers windows until only the main one is left. None of them may be the error dialog.
  void Dismiss(const std::function<void()>& answer) {
    for (int windows = 0; user.WindowTitles().size() > 1; ++windows) {
      // Three answers are allowed; a window still there after them fails the test instead of
      // looping for ever.
      ASSERT_LT(windows, 3);
      ASSERT_NE(user.Title(), "Programm Error:");
      answer();
    }
  }

  void CancelEveryEditor() {
    for (const MenuPath& command : ItemsBelow(user, {"Edit"})) {
      if (command.back() == "Auto-Pilot OFF") continue;
      user.Choose(command);
      ASSERT_EQ(user.WindowTitles().size(), 2) << command.back();
      Dismiss([&] { user.CloseWindow(); });
    }
    EXPECT_FALSE(IsChanged());
  }

  void WriteEveryReport() {
    for (const MenuPath& report : ItemsBelow(user, {"File", "Reports"})) {
      std::filesystem::remove("R");
      user.Choose(report);
      user.ChooseFile("R");
      if (report.back().ends_with("planets")) user.Press("OK");
      EXPECT_THAT(user.Answer(), StartsWith("Report Done!"));
    }
  }

  void ConfirmEveryEditor() {
    const auto confirm = [&] { user.Press(user.IsEnabled("OK") ? "OK" : "Cancel"); };
    for (const MenuPath& command : ItemsBelow(user, {"Edit"})) {
      user.Choose(command);
      // Dismiss does nothing when no window came up, so no command has to be left out here.
      Dismiss(confirm);
    }
    user.Choose(menu::kManager);
    user.Press("all own planets");
    Dismiss(confirm);
  }
};

TEST_P(DamagedGames, GoThroughEveryCommandAndReport) {
  const char* asked = std::getenv("KV2ED_SEEDS");
  const unsigned seeds = asked != nullptr ? std::stoul(asked) : kUsualSeeds;
  for (unsigned seed = GetParam(); seed < seeds && !HasFailure(); seed += kShards) {
    for (const bool marker : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (marker ? " with ITEMS.BIN" : ""));
      std::filesystem::remove("ITEMS.BIN");
      if (marker) WriteFile("ITEMS.BIN", "");
      game = DamagedGame(seed);
      Open();
      ASSERT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
      CancelEveryEditor();
      WriteEveryReport();
      EXPECT_THAT(Held(), IsIdenticalTo(game));
      ConfirmEveryEditor();
      EXPECT_EQ(Saved().bytes.size(), 711462);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedGames, ::testing::Range(0U, kShards));

}  // namespace
}  // namespace kv2ed::test
