/*
 * Drives the ship dialogs through a simulated user and checks the result as runs of bytes. Each
 * test opens the prepared game, works the menus and compares Saved() with the untouched copy, so a
 * write outside the listed runs fails too. The tests share one record layout: values and position
 * from +6, destination from +60.
 */
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Fleet = WithProgram;

TEST_F(Fleet, EachControlOfASingleUnitLandsInItsField) {
  game.Put(at::Unit(4) + 24, {0xFF, 0xFF});
  Open();
  user.Choose(menu::kSingleUnit);
  EXPECT_THAT(user.Entries("Starship Name"), ElementsAre("Anvil", "Far Sight", "Gatekeeper", "New Dawn", "Wayfarer"));
  EXPECT_EQ(user.Value("Home Planet"), "65535");
  EXPECT_FALSE(user.IsEnabled("Orbitting"));
  user.TypeAll({{"Moves Left", "21"}, {"Attack", "22"}, {"Defense", "23"}, {"Strength", "40000"}});
  for (int i = 0; i < 4; ++i) {
    const std::string place = ' ' + std::to_string(i + 1);
    user.Type(("Actual Coordinate" + place).c_str(), std::array{"0", "99", "3", "99"}[i]);
    user.Type(("Going To" + place).c_str(), std::to_string(10 + i));
  }
  user.Press("more");

  // A destination with a 0 in it is cleared, and only then does the check box count.
  EXPECT_EQ(user.Value("Sentry/Autopilot"), "on");
  user.Type("Going To 3", "0");
  user.Press("Sentry/Autopilot");
  user.Press("OK");
  // Input out of range moves to the nearest limit: 40000 is stored as 0x7FFF, and the coordinates
  // 0, 99, 3, 99 become 1, 22, 3, 14, so the fourth has a lower ceiling than the second.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Unit(4) + 6, {21, 22, 23, 1, 22, 3, 14, 0xFF, 0x7F}},
                                          {at::Unit(4) + 60, {10, 11, 12, 13, 1}},
                                          {at::Unit(2) + 60, {0, 0, 0, 0, 0}}}));
}

TEST_F(Fleet, TheValueCommandsChangeOnlyThePlayersShipsOfTheirType) {
  Open();
  user.Choose({"Edit", "Fleet ...", "Colony Ships"});
  user.Press("Cancel");
  EXPECT_FALSE(IsChanged());

  user.Choose({"Edit", "Fleet ...", "Colony Ships"});
  user.Press("OK");
  EXPECT_EQ(user.Answer(), "Completed:: Changing Colony Ships finished.");
  user.Choose({"Edit", "Fleet ...", "Armored Transport"});
  EXPECT_THAT(user.Labels(), Contains("Armored Transports"));
  user.TypeAll({{"Moves Left", "1"}, {"Attack", "2"}, {"Defense", "999"}, {"Strength", "4"}});
  user.Press("OK");
  user.Press("OK");
  // The last two bytes are the strength, low byte first: 0x01F4 is 500. 5, 6, 7, 8 is the
  // position, which the command leaves alone.
  const Bytes presets{255, 50, 20, 5, 6, 7, 8, 0xF4, 0x01};
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Unit(1) + 6, presets},
                                          {at::Unit(5) + 6, presets},
                                          {at::Unit(4) + 6, {1, 2, 255, 5, 6, 7, 8, 4, 0}}}));
}

TEST_F(Fleet, AutoPilotOffClearsThePlayersDestinationsAndCountsThem) {
  Open();
  // The second round finds no destination left and must report 0.
  for (const char* count : {": 1", ": 0"}) {
    user.Choose({"Edit", "Fleet ...", "Auto-Pilot OFF"});
    EXPECT_EQ(user.Answer(), count + std::string(" starships changed."));
  }
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Unit(2) + 60, {0, 0, 0, 0, 0}}}));
}

}  // namespace
}  // namespace kv2ed::test
