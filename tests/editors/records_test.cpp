/*
 * Tests the editors for technologies, improvements, ship types and wonders, which share one
 * pattern: a list selects the record, OK or "more" stores it. The first tests type values past
 * their limits and compare the whole stored run, so a field that lands one byte off is noticed.
 * The later ones deal with the pattern itself: what "more", Cancel and a new selection do to
 * pending input, and what becomes of stored numbers that match no entry of a list.
 */
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using RecordEditors = WithProgram;

TEST_F(RecordEditors, Technology) {
  Open();
  user.Choose({"Edit", "Technologies"});
  EXPECT_EQ(user.Entries("Technology").front(), "Artificial Gravity");
  EXPECT_EQ(user.Value("req. Technology (2)"), "Fold Drive");
  user.Pick("Technology", "Mind Probes");
  EXPECT_EQ(user.Value("req. Technology (2)"), "**locked**");
  EXPECT_THAT(user.Labels(), Contains("very evil"));

  user.Pick("req. Technology (1)", "--without--");
  user.Pick("req. Technology (2)", "Climate Shaping");
  user.Type("Time Units", "70000");
  user.Focus("Moral");
  user.PressKey(Qt::Key_Down);
  EXPECT_THAT(user.Labels(), Contains("evil"));
  user.Press("OK");
  // Time Units stops at 65534 (0xFFFE), one below what two bytes can hold. The two requirements
  // are at +36 and +37, where "--without--" is 0 and Climate Shaping is 6.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Tech(8) + 32, {0xFE, 0xFF, 0, 0, 0, 6, 0, 0, 0, 0, 8}}}));
}

TEST_F(RecordEditors, Improvement) {
  Open();
  user.Choose({"Edit", "Improvements"});
  EXPECT_EQ(user.Value("Technology"), "Shield Fields");
  user.Pick("Technology", "**locked**");
  user.TypeAll({{"Time Required", "65535"},
                {"Maintenance", "21"},
                {"Research", "22"},
                {"Starship Weapon", "23"},
                {"Startship Defense", "24"},
                {"Trade", "25"},
                {"Pollution Elimination", "26"},
                {"Moral", "27"},
                {"plan. Defense", "300"}});
  user.Press("OK");
  // "**locked**" is stored as 255 in the first byte. Here the time may use both bytes in full, and
  // 300 is cut to 255.
  EXPECT_THAT(Saved(),
              DiffersFrom(game, {{at::Improvement(4) + 32, {255, 255, 255, 21, 22, 23, 24, 25, 26, 27, 255}}}));
}

TEST_F(RecordEditors, ShipType) {
  Open();
  WriteFile("ITEMS.BIN", "");
  user.Choose({"Edit", "Ships"});
  EXPECT_THAT(user.Entries("Req. Technology"), IsSupersetOf({"**locked**", "--without--"}));
  user.Pick("Unit", "Scout");
  EXPECT_EQ(user.Value("Base Reach"), "9");
  user.Pick("Req. Technology", "Mind Probes (8)");
  user.TypeAll({{"Moves", "21"},
                {"Attack", "22"},
                {"Defense", "23"},
                {"Strength", "300"},
                {"Construction Time", "9999"},
                {"Maintenance", "255"},
                {"Base Reach", "30"}});
  user.Press("OK");
  // Each field has its own ceiling: strength 255, construction time 5000 (0x1388), maintenance 250
  // and base reach 22. The base reach is stored apart from the rest, at +50.
  EXPECT_THAT(Saved(),
              DiffersFrom(game, {{at::Ship(2) + 32, {21, 22, 23, 255, 0x88, 0x13, 8, 250}}, {at::Ship(2) + 50, {22}}}));
}

TEST_F(RecordEditors, TheLastShipTypeLeavesTheFirstTechnologyAlone) {
  // The technology's padding is dirty, so writing it changes bytes that the ship type was read with.
  game = FullGame().SetTech(1, {"Ax"}).Put(at::Tech(1) + 3, Bytes(7, 'z'));
  Open();
  user.Choose({"Edit", "Technologies"});
  user.Press("OK");
  user.Choose({"Edit", "Ships"});
  user.Pick("Unit", "Type 50");
  // Ship type 50 starts at 701610, so its base reach at +50 would be 701660, inside the name of
  // technology 1, which starts at 701654. That is why the field is disabled.
  EXPECT_FALSE(user.IsEnabled("Base Reach"));
  user.Type("Moves", "99");
  user.Press("OK");
  // The zeros written by the technology editor have to survive; storing the ship type with the
  // bytes it was first read with would bring the z's back.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{701642, {99}}, {701657, Bytes(7, 0)}}));
}

TEST_F(RecordEditors, Wonder) {
  game.Put(at::Wonder(2) + 25, {7});
  Open();
  user.Choose({"Edit", "Wonders"});
  EXPECT_THAT(user.Entries("developed by (*)"), ElementsAre("Vurrak Empire", "Dominion of Zeth"));
  user.Press("availiable");
  user.Pick("valid until", "Mind Probes");
  user.Pick("depends from", "--without--");
  user.TypeAll({{"Time Units", "40000"},
                {"Starship Weapon", "21"},
                {"Starship Defense", "22"},
                {"plan. Defense", "23"},
                {"Research", "24"},
                {"Moral", "25"},
                {"Trade", "101"}});
  user.Press("more");
  user.Press("multiple");
  user.Press("OK");
  // In a wonder "--without--" is stored as 99, not as 0 as in a technology. The time stops at
  // 32767 (0x7FFF) and the trade value at 100.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Wonder(2) + 24, {0, 1, 1, 0xFF, 0x7F, 21, 22, 23, 24, 25, 100, 8, 99}},
                                          {at::Wonder(3) + 26, {0}}}));
}

TEST_F(RecordEditors, MoreStoresWrapsRoundAndSurvivesCancel) {
  Open();
  user.Choose({"Edit", "Improvements"});
  user.Type("Research", "50");
  // Picking another record drops the pending 50, as the 2 shown further down proves.
  user.Pick("Improvements:", "Trade Port");
  user.Type("Research", "51");
  user.Press("more");
  EXPECT_EQ(user.Value("Improvements:"), "Defense Grid");
  EXPECT_EQ(user.Value("Research"), "2");
  user.Type("Research", "52");
  // Cancel drops the 52 but cannot take back the 51, which "more" has already stored.
  user.Press("Cancel");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Improvement(5) + 36, {51}}}));
}

TEST_F(RecordEditors, NumbersThatNoEntryHasAreKeptUnlessAnotherIsPicked) {
  // 200 is the number of no technology, and a base reach of 40 is above the limit of 22 that
  // applies to typed values.
  game.Put(at::Tech(5) + 36, {200}).Put(at::Improvement(4) + 32, {200});
  game.Put(at::Ship(6) + 38, {200}).Put(at::Ship(6) + 50, {40}).Put(at::Wonder(2) + 35, {0, 200});
  struct Case {
    const char* editor;
    const char* list;
    const char* shown;
  };
  Open();
  for (const Case& c : {Case{"Technologies", "req. Technology (1)", ""}, Case{"Improvements", "Technology", ""},
                        Case{"Ships", "Req. Technology", "**locked**"}, Case{"Wonders", "valid until", "**locked**"},
                        Case{"Wonders", "depends from", "--without--"}}) {
    user.Choose({"Edit", c.editor});
    EXPECT_EQ(user.Value(c.list), c.shown);
    user.Press("OK");
  }
  // Held() looks at the game while it stays open, so the next steps can go on with it. The text
  // shown in place of an unknown number must not be stored as if it had been picked.
  EXPECT_THAT(Held(), IsIdenticalTo(game));

  user.Choose({"Edit", "Improvements"});
  user.Pick("Technology", "Fold Drive");
  user.Press("OK");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{at::Improvement(4) + 32, {3}}}));
}

}  // namespace
}  // namespace kv2ed::test
