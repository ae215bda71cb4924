/*
 * Has the program write reports and checks the files, either line by line or by their shape. A
 * test fills the fixture's game, calls Open(), and gets the report's lines back from Write();
 * where just order and paging matter, Outline() reduces them to a short string of page headers,
 * first words, summaries and form feeds. Tests that change the game afterwards call Open() again
 * before the next report.
 */
#include <algorithm>

#include "platform/runtime/file.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

class Reports : public WithProgram {
 protected:
  // Starts without entries, so that a report lists just what the test itself puts in.
  Reports() { game = EmptyGame(); }

  // Writes a report and returns its lines.
  Texts Write(const std::string& item, const char* lowestClass = nullptr) {
    // A file left by an earlier call would bring up the overwrite question, which nothing here
    // answers.
    std::filesystem::remove("OUT.KVR");
    user.Choose(menu::Report(item));
    user.ChooseFile("OUT.KVR");
    // The planet reports ask for a class before they write, so they need this argument; for the
    // others it stays null.
    if (lowestClass != nullptr) {
      user.Type("lowest class to list", lowestClass);
      user.Press("OK");
    }
    // Answer() gives a box as its title and text joined by ": ", hence the prefix.
    EXPECT_THAT(user.Answer(), StartsWith("Report Done!: "));

    std::string text = ContentOf("OUT.KVR");
    // 0xB3 is the vertical line in the DOS code pages; as '|' it lets the expected rows be plain
    // ASCII. The 0xC4 of the horizontal rule stays as it is.
    std::ranges::replace(text, '\xB3', '|');
    Texts lines;
    std::size_t start = 0;
    // What follows the last CR LF becomes a line too, even when empty: "A\r\nB\r\n\f" gives "A",
    // "B" and "\f".
    for (auto end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
  }

  // A report's shape: the first word of each line, "^" for a form feed, and each page's header as "page".
  static std::string Outline(const Texts& lines) {
    std::string outline;
    for (const std::string& line : lines) {
      if (line == "\f") outline += "^ ";
      if (line.find(" page ") != std::string::npos) outline += "page ";
      if (line.starts_with("Summary")) outline += "sum ";
      // Takes lines from Write(), where the bars are already '|'. Technology rows end in their key
      // and not in a bar, so they would not show up in an outline.
      if (line.ends_with("| ")) outline += line.substr(0, line.find(' ')) + ' ';
    }
    return outline;
  }
};

TEST_F(Reports, AWholeFile) {
  // The values after the name are time, both requirements and moral: Axe with 7, 1, 0, 4 is listed
  // as 7, (good), 1, 0.
  game.SetTech(1, {"wheel", 65535, 0, 255, 0}).SetTech(2, {"Axe", 7, 1, 0, 4});
  Open();
  EXPECT_THAT(
      Write("Technologies (alpha)"),
      ElementsAre("", "Technologies (alpha)                                            page 1", "",
                  "Technology                       |  Time | Moral   | rq.1 | rq.2 | Key", std::string(70, '\xC4'),
                  "Axe                              |     7 | (good)  |    1 |    0 |   2",
                  "wheel                            | 65535 | neutral |    0 |  255 |   1", "",
                  "Technologies Listed: 2", "", "report generated from GAME.KV by KV2ED", "\f"));
  // Index 5 is the first row, after a blank line, the page header, another blank line, the column
  // titles and the rule. By number, wheel with key 1 comes before Axe with key 2.
  EXPECT_THAT(Write("Technologies (numeric)")[5], StartsWith("wheel"));
}

TEST_F(Reports, EachReportsLine) {
  game.SetImprovement(1, "Farm", 9).SetShip(1, "Scout", 9).SetWonder(1, "Dome", 9);
  game.SetStar(1, {"Sol", 4, {1, 2}}).SetPlanet(1, {"Earth", 1, 65535}).SetPlanet(2, {"Odd", 9, 0, 21});
  // The two bytes 0xFF read as one unsigned 16-bit number: Odd has 65535 in the column before the
  // last where Earth has 0.
  game.Put(at::Planet(2) + 56, {0, 0xFF, 0xFF});
  game.SetUnit(1, {"Ark", 1, 1, {9, 3, 2, 11, 1}}).SetUnit(2, {"Bee", 1, 1, {0, 3, 2, 11, 1}}).SetUnit(3, {"Cog", 4});
  // The position 100,100 takes seven characters in a column of five, so Bee's row shows stars
  // there.
  game.Put(at::Unit(2) + 9, {100, 100}).Put(at::Unit(2) + 58, {1});
  Open();
  // The name must not be longer than the width, since the unsigned difference would wrap to a huge
  // count.
  const auto line = [](const std::string& name, std::size_t width, const char* cells) {
    return name + std::string(width - name.size(), ' ') + " | " + cells + " | ";
  };
  EXPECT_EQ(
      Write("Improvements")[6],
      line("Farm", 32, "     9 |   300 |      1 |        2 |      3 |       4 |      5 |     6 |      7 |       8"));
  EXPECT_EQ(Write("Star Ships Blue Prints")[6],
            line("Scout", 30, "    3 |      4 |      5 |        6 |   700 |      9 |      8 |     9"));
  EXPECT_EQ(Write("Wonders")[6],
            line("Dome", 32,
                 "yes   | no    | yes   |  2000 |     11 |     12 |     13 |   14 |    15 |    16 |     99 |      9"));
  EXPECT_THAT(
      Write("all planets", "0"),
      IsSupersetOf(
          {line("Earth", 32,
                "11,12 |   3,4 |    20 | 65535 | Human | Oru   |   2210 |    80 |      65 |       2 |     300 | "
                "     20 |       0 | 333333333"),
           line("Odd", 32,
                "11,12 |   3,4 |    21 |     0 | !     | Oru   |   2210 |    80 |      65 |       2 |     300 | "
                "     20 |   65535 | 333333333"),
           std::string("Planets Listed:2")}));
  // The summary covers one civilization: Ark and Bee give 2 x 10 attack, 2 x 7 defense and 2 x 120
  // strength, while Cog belongs to another.
  EXPECT_THAT(
      Write("all starships"),
      IsSupersetOf(
          {line("Ark", 32,
                "  5,6 |   7,8 | Humanity |     4 |      10 |        7 |      120 | autopilot |    no |   9,3 |  2,11"),
           line("Bee", 32,
                "***** |   7,8 | Humanity |     4 |      10 |        7 |      120 |  sentried |   yes |       |      "),
           line("Cog", 32,
                "  5,6 |   7,8 |      Oru |     4 |      10 |        7 |      120 |         - |    no |       |      "),
           std::string("Summary: Attack:        20    Defense:        14    Strength:       240    ")}));
}

TEST_F(Reports, APageHolds53LinesAndARejectedRowOpensTheNext) {
  std::string fullPage = "page ";
  for (int n = 1; n <= 53; ++n) {
    game.SetUnit(n, {"U"});
    fullPage += "U ";
  }
  Open();
  EXPECT_EQ(Outline(Write("Starfleet (own)")), fullPage + "sum ^ ");
  // V sorts after every U and so comes 54th. It belongs to civilization 2 and is not listed, yet
  // it ends the full page, and the second page has a header and the summary but no row.
  game.SetUnit(54, {"V", 2});
  Open();
  EXPECT_EQ(Outline(Write("Starfleet (own)")), fullPage + "^ page sum ^ ");
  game.SetUnit(54, {"V", 1});
  Open();
  const Texts lines = Write("Starfleet (own)");
  EXPECT_EQ(Outline(lines), fullPage + "^ page V sum ^ ");
  EXPECT_THAT(lines, Contains(EndsWith(" page 2")));
}

TEST_F(Reports, EachCivilizationsUnitsHaveTheirOwnPagesAndSummary) {
  game.SetUnit(1, {"b", 3}).SetUnit(2, {"C", 3}).SetUnit(3, {"Z", 2}).SetUnit(4, {"A", 3});
  Open();
  // Civilization 1 has no units and gets a summary without a page. Within civilization 3 the names
  // sort regardless of case: A, b, C.
  EXPECT_EQ(Outline(Write("all starships")), "sum page Z sum ^ page A b C sum ^ ");
  EXPECT_EQ(Outline(Write("Starfleet (own)")), "page sum ^ ");
}

TEST_F(Reports, PlanetsAreFilteredAndListedDownToTheLowestClass) {
  // The number after a star's name is its civilization, as it is for planets. Planets given no
  // class have 20.
  game.SetStar(1, {"", 0, {1}}).SetStar(2, {"", 1, {2, 3, 6}}).SetStar(3, {"", 2, {4}}).SetStar(4, {"", 7, {5}});
  game.SetPlanet(1, {"nobodys"}).SetPlanet(2, {"near", 0, 0, 25}).SetPlanet(3, {"home", 1}).SetPlanet(4, {"foreign"});
  game.SetPlanet(5, {"rebels"}).SetPlanet(6, {"poor", 0, 0, 19});
  Open();
  // The highest class comes first, and equal classes go by falling planet number: 5, 4, 3, 1.
  // Poor, with 19, is below the limit.
  EXPECT_EQ(Outline(Write("all planets", "20")), "page near rebels foreign home nobodys ^ ");
  // The star counts as well: foreign has no owner itself but lies at a star of civilization 2, so
  // it is not free.
  EXPECT_EQ(Outline(Write("free planets", "20")), "page near rebels nobodys ^ ");
  EXPECT_EQ(Outline(Write("own, free planets", "0")), "page near poor ^ ");
  EXPECT_EQ(Outline(Write("all planets", "26")), "^ ");
}

TEST_F(Reports, EmptyTablesGiveNoPage) {
  Open();
  EXPECT_THAT(Write("Wonders"),
              ElementsAre("", "Wonders Listed: 0", "", "report generated from GAME.KV by KV2ED", "\f"));
  EXPECT_EQ(Outline(Write("all starships")), "sum ^ ");
}

TEST_F(Reports, WondersGoByTechnologyOnceTheTreeHasBeenShown) {
  game = SampleGame();
  Open();
  // The order changes within the running program, so both reports must come from the same run, one
  // before and one after the tree is shown.
  EXPECT_EQ(Outline(Write("Wonders")), "page Great Peace Sky ^ ");
  user.Choose(menu::kTree);
  EXPECT_EQ(Outline(Write("Wonders")), "page Peace Sky Great ^ ");
}

TEST_F(Reports, AnExistingFileIsReplacedOnlyAfterYesAndOk) {
  WriteFile("OLD.KVR", "old");
  Open();
  user.Choose(menu::Report("Wonders"));
  user.ChooseFile("OLD.KVR");
  EXPECT_EQ(user.FocusedLabel(), "No");
  EXPECT_EQ(user.Answer("No"), "Wonder: File exists - overwrite?");
  // After No there is still a dialog to cancel, and only then does the program say that no report
  // was done.
  user.Press("Cancel");
  EXPECT_EQ(user.Answer(), "Wonder: No report done: no file defined to save to.");

  for (const std::string button : {"Cancel", "OK"}) {
    // In the second round this proves that Yes followed by Cancel left the old file untouched.
    EXPECT_EQ(ContentOf("OLD.KVR"), "old");
    user.Choose(menu::Report("all planets"));
    user.ChooseFile("OLD.KVR");
    user.Press("Yes");
    EXPECT_EQ(user.Value("lowest class to list"), "20");
    user.Press(button.c_str());
  }
  EXPECT_EQ(user.Answer(), "Report Done!: all planets");
  EXPECT_THAT(ContentOf("OLD.KVR"), HasSubstr("Planets Listed:0"));
}

TEST_F(Reports, AFailureIsReportedAndHarmsNoFile) {
  game = SampleGame();
  WriteFile("OLD.KVR", "old");
  Open();
  std::filesystem::create_symlink("GAME.KV", "LINK.KVR");
  // Presses Yes to the overwrite question, so the named file must exist already.
  const auto expectFailureOn = [&](const char* name) {
    const std::string before = ContentOf(name);
    user.Choose(menu::Report("Wonders"));
    user.ChooseFile(name);
    user.Press("Yes");
    EXPECT_EQ(user.Answer(), kNotWritten) << name;
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(ContentOf(name) == before) << name;
  };
  for (const char* name : {"GAME.KV", "LINK.KVR", "SHIPS.DBF", "SHIPS01.NTX"}) expectFailureOn(name);

  // Comes after the loop, so that the failures above are due to the choice of file and not to the
  // limit.
  const FileSizeLimit limit(500);
  expectFailureOn("OLD.KVR");
  user.Choose(menu::Report("Wonders"));
  user.ChooseFile("NEW.KVR");
  EXPECT_EQ(user.Answer(), kNotWritten);
  EXPECT_FALSE(FileExists("NEW.KVR"));
}

TEST_F(Reports, GermanTextsAndAPathBeyondTheCodePage) {
  SpeakGerman();
  WriteFile("Spiel-ä€.KV", SampleGame().bytes);
  Start({"Spiel-ä€.KV"});
  EXPECT_EQ(user.Title(), "KV/2: Spiel-ä€.KV");
  user.Choose({"Datei", "Berichte", "Technologien (numerisch)"});
  user.ChooseFile("T.KVR");
  EXPECT_EQ(user.Answer(), "Report fertiggestelt: Technologien (numerisch)");
  // In the DOS code page 0x94 is ö and 0x84 is ä; the euro sign has no place there and becomes a
  // question mark.
  EXPECT_THAT(ContentOf("T.KVR"), HasSubstr("\xB3 b\x94se+++ \xB3"));
  EXPECT_THAT(ContentOf("T.KVR"), EndsWith("Bericht erstellt von Spiel-\x84?.KV durch KV2ED\r\n\f"));
}

}  // namespace
}  // namespace kv2ed::test
