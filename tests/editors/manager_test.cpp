/*
 * Tests the planet manager, which writes a set of values to many planets in one run and then
 * reports totals. The fixture builds a small galaxy in which each planet stands for one case of
 * ownership, and the three run modes are told apart by which planets they change. A run may work
 * on the game's bytes or go through the planet tables, so several tests build those tables first
 * and check that both stay in step. Run() leaves the window with the totals open, and tests that
 * go on from there must close it or allow for it.
 */
#include <QWidget>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using namespace std::chrono_literals;

class Manager : public WithProgram {
 protected:
  // The player's factor is 300, that of civilization 2 is 200, and that of civilization 3 is 100.
  Manager() {
    game = EmptyGame();
    // A star takes its name, its owner and its planets. Star 1 is the player's and holds planets
    // of several owners, star 2 belongs to another civilization, star 3 to nobody, and the 9 of
    // star 4 is no civilization. Planet 1000 lies in no star at all.
    game.SetStar(1, {"Own", 1, {1, 2, 3, 4}}).SetStar(2, {"Foreign", 3, {5}});
    game.SetStar(3, {"Free", 0, {6}}).SetStar(4, {"Odd", 9, {7}});
    game.SetPlanet(1, {"Home", 1, 600})
        .SetPlanet(2, {"Empty"})
        .SetPlanet(3, {"Guest", 2, 400})
        .SetPlanet(4, {"Odd", 8});
    game.SetPlanet(5, {"Outpost", 1, 299}).SetPlanet(6, {"Camp", 1, 60000}).SetPlanet(7, {"Lost", 1});
    game.SetPlanet(1000, {"Starless", 1});
  }

  // Runs with what the dialog holds, and returns the result.
  std::string Run(const char* mode) {
    user.Press(mode);
    user.Press("OK");
    EXPECT_EQ(user.Title(), "Total:");
    return user.PageText();
  }

  void LeaveEverything() {
    for (const char* value : {"plan. Usability", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9."})
      user.Type(value, "-1");
  }

  static std::vector<Change> PresetsOn(const std::vector<int>& planets) {
    std::vector<Change> changes;
    changes.reserve(planets.size());
    // The ten bytes match the ten values of the dialog in order: the usability at +151, then "1."
    // to "9." up to +160.
    for (const int planet : planets) changes.push_back({at::Planet(planet) + 151, {127, 0, 2, 2, 2, 2, 2, 2, 2, 2}});
    return changes;
  }
};

TEST_F(Manager, FastChangesEveryPlanetOfThePlayer) {
  Open();
  user.Choose(menu::kManager);
  EXPECT_EQ(user.Value("fast"), "on");
  // Fast ignores the stars, so planets 6, 7 and 1000 count as well, and it uses the player's
  // factor of 300 for the foreign planet too.
  EXPECT_EQ(Run("fast"),
            "\nHumanity:\n5 planets with 3,00 resources\nVurrak Empire:\n1 planets with 3,00 resources\n"
            "\nTotal:\n2 civilizations with 6 planets\nwith 3,00 resources");
  EXPECT_THAT(Saved(), DiffersFrom(game, PresetsOn({1, 5, 6, 7, 1000})));
}

TEST_F(Manager, TheKeysReachTheCheckedRunModeAndMoveTheCheckWithTheFocus) {
  Open();
  user.Choose(menu::kManager);
  user.Focus("plan. Usability");
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(user.FocusedLabel(), "fast");
  // Tab treats the run modes as one stop and leaves the group, while the arrow keys move inside
  // it.
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(user.FocusedLabel(), "1.");
  user.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(user.FocusedLabel(), "fast");
  // Two steps forward and one back end one place after "fast".
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) user.PressKey(key);
  EXPECT_EQ(user.FocusedLabel(), "all own planets");
  EXPECT_EQ(user.Value("fast"), "off");
  user.PressKey(Qt::Key_Tab);
  user.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(user.FocusedLabel(), "all own planets");
  user.PressKey(Qt::Key_Return);
  EXPECT_EQ(user.Title(), "Total:");
  EXPECT_THAT(Saved(), DiffersFrom(game, PresetsOn({1, 2, 3, 5})));
}

TEST_F(Manager, FullVisitsOnlyOwnedStarsAndCountsByTheirOwnersFactor) {
  Open();
  user.Choose(menu::kPlanetInformation);
  user.Press("OK");
  user.Choose(menu::kManager);
  // Each owner's factor counts here: two planets at 3,00 and one at 2,00 make 8 / 3, cut to 2,66.
  // Planets 6 and 7 drop out because nobody valid owns their stars.
  EXPECT_EQ(Run("full"),
            "\nHumanity:\n2 planets with 3,00 resources\nVurrak Empire:\n1 planets with 2,00 resources\n"
            "\nTotal:\n2 civilizations with 3 planets\nwith 2,66 resources");
  EXPECT_THAT(Saved(), DiffersFrom(game, PresetsOn({1, 5})));
}

TEST_F(Manager, AllOwnPlanetsTakesInThePlayersWholeSystems) {
  Open();
  user.Choose(menu::kManager);
  Run("all own planets");
  // Planets 2 and 3 are included because they lie in the player's system, planet 4 is not because
  // its owner 8 does not exist, and planet 5 is the player's own in a foreign system.
  EXPECT_THAT(Saved(), DiffersFrom(game, PresetsOn({1, 2, 3, 5})));
}

TEST_F(Manager, ValuesTooWideForTheTableSurviveATableRun) {
  const int home = at::Planet(1);
  // The fill spares byte +95, the owner, and clearing that byte on planet 5 takes it out of the
  // run. What follows "Hi" in the name is expected to be zeroed, while the 0xFF values must come
  // back whole.
  game.Fill(home, home + 63, 0xFF).Fill(home + 96, home + 162, 0xFF).Put(home + 63, {'H', 'i', ' ', 0, 'x'});
  game.Put(at::Planet(5) + 95, {0});
  Open();
  user.Choose(menu::kManager);
  LeaveEverything();
  user.Type("9.", "0");
  // Up raises the typed 0 to 1, which is the byte expected at +160.
  user.PressKey(Qt::Key_Up);
  EXPECT_THAT(user.Labels(), Contains("Military"));
  Run("full");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{home + 65, {0, 0, 0}}, {home + 160, {1}}}));
}

TEST_F(Manager, TablesBuiltBeforeAFastRunFollowIt) {
  Open();
  user.Choose(menu::kPlanetInformation);
  user.Press("OK");
  user.Choose(menu::kManager);
  Run("fast");
  user.Choose(menu::kManager);
  LeaveEverything();
  // If the tables still held the values from before the fast run, this run would write them back
  // and undo it.
  Run("all own planets");
  user.Choose(menu::kPlanetInformation);
  user.Pick("Planet's Name", "Home");
  EXPECT_EQ(user.Value("Efficiency"), "127 %");
  user.Press("OK");

  EXPECT_THAT(Saved(), DiffersFrom(game, PresetsOn({1, 5, 6, 7, 1000})));
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle, "Total:", "Total:"));
  user.Press("OK");
  user.CloseWindow();
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle));
}

TEST_F(Manager, WithoutPlanetsThePlayerIsStillListedAndTheMarkerAddsTheTimes) {
  game = EmptyGame();
  WriteFile("DEBUG.DO", "");
  Open();
  user.Choose(menu::kManager);
  // Zero planets must give an average of 0,00 and not a division by zero.
  EXPECT_EQ(Run("full"),
            "12:00:00 - 12:00:01\n\nHumanity:\n0 planets with 0,00 resources\n"
            "\nTotal:\n1 civilizations with 0 planets\nwith 0,00 resources");
  EXPECT_FALSE(IsChanged());
}

TEST_F(Manager, RunsPauseAtEverySixthOrEleventhPlanetAndTakeNoInputMeanwhile) {
  struct Case {
    const char* mode;
    int planets;
    std::chrono::seconds pauses;
  };
  // Tries to close the main window during each pause; the attempt must be ignored, or the steps
  // after it would fail.
  clock.whileAsleep = [] { stage::Windows().front()->close(); };
  // A pause lasts one second: 12 planets make two in full mode at every sixth, and 11 make one in
  // fast mode at every eleventh.
  for (const Case& c : {Case{"full", 5, 0s}, Case{"full", 12, 2s}, Case{"fast", 10, 0s}, Case{"fast", 11, 1s}}) {
    game = EmptyGame();
    for (int n = 1; n <= c.planets; ++n) game.SetStar(n, {"Star", 1, {n}}).SetPlanet(n, {"Planet", 1});
    Open();
    clock.slept = {};
    user.Choose(menu::kManager);
    Run(c.mode);
    user.Press("OK");
    EXPECT_EQ(clock.slept, c.pauses) << c.mode << ' ' << c.planets;
  }
}

}  // namespace
}  // namespace kv2ed::test
