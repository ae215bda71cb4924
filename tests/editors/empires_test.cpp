/*
 * Checks the civilization dialog from both ends: values typed into its pages are looked up as
 * bytes in the saved image, and bytes put into the image are looked for on the pages. Offsets
 * count from at::Empire(number), the start of one civilization's record. The last two tests call
 * the rules for shares and wordings directly.
 */
#include "editors/commands.h"
#include "editors/empires_rules.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Civilizations = WithProgram;

TEST_F(Civilizations, EachPagesControlsLandInTheirFields) {
  const std::vector<std::pair<int, std::string>> items{{1, "1. Humanity"}, {2, "2. Vurrak Empire"}, {7, "7. Rebels"}};
  for (const auto& [number, item] : items) {
    SCOPED_TRACE(item);
    Open();
    user.Choose(menu::Empire(item));
    // Fusion Power is marked at the start, so picking it takes the mark away, while picking Mind
    // Probes sets one. The flag of technology n is at 6636 + n: byte 6638 goes to 0 and byte 6644
    // to 1.
    user.Pick("Research", "Fusion Power [2]");
    user.Pick("Research", "Mind Probes [8]");

    user.Press("Finance");
    // Shares of 50, 30 and 30 add up to 110 and are saved as 45, 27 and 28. The treasury of -2
    // becomes FE FF FF FF, and 258 becomes the bytes 2 and 1, lowest first.
    user.TypeAll({{"Treasury", "-2"},
                  {"tax rate", "61"},
                  {"social spending", "50"},
                  {"military spending", "30"},
                  {"research spending", "30"},
                  {"extra spending", "258"},
                  {"government", "2"}});

    user.Press("Character");
    // A difficulty of 0 is kept for civilization 1 but saved as 1 for the other two. Moral -5 is
    // the byte 251, which is 256 - 5.
    user.TypeAll({{"Difficulty", "0"}, {"Moral", "-5"}});
    EXPECT_EQ(user.IsEnabled("Greed"), number != 1);
    if (number != 1) {
      user.TypeAll({{"Personality", "6"}, {"Aggression", "9"}, {"Greed", "8"}, {"Ethics", "3"}, {"Cooperation", "2"}});
    }

    user.Press("Espionage");
    EXPECT_EQ(user.IsEnabled("Vurrak Empire, spend for spying"), number != 2);
    EXPECT_FALSE(user.IsEnabled("Brevonn Council, destabilize"));
    user.Press("Pellans, destabilize");
    user.Press("Dominion of Zeth, destabilize");
    // The least 32-bit number is saved as 00 00 00 80, and 999 as 255, the most a byte can hold.
    user.TypeAll({{"Dominion of Zeth, spend for spying", "-2147483648"},
                  {"Oru, revenge", "999"},
                  {"destab. rate", "71"},
                  {"spy rate", "72"}});
    user.Press("OK");

    const int base = at::Empire(number);
    const Bytes character = number == 1 ? Bytes{0, 2, 4, 5, 6, 7, 251} : Bytes{1, 6, 9, 8, 3, 2, 251};
    EXPECT_THAT(Saved(), DiffersFrom(game, {{base + 32, {2}},
                                            {base + 6638, {0}},
                                            {base + 6644, {1}},
                                            {base + 6811, {0xFE, 0xFF, 0xFF, 0xFF, 61, 45, 27, 28}},
                                            {base + 6846, {0, 0, 0, 0x80}},
                                            {base + 6860, {72}},
                                            {base + 6869, {2, 1}},
                                            {base + 6871, character},
                                            {base + 6882, {255}},
                                            {base + 6926, {71, 0, 0, 0, 0, 0, 0, 1}}}));
  }
}

TEST_F(Civilizations, ThePagesShowTheRecordAndRestoreAndCancelUndo) {
  Open();
  user.Choose(menu::Empire("2. Vurrak Empire"));
  EXPECT_EQ(user.Value("currently working on"), "Fold Drive [3]");
  EXPECT_THAT(user.Labels(), Contains("40"));
  EXPECT_THAT(user.Entries("Wonders"), ElementsAre("Great Archive", "Sky Elevator"));
  user.Pick("Research", "Water Mining [1]");
  user.Pick("Research", "Mind Probes [8]");
  user.Press("Restore");
  EXPECT_THAT(user.MarkedEntries("Research"), ElementsAre("Fusion Power [2]", "Water Mining [1]"));

  user.Press("Finance");
  EXPECT_THAT(user.Labels(), IsSupersetOf({"12", "Democracy"}));
  user.Type("Treasury", "1");
  user.Press("Character");
  user.Focus("Difficulty");
  user.PressKey(Qt::Key_Up);
  // KeyTextsCoverEveryValue ties these wordings to numbers: "smart" is difficulty 4, "aggressive
  // +" aggression 4 and "very -" cooperation 7.
  EXPECT_THAT(user.Labels(), IsSupersetOf({"smart", "Personality Module 2", "aggressive +", "somewhat", "fairly +",
                                           "very -", "neutral"}));
  user.Press("Cancel");
  EXPECT_FALSE(IsChanged());

  user.Choose(menu::kWarAndPeace);
  user.Press("OK");
  EXPECT_THAT(Saved(), IsIdenticalTo(game));
}

TEST_F(Civilizations, ThePageKeysTurnThePagesWhereverTheFocusIs) {
  struct Turn {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* labelOnPage;
  };
  // The pages form a ring: Ctrl+Tab on the fourth leads to the first, and Ctrl+Shift+Tab back to
  // the fourth. The eight turns end on the page they began with, which the second round, with the
  // focus on Cancel, relies on.
  const std::vector<Turn> turns{{Qt::Key_Tab, Qt::ControlModifier, "Treasury"},
                                {Qt::Key_PageDown, Qt::ControlModifier, "Difficulty"},
                                {Qt::Key_PageDown, Qt::ControlModifier, "spend for spying"},
                                {Qt::Key_Tab, Qt::ControlModifier, "currently working on"},
                                {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "spend for spying"},
                                {Qt::Key_PageUp, Qt::ControlModifier, "Difficulty"},
                                {Qt::Key_PageUp, Qt::ControlModifier, "Treasury"},
                                {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "currently working on"}};
  Open();
  user.Choose(menu::Empire("2. Vurrak Empire"));
  for (const char* focus : {"OK", "Cancel"}) {
    user.Focus(focus);
    for (const Turn& turn : turns) {
      SCOPED_TRACE(turn.labelOnPage);
      user.PressKey(turn.key, turn.modifiers);
      EXPECT_THAT(user.Labels(), Contains(turn.labelOnPage));
      EXPECT_EQ(user.FocusedLabel(), focus);
    }
  }

  // Inside a page too, where the keys turn the page and leave the value alone.
  user.Press("Character");
  user.Focus("Difficulty");
  user.PressKey(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_THAT(user.Labels(), Contains("Treasury"));
  user.Focus("Treasury");
  user.PressKey(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_THAT(user.Labels(), Contains("Difficulty"));
  user.Press("OK");
  // The saved game would differ if a page key had also stepped the number in Difficulty or
  // Treasury.
  EXPECT_THAT(Saved(), IsIdenticalTo(game));
}

TEST_F(Civilizations, WhatThePagesCannotShowOrHoldIsKept) {
  const int base = at::Empire(1);
  // The four bytes at 6811 are 0x01312D00 with the lowest first, a treasury of 20000000.
  game.Put(base + 32, {9}).Put(base + 6634, {200}).Put(base + 6811, {0x00, 0x2D, 0x31, 0x01}).Put(base + 6877, {128});
  game.Put(base + 6636, {0, 1, 44}).Put(base + 6645, {1, 200}).Put(base + 6790, {33}).Put(base + 6932, {3});
  Open();
  user.Choose(menu::Empire("1. Humanity"));
  EXPECT_EQ(user.Value("currently working on"), " [0]");
  user.Press("Finance");
  EXPECT_EQ(user.Value("Treasury"), "20000000");
  EXPECT_THAT(user.Labels(), Contains("?"));
  user.Focus("Treasury");
  user.Press("OK");
  // Confirming without typing rewrites only these bytes: 0, 1, 44 at 6636 become 1, 1, 0, and the
  // 3 at 6932 becomes 1. The other odd values, such as 9 at 32 or 128 at 6877, come back
  // untouched.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{base + 6636, {1, 1, 0}}, {base + 6932, {1}}}));
}

TEST_F(Civilizations, TheDeadAreRefusedExceptThePlayerAndTheRebels) {
  // A 0 in byte 33 marks a civilization as dead. The name fills the first 32 bytes of the record;
  // the new one reaches the window's title, while the menu goes on saying Rebels.
  game.Put(at::Empire(1) + 33, {0}).Put(at::Empire(7) + 33, {0}).Put(at::Empire(7), Padded("Pirates", 32));
  Open();
  EXPECT_THAT(user.MenuItems({"Edit", "Empires ..."}),
              ElementsAre("War and Peace", "", "1. Humanity", "2. Vurrak Empire", "3. Pellans", "4. Oru",
                          "5. Brevonn Council", "6. Dominion of Zeth", "7. Rebels"));
  EXPECT_FALSE(user.CanChoose(menu::Empire("5. Brevonn Council")));
  EXPECT_TRUE(user.CanChoose(menu::Empire("1. Humanity")));
  user.Choose(menu::Empire("7. Rebels"));
  EXPECT_EQ(user.Title(), "Pirates");
  // The menu entry is disabled, so the call is made directly: ShowEmpires has to refuse a dead
  // civilization on its own.
  user.InProgram([] { ShowEmpires(5); });
  EXPECT_EQ(user.Answer(), "Brevonn Council: This civilization is no more alive.");
}

TEST_F(Civilizations, SharesAreBroughtToAHundred) {
  // The first two shares are scaled and rounded down, and the third takes the rest: 60, 30 and 20
  // add up to 110, which gives 54, 27 and 100 - 81 = 19. With a sum of 0 there is nothing to
  // scale, and the third gets it all.
  const std::vector<std::pair<Shares, Shares>> cases{{{50, 30, 20}, {50, 30, 20}}, {{100, 100, 100}, {33, 33, 34}},
                                                     {{90, 9, 0}, {90, 9, 1}},     {{60, 30, 20}, {54, 27, 19}},
                                                     {{70, 0, 0}, {100, 0, 0}},    {{0, 0, 0}, {0, 0, 100}}};
  for (const auto& [entered, normalized] : cases) EXPECT_EQ(NormalizeShares(entered), normalized);
}

TEST_F(Civilizations, KeyTextsCoverEveryValue) {
  // Strings the texts for -1 to 10 together, so values off the scale are covered as well.
  // Difficulty 0 has an empty text, hence the two bars in a row.
  const auto fromMinusOneToTen = [](std::string (*wording)(int)) {
    std::string all;
    for (int value = -1; value <= 10; ++value) all += wording(value) + '|';
    return all;
  };
  EXPECT_EQ(fromMinusOneToTen(ShowDifficulty), "?||brain dead|dumb|average|smart|genius|incredible!|?|?|?|?|");
  EXPECT_EQ(fromMinusOneToTen(ShowAggression),
            "?|?|very aggressive|very aggressive +|aggressive|aggressive +|passive|very passive +|very passive|"
            "totally passive +|totally passive|?|");
  EXPECT_EQ(fromMinusOneToTen(ShowCooperation),
            "?|?|not -|not|not +|somewhat -|somewhat|somewhat +|very -|very|very +|very|");
  EXPECT_EQ(fromMinusOneToTen(ShowEvilState), "good ++|good ++|good|+++|++|+|neutral|-|--|---|evil|evil --|");
}

}  // namespace
}  // namespace kv2ed::test
