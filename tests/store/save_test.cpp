/*
 * Drives the program through its menus and checks what a save leaves in the files, the window
 * title and the changed flag. Each test opens GAME.KV, most of them with a change to the money,
 * and then saves under some condition. A refused or failed save must keep the game open, still
 * changed and unaltered on disk, so that a later one can succeed.
 */
#include "store/kv2edrun.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

class Saving : public WithProgram {
 protected:
  // Confirming the dialog alters the treasury of empire 1, at 359153 + 6811 = 365964, where
  // IsTheChangedGame expects 16,777,215.
  void OpenAndChange() {
    Open();
    user.Choose(menu::kMoney);
    user.Press("OK");
  }

  void SaveAs(const std::string& name) {
    user.Choose({"File", "Save As..."});
    user.ChooseFile(name);
  }

  ::testing::Matcher<Game> IsTheChangedGame() const { return DiffersFrom(game, {{365964, {0xFF, 0xFF, 0xFF, 0x00}}}); }

  void ExpectFailureWithNothingLost(const char* answer = kNotWritten) {
    EXPECT_EQ(user.Answer(), answer);
    EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
    EXPECT_TRUE(IsChanged());
    EXPECT_THAT(Game{ContentOf("GAME.KV")}, IsIdenticalTo(game));
  }
};

TEST_F(Saving, AWriteBackOfAnotherLengthIsRefused) {
  Open();
  for (const std::size_t size : {711461, 711463}) {
    user.InProgram([size] { GetContent(std::string(size, 'x')); });
    EXPECT_EQ(user.Answer(), "Error Encountered:: Length Error While Transferring Data");
  }
  EXPECT_THAT(Held(), IsIdenticalTo(game));
  EXPECT_FALSE(IsChanged());
  // Even an identical image counts as a change.
  user.InProgram([] { GetContent(GetContent()); });
  EXPECT_TRUE(IsChanged());
}

TEST_F(Saving, SaveAsAddsAMissingExtensionReplacesSilentlyAndCloses) {
  std::filesystem::create_directory("v1.2");
  // Longer than a game, so leftover bytes would fail the size comparison.
  WriteFile("longer.sav", std::string(800000, 'x'));
  const std::vector<std::pair<std::string, std::string>> typedAndWritten{
      {"new", "new.kv"}, {"longer.sav", "longer.sav"}, {"dot.", "dot."}, {"v1.2/new", "v1.2/new.kv"}};
  for (const auto& [typed, written] : typedAndWritten) {
    OpenAndChange();
    SaveAs(typed);
    EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle));
    EXPECT_THAT(Game{ContentOf(written)}, IsTheChangedGame());
    EXPECT_THAT(Game{ContentOf("GAME.KV")}, IsIdenticalTo(game));
  }
}

TEST_F(Saving, SaveAsRefusesTheOpenGameUnderAnyName) {
  OpenAndChange();
  // A second name for the same file, which comparing names would miss.
  std::filesystem::create_hard_link("GAME.KV", "LINK.KV");
  for (const char* name : {"GAME.KV", "LINK.KV"}) {
    SaveAs(name);
    ExpectFailureWithNothingLost();
  }
  user.Choose({"File", "Save As..."});
  user.Press("Cancel");
  EXPECT_THAT(Saved(), IsTheChangedGame());
}

TEST_F(Saving, AWriteThatFailsHalfWayLosesNothing) {
  OpenAndChange();
  {
    // Less than the 711,462 bytes of a game, so the write breaks off midway.
    const FileSizeLimit limit(400000);
    user.Choose({"File", "Save"});
    ExpectFailureWithNothingLost();

    SaveAs("NEW.KV");
    ExpectFailureWithNothingLost();
    EXPECT_FALSE(FileExists("NEW.KV"));

    user.Choose({"File", "Exit"});
    user.Press("Yes");
    ExpectFailureWithNothingLost();
  }
  EXPECT_THAT(Saved(), IsTheChangedGame());
}

TEST_F(Saving, AFileThatWasReplacedMeanwhileIsNotReportedAsSaved) {
  OpenAndChange();
  WriteFile("OTHER.KV", game.bytes);
  // The name now leads to another file with equal bytes, so comparing content could not reveal the
  // swap.
  std::filesystem::rename("OTHER.KV", "GAME.KV");
  user.Choose({"File", "Save"});
  ExpectFailureWithNothingLost(kFolderChanged);
  // Allowed now, since the open game is no longer the file of this name.
  SaveAs("GAME.KV");
  EXPECT_THAT(Game{ContentOf("GAME.KV")}, IsTheChangedGame());
}

}  // namespace
}  // namespace kv2ed::test
