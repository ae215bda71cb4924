/*
 * Covers the dialogs for the player's money, names, government, technology flag and relations.
 * Each test types values, stores them with OK and compares single bytes of the saved game, given
 * as plain file offsets. The limits are checked by typing past them, and stored values that are
 * already odd are planted in the game beforehand. The last test runs the dialogs one after another
 * in the same game, because each has to start from what the earlier ones stored.
 */
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Editing = WithProgram;

TEST_F(Editing, MoneyIsLimitedAndTouchesNothingElse) {
  // The amount is four bytes, low byte first, and is held between 0 and 16777215 (0x00FFFFFF):
  // 20000000 is cut to that, -5 becomes 0.
  const std::vector<std::pair<std::string, Bytes>> typedAndStored{
      {"20000000", {0xFF, 0xFF, 0xFF, 0x00}}, {"500", {0xF4, 0x01, 0, 0}}, {"-5", {0, 0, 0, 0}}};
  for (const auto& [typed, stored] : typedAndStored) {
    Open();
    user.Choose(menu::kMoney);
    EXPECT_EQ(user.Value("desired capital:"), "16777215");
    user.Type("desired capital:", typed);
    user.Press("OK");
    EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, stored}}));
  }
}

TEST_F(Editing, TheCapitalIsShownInFullWithItsSign) {
  // Read as a signed number, 0xFFFFFE0C is -500. The last row is the smallest 32-bit value, which
  // has no positive counterpart and breaks code that negates before formatting.
  const std::vector<std::pair<Bytes, std::string>> storedAndShown{{{0, 0, 0, 0}, "0"},
                                                                  {{0xE8, 0x03, 0, 0}, "1.000"},
                                                                  {{0x0C, 0xFE, 0xFF, 0xFF}, "-500"},
                                                                  {{0, 0, 0, 0x80}, "-2.147.483.648"}};
  for (const auto& [stored, shown] : storedAndShown) {
    game.Put(365964, stored);
    Open();
    user.Choose(menu::kMoney);
    EXPECT_THAT(user.Labels(), Contains(shown));
    user.Press("Cancel");
  }
}

TEST_F(Editing, ThePlayersFieldsLandInTheirPlaces) {
  Open();
  user.Choose(menu::kPlayer);
  EXPECT_EQ(user.Value("Player"), "Admiral Reyes");
  EXPECT_THAT(user.Labels(), Contains("Imperial"));
  user.TypeAll({{"Player", "Jürg€n"}, {"political party", std::string(40, 'p')}, {"civilization", ""}});
  user.Focus("Government");
  user.PressKey(Qt::Key_Up);
  EXPECT_THAT(user.Labels(), Contains("Democracy"));
  user.Press("finish technology");
  user.Press("OK");
  // The ü is stored as the single byte 0x81 and the euro sign, which the game's character set
  // lacks, is dropped. Forty letters are cut to 32, filling the field with no closing zero, and an
  // empty text clears all 32 bytes.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{697445, Padded("J\x81rgn", 32)},
                                          {697509, Bytes(32, 'p')},
                                          {359153, Bytes(32, 0)},
                                          {359185, {1}},
                                          {365792, {1}}}));
}

TEST_F(Editing, TextsThatAreNotEditedComeBackByteForByte) {
  // Three passes of 96 bytes start at 1, 86 and 171 and overlap, so each byte value from 1 to 255
  // is tried. No zero occurs, so the fields are full to the last byte.
  for (int first = 1; first <= 255; first += 85) {
    int byte = first;
    for (const int field : {697445, 697509, 359153}) {
      for (int i = 0; i < 32; ++i) game.Put(field + i, {std::min(byte++, 255)});
    }
    Open();
    user.Choose(menu::kPlayer);
    user.Press("OK");
    EXPECT_THAT(Saved(), IsIdenticalTo(game));
  }
}

TEST_F(Editing, FinishTechnologyStaysInsideTheFlags) {
  // The flag lies at 365789 plus the number of the technology: 149 gives 365938, while 150 and 175
  // would land past the flags and must write nothing.
  const std::vector<std::pair<int, std::vector<Change>>> cases{{149, {{365938, {1}}}}, {150, {}}, {175, {}}};
  for (const auto& [researched, changes] : cases) {
    game.Put(365787, {researched});
    Open();
    user.Choose(menu::kPlayer);
    user.Press("finish technology");
    user.Press("OK");
    EXPECT_THAT(Saved(), DiffersFrom(game, changes));
  }
}

TEST_F(Editing, EachRelationHasItsOwnCellAndTheDeadAreDisabled) {
  // One relation of the dead civilization 5 and the relation of civilization 3 to itself are given
  // values out of range.
  game.Put(at::Empire(7) + 33, {0}).Put(at::Empire(5) + 6862, {200}).Put(at::Empire(3) + 6864, {77});
  Open();
  user.Choose(menu::kWarAndPeace);
  EXPECT_THAT(user.Labels(), IsSupersetOf({"Dominion of Zeth", "Domi", "Oru"}));
  EXPECT_FALSE(user.IsEnabled("Brevonn Council, Humanity"));
  EXPECT_FALSE(user.IsEnabled("Humanity, Brevonn Council"));
  user.TypeAll({{"Vurrak Empire, Pellans", "1"}, {"Rebels, Dominion of Zeth", "12"}, {"Humanity, Rebels", "8"}});
  user.Press("OK");
  // A cell lies at +6861 plus the number of the other civilization, so Humanity's view of the
  // Rebels, number 7, is at +6868. OK also brings the 200 of the disabled cell down to 9, but
  // leaves the 77 on the diagonal alone.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{386307, {1}}, {487760, {9}}, {366021, {8}}, {447175, {9}}}));
}

TEST_F(Editing, LaterEditorsShowAndKeepWhatMoneyAndPlayerStored) {
  Open();
  user.Choose(menu::kMoney);
  user.Type("desired capital:", "500");
  user.Press("OK");
  user.Choose(menu::kPlayer);
  user.TypeAll({{"civilization", "Terrans"}, {"Government", "2"}});
  user.Press("finish technology");
  user.Press("OK");
  user.Choose(menu::kWarAndPeace);
  user.Type("Terrans, Vurrak Empire", "9");
  user.Press("OK");

  // The menu entry keeps its old text after the renaming, while the title of the dialog shows the
  // new name.
  user.Choose(menu::Empire("1. Humanity"));
  EXPECT_EQ(user.Title(), "Terrans");
  EXPECT_THAT(user.MarkedEntries("Research"), Contains("Fold Drive [3]"));
  user.Press("Finance");
  EXPECT_EQ(user.Value("Treasury"), "500");
  user.Press("OK");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {0xF4, 0x01, 0, 0}},
                                          {359153, Padded("Terrans", 32)},
                                          {359185, {2}},
                                          {365792, {1}},
                                          {366016, {9}}}));
}

}  // namespace
}  // namespace kv2ed::test
