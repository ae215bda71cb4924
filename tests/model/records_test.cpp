/*
 * Tests the record classes and their tables below the dialogs. Records are read and written
 * directly, inside the running program, and the outcome is seen in the bytes of the game, in the
 * lists the program holds, or in the database files it builds. Several tests concern what a write
 * may touch: leftover bytes after a name are cleared, but values that something else changed since
 * the record was read must stay. Others fix the order and length of the lists, on which the
 * indexes used by the editors depend.
 */
#include "model/datacons.h"
#include "model/dataempi.h"
#include "model/dataplan.h"
#include "model/dataship.h"
#include "model/datastar.h"
#include "model/datatech.h"
#include "model/dataunit.h"
#include "model/datawond.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Records = WithProgram;

// std::invoke accepts a member pointer with an object as well as with a pointer to one, so the
// same helper serves lists of both kinds.
template <class Items, class Name>
Texts Names(const Items& items, Name name) {
  Texts names;
  for (const auto& item : items) names.push_back(std::invoke(name, item));
  return names;
}

TEST_F(Records, UnchangedRecordsComeBackButForWhatTheirLayoutsNormalise) {
  game = DamagedGame(2);
  // The x and y after the closing zero are leftovers that a write replaces with zeros up to the
  // width of the field, which is 24 for wonders and 32 for the others.
  const Bytes name{'A', 'b', 0, 'x', 'y'};
  for (const int field : {at::Tech(2), at::Improvement(50), at::Ship(49), at::Wonder(25), at::Star(500),
                          at::Planet(1000) + 63, at::Empire(7)}) {
    game.Put(field, name);
  }
  // Blanks at the end of a unit's name are removed. The destination 3, 4, 5, 0 is incomplete, so
  // its four bytes are cleared while the 7 after it stays.
  game.Put(at::Unit(3000) + 26, {'A', 'b', ' ', ' ', 0}).Put(at::Unit(3000) + 60, {3, 4, 5, 0, 7});
  // A name that fills all 32 bytes has no closing zero and must come back whole. The complete
  // destination turns the 0 after it into 1.
  game.Put(at::Unit(1) + 26, Bytes(32, 'U')).Put(at::Unit(1) + 60, {3, 4, 5, 6, 0});
  Open();
  user.InProgram([] {
    ReadRecord<TechClass>(2).Write();
    ReadRecord<Constructions>(50).Write();
    ReadRecord<ShipClass>(49).Write();
    ReadRecord<WonderClass>(25).Write();
    ReadRecord<StarClass>(500).Write();
    ReadRecord<PlanetClass>(1000).Write();
    ReadRecord<EmpireClass>(7).Write();
    ReadRecord<UnitClass>(1).Write();
    ReadRecord<UnitClass>(3000).Write();
  });
  EXPECT_THAT(Held(), DiffersFrom(game, {{701698, Padded("Ab", 32)},
                                         {701732, {0, 0}},
                                         {701736, {0, 0, 0, 0}},
                                         {701741, {0}},
                                         {710360, Padded("Ab", 32)},
                                         {701556, Padded("Ab", 32)},
                                         {698910, Padded("Ab", 24)},
                                         {698954, {0}},
                                         {176863, Padded("Ab", 32)},
                                         {338926, Padded("Ab", 32)},
                                         {480893, Padded("Ab", 32)},
                                         {487754, {0}},
                                         {487771, {0}},
                                         {487820, {0}},
                                         {501307, {1}},
                                         {696204, Padded("Ab", 32)},
                                         {696238, {0, 0, 0, 0}}}));
}

// The fields that no dialog and no report shows. The tests of those cover the others.
TEST_F(Records, HiddenFieldsReachTheirTablesFromTheirOffsets) {
  game = EmptyGame().SetTech(1, {"Wheel"}).SetShip(1, "Scout", 0).SetWonder(1, "Dome", 0);
  // Little-endian fields: the first four bytes are -2, the next four 257, as they appear in the
  // row of SHIPS.DBF.
  game.Put(at::Ship(1) + 42, {0xFE, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0, 9, 'x', 'y', 'z'});
  game.SetStar(37, {"Sol", 2, {0, 12, 1000, 1001, 20000}}).SetPlanet(12, {"Earth"}).SetUnit(9, {"Ark", 1, 18});
  game.Put(at::Planet(12) + 61, {0xD2, 0x04}).Put(at::Planet(12) + 96, {1, 1}).Put(at::Planet(12) + 112, {6, 0});
  game.Put(at::Planet(12) + 116, {1, 2}).Put(at::Planet(12) + 143, {9});
  Open();
  // Asking for the stars and units makes sure their tables are built before the files are read.
  user.InProgram([] {
    GetStars();
    GetUnits();
  });
  const auto firstRow = [](const char* table) {
    const std::string file = ContentOf(table);
    // The header of a DBF file gives its own length in bytes 8 and 9 and the length of a record in
    // 10 and 11. The first byte of a record is the deletion mark, hence the + 1 and - 1.
    return file.substr(FromLittleEndian(file.substr(8, 2)) + 1, FromLittleEndian(file.substr(10, 2)) - 1);
  };
  EXPECT_THAT(firstRow("TECHNOLO.DBF"), EndsWith("  1005  0  0701655  1"));
  EXPECT_THAT(firstRow("SHIPS.DBF"), EndsWith("  9        -2       257xyz1698965"));
  EXPECT_THAT(firstRow("WONDERS.DBF"), EndsWith("   99    00100010    1697831"));
  // The planet numbers take four columns each, and 20000 does not fit, so the column is filled
  // with asterisks.
  EXPECT_THAT(firstRow("STARS.DBF"), EndsWith(" 4    22 6 4   0  1210001001****1118  40010"));
  EXPECT_THAT(firstRow("UNITS.DBF"), ::testing::AllOf(HasSubstr("  120 18  300Ark "), EndsWith("501764    9")));
  EXPECT_THAT(firstRow("PLANETS.DBF"), ::testing::AllOf(StartsWith("  12 1 0 1 0"), HasSubstr("0 257   0"),
                                                        EndsWith(" 8013333333331118 6 4342178808")));
  EXPECT_THAT(firstRow("PLANETS.DBF"), HasSubstr("    6221012" + std::string(23, '0') + "  2 65   9   0"));
  EXPECT_EQ(GetStarsCount(), 1);
  // Of the star's five planet numbers, 12 and 1000 get a row; 0, 1001 and 20000 are no planets.
  EXPECT_EQ(PlanetTable().LastRec(), 2);
}

TEST_F(Records, PlaceholdersStayInFrontWhateverTheNames) {
  // A blank and an opening bracket sort before the asterisk and the hyphen, so a plain sort over
  // everything would push the placeholders down the list.
  game = EmptyGame().SetTech(1, {"Zip"}).SetTech(2, {"(old)", 1, 1, 255}).SetTech(3, {" blank"}).SetTech(4, {"Zip"});
  Open();
  EXPECT_THAT(Names(GetTech(), &TechClass::Technology),
              ElementsAre("**locked**", "--without--", " blank", "(old)", "Zip", "Zip"));
  // Of two equal names the one with the lower number comes first: technology 1 is at index 4,
  // technology 4 at index 5.
  EXPECT_EQ(GetTech()[4]->TechSeq, 1);
  EXPECT_EQ(GetTechWonder()[1]->TechSeq, 99);
  EXPECT_EQ(GetTechWonderKey(4), 5);
  EXPECT_EQ(GetTechWonderKey(0), 1);

  std::vector<std::pair<int, int>> links;
  TechLinkTable().ForEach([&](const TechLinkRow& row) { links.emplace_back(row.TLNEWKEY, row.TLREQKEY); });
  // A technology with two requirements gets two rows, one without any gets a single row with 0.
  EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {2, 255}, {3, 0}, {4, 0}}));
}

TEST_F(Records, UnusedNamesEndTheListsUnlessTheMarkerFileExists) {
  for (const std::string& unused : {std::string("x"), std::string("   "), std::string(32, 'x')}) {
    game.SetTech(3, {unused}).SetShip(2, unused, 0).SetImprovement(3, " ", 0).SetWonder(2, " ", 0);
    Open();
    // The two placeholders and technologies 1 and 2; the unused name at 3 cuts off all that
    // follow.
    EXPECT_EQ(GetTech().size(), 4);
    EXPECT_THAT(Names(GetShip(), &ShipClass::ShipName), ElementsAre("Colony Ship"));
    EXPECT_THAT(Names(GetConst(), &Constructions::ConstName), ElementsAre("Hydroponic Farm", "Orbital Shipyard"));
    EXPECT_THAT(Names(GetWonders(), &WonderClass::WonderName), ElementsAre("Sky Elevator"));
  }

  WriteFile("ITEMS.BIN", "");
  Open();
  // With the marker file all 149 technologies are listed after the two placeholders.
  EXPECT_EQ(GetTech().size(), 151);
  EXPECT_EQ(GetShip().size(), 5);
  TechClass& unused = *GetTech()[2];
  EXPECT_EQ(unused.Technology, "?Technology not in use!");
  unused.TimeUnits = 7;
  user.InProgram([&] { ChgTechFile(unused); });
  // The text shown for an unused name is for display. Had it been written back, the 32 stored x's
  // would differ here.
  EXPECT_THAT(Held(), DiffersFrom(game, {{at::Tech(3) + 32, {7, 0}}}));
}

TEST_F(Records, UnitsAreCountedByOwnerAndTypeAndRebuiltInPlace) {
  // Owners 0 and 200 are no civilizations, and unit 12 has nothing but blanks for a name.
  game.SetUnit(10, {"Stray", 0}).SetUnit(11, {"Ghost", 200}).SetUnit(12, {"  "});
  Open();
  user.InProgram([] {
    GenUnits();
    GenUnits();
  });
  // A second build that appended to the first would double this number. The counts below add up to
  // 8, as the two units with impossible owners have rows but belong to no civilization.
  EXPECT_EQ(UnitTable().LastRec(), 10);
  Texts counts;
  for (const std::vector<UnitCount>& civilization : GetUnitStat()) {
    counts.emplace_back();
    for (const UnitCount& count : civilization) counts.back() += NumberPair(count.shipType, count.units) + ' ';
  }
  EXPECT_THAT(counts, ElementsAre("1,2 2,1 18,1 4,1 ", "5,1 1,1 ", "3,1 ", "", "", "", ""));
}

TEST_F(Records, SpendingSharesAreScaledBackUnlessThatWouldDestroyThem) {
  struct Case {
    Bytes stored;
    Shares shown;
    Shares set;
    Bytes written;
  };
  // Shares are shown as percentages of their sum and scaled back to it: with a sum of 10, 50, 25,
  // 25 is written as 5, 2, 2. The percentages are stored as they are when the sum is 0, when
  // scaling would leave nothing (40, 30, 30 of 1), or when it would overflow a byte (90 percent of
  // 300 is 270).
  const std::vector<Case> cases{{{3, 3, 4}, {30, 30, 40}, {50, 25, 25}, {5, 2, 2}},
                                {{1, 1, 1}, {33, 33, 33}, {33, 33, 33}, {1, 1, 1}},
                                {{0, 0, 0}, {0, 0, 0}, {20, 30, 50}, {20, 30, 50}},
                                {{1, 0, 0}, {100, 0, 0}, {40, 30, 30}, {40, 30, 30}},
                                {{100, 100, 100}, {33, 33, 33}, {90, 5, 5}, {90, 5, 5}}};
  for (const Case& c : cases) {
    game.Put(at::Empire(3) + 6816, c.stored);
    Open();
    user.InProgram([&] {
      EmpireClass& empire = GetEmpires()[2];
      EXPECT_EQ(empire.Spending, c.shown);
      empire.Spending = c.set;
      empire.Write();
      // A second write must not scale the shares again.
      empire.Write();
    });
    EXPECT_THAT(Held(), DiffersFrom(game, {{at::Empire(3) + 6816, c.written}}));
  }
}

TEST_F(Records, ACivilizationNeverBringsBackOlderValues) {
  Open();
  user.InProgram([] {
    EmpireClass& player = GetEmpires()[0];
    player.TaxRate = 77;
    ImageEdit image;
    // ImageEdit counts positions from 1, so 365965 is the byte that the comparison below calls
    // 365964.
    image.PutNumber({365965, 4}, 0x01000000);
    image.PutNumber({359186, 1}, 2);
    image.WriteBack();
    player.Write();
    EXPECT_EQ(player.ResFactor(), 300);
  });
  // The record was read before the image was edited. Its write adds the 77 and must leave the
  // newer capital and government standing.
  EXPECT_THAT(Held(), DiffersFrom(game, {{359185, {2}}, {365964, {0, 0, 0, 1, 77}}}));
}

TEST_F(Records, WritePlanetNeedsAPlanetsRow) {
  Open();
  user.InProgram([] {
    GetStars();
    // First there is no current row to take the planet from, then the row has an offset that fits
    // no planet. Neither call may change the game.
    PlanetTable().GoTo(0);
    WritePlanet();
    PlanetTable().GoTo(1);
    PlanetTable().ReplaceCurrent({.PLANOFFSET = 177027});
    WritePlanet();
  });
  EXPECT_FALSE(IsChanged());
}

TEST_F(Records, TheTablesOfTheLastBuildCanBeOpenedAgain) {
  Open();
  user.Choose({"File", "Close"});
  // Closing the game leaves the files behind, and they open without one. Text fields in them are
  // padded with blanks, hence the trimming.
  UseShipsDbf();
  EXPECT_EQ(TrimRight(ShipTable().Current().SHNAME), "Armored Transport");
  UseWondersDbf();
  EXPECT_EQ(WonderTable().LastRec(), 3);
  // With true the table starts out empty instead of keeping its three rows.
  UseWondersDbf(true);
  EXPECT_EQ(WonderTable().LastRec(), 0);
}

}  // namespace
}  // namespace kv2ed::test
