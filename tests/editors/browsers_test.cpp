/*
 * Checks two windows for looking things up, planets by class and the tree of technologies, against
 * the texts they show for each selection. The planet test builds its own small game to get every
 * combination of owners, while the tree test takes the fixture's.
 */
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Browsers = WithProgram;

TEST_F(Browsers, PlanetInformation) {
  game = EmptyGame().SetStar(1, {"Sol", 3, {1, 2, 3}}).SetStar(2, {"Free", 0, {4, 5, 6}});
  // Star 1 belongs to 3, the Pellans, and star 2 to nobody. Owner 9 is no civilization and shows
  // as an exclamation mark.
  game.SetPlanet(1, {"Held", 3, 0, 12}).SetPlanet(2, {"", 0, 0, 12}).SetPlanet(3, {"Odd", 9, 0, 3});
  game.SetPlanet(4, {"", 0, 0, 12}).SetPlanet(5, {"Camp", 1, 0, 12}).SetPlanet(6, {"Rock", 0, 0, 7});
  const auto details = [&] {
    return user.Value("Owner") + '|' + user.Value("Location") + '|' + user.Value("Efficiency");
  };
  Open();
  user.Choose(menu::kPlanetInformation);
  EXPECT_THAT(user.Entries("Planet Class"), ElementsAre("Planet Class 3", "Planet Class 7", "Planet Class12"));
  EXPECT_THAT(user.Entries("Planet's Name"), ElementsAre("Camp", "4,4 11,13", "[3,4 11,12]", "Held"));
  EXPECT_EQ(details(), "Humanity|(4,4 11,13)|80 %");

  // The location stands in round brackets where planet and star have different owners: Camp is
  // held by 1 at a star of 0, and planet 2 by 0 at a star of 3. Held, 3 at 3, and planet 4, 0 at
  // 0, go without.
  const std::vector<std::pair<std::string, std::string>> planets{{"4,4 11,13", "--not colonized--|4,4 11,13|80 %"},
                                                                 {"[3,4 11,12]", "(Pellans)|(3,4 11,12)|80 %"},
                                                                 {"Held", "Pellans|3,4 11,12|80 %"}};
  for (const auto& [planet, shown] : planets) {
    user.Pick("Planet's Name", planet);
    EXPECT_EQ(details(), shown);
  }
  user.Pick("Planet Class", "Planet Class 3");
  EXPECT_EQ(details(), "!|(3,4 11,12)|80 %");
  user.Press("OK");
  EXPECT_FALSE(IsChanged());
}

TEST_F(Browsers, TheTreeIsWalkedInBothDirectionsAndAReportDoesNotDisturbIt) {
  Open();
  user.Choose(menu::kTree);
  EXPECT_EQ(user.Value("Technology"), "Artificial Gravity [5]");
  EXPECT_THAT(user.Entries("requires"), ElementsAre("Fusion Power [2]", "Fold Drive [3]"));
  EXPECT_THAT(user.Entries("allows"), ElementsAre("Climate Shaping [  6]"));

  // The report runs while the tree is open, and the double-click below must still find the tree's
  // own lists.
  user.Choose(menu::Report("Improvements"));
  user.ChooseFile("A.KVR");
  user.Press("OK");

  user.DoubleClick("requires", "Fold Drive [3]");
  EXPECT_EQ(user.Value("Technology"), "Fold Drive [3]");
  EXPECT_THAT(user.Entries("Improvements"), ElementsAre("Orbital Shipyard", "Trade Port"));
  EXPECT_THAT(user.Entries("Starships"), ElementsAre("Freighter"));
  EXPECT_THAT(user.Entries("Wonders"), ElementsAre("Peace Beacon"));

  user.Pick("Technology", "Particle Lances [7]");
  user.Pick("allows", "Mind Probes [  8]");
  // Picking an entry only marks it; Return then follows it, as a double-click does.
  EXPECT_EQ(user.Value("Technology"), "Particle Lances [7]");
  user.PressKey(Qt::Key_Return);
  EXPECT_THAT(user.Entries("requires"), ElementsAre("Particle Lances [7]"));
  EXPECT_EQ(user.Value("Moral Level"), "9");
  EXPECT_THAT(user.Labels(), Contains("very evil"));
}

}  // namespace
}  // namespace kv2ed::test
