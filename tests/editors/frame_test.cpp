/*
 * Checks how the main window, its menus and the dialogs behave together, rather than what a single
 * field stores. The first tests cover which commands may run while a dialog is open and what a
 * quit event ends. The later ones take whole groups of editors through OK, over prepared, try-out
 * and empty games, and expect the bytes to stay as they were. Most of these outcomes are read from
 * the list of window titles, where the main window comes first, and from the comparison of the
 * saved game with the one the test set up.
 */
#include <QWidget>

#include "platform/ui/events.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Commands = WithProgram;

TEST_F(Commands, WhileADialogIsOpenNothingStartsBesideItOrClosesTheGameUnderIt) {
  Open();
  user.Choose(menu::kMoney);
  for (const MenuPath& locked : {menu::kMoney, menu::kPlayer, menu::kManager, menu::Empire("1. Humanity"),
                                 menu::Report("all planets"), MenuPath{"Options", "Language"}}) {
    // Choosing a locked command must have no effect; the check of the titles after the loop would
    // show a second dialog.
    user.Choose(locked);
  }
  user.CloseMainWindow();
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle, "Raise Funds:"));

  const Texts closing{"Save", "Save As...", "Close", "Exit"};
  for (const std::string& item : closing) EXPECT_FALSE(user.CanChoose({"File", item})) << item;
  user.Press("Cancel");
  // The same entries must come back once the dialog is gone, which proves that the dialog was what
  // locked them.
  for (const std::string& item : closing) EXPECT_TRUE(user.CanChoose({"File", item})) << item;
}

TEST_F(Commands, TheQuitEventEndsOnlyTheDialogAndStoresNothing) {
  Open();
  for (const MenuPath& command : {menu::kMoney, menu::kManager, MenuPath{"Edit", "Fleet ...", "Colony Ships"}}) {
    user.Choose(command);
    // This has to stop the test on failure: with no dialog open, the quit event would end the
    // program itself, as the last step of this test shows.
    ASSERT_EQ(user.WindowTitles().size(), 2);
    user.InProgram(ui::PostQuitEvent);
    EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
  }
  EXPECT_FALSE(IsChanged());
  user.InProgram(ui::PostQuitEvent);
  EXPECT_EQ(stage::ExitCode(), 0);
}

TEST_F(Commands, TheTreeAndAnEditorWorkSideBySideInEitherOrder) {
  // Window 0 is the main window, so window 1 is the dialog that was opened first and lies under
  // the newer one.
  const auto closeLowerDialog = [] { stage::Do([] { stage::Windows()[1]->close(); }); };
  Open();
  user.Choose(menu::kMoney);
  user.Choose(menu::kTree);
  closeLowerDialog();
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle, "Technology Hierarchy"));
  user.Pick("Technology", "Fold Drive [3]");
  user.Press("OK");

  user.Choose(menu::kTree);
  user.Pick("Technology", "Fold Drive [3]");
  user.Choose(menu::kMoney);
  closeLowerDialog();
  // The tree was just closed from underneath the money dialog. The first command opens it anew
  // with the entry picked before, and the second must not add another window.
  user.Choose(menu::kTree);
  user.Choose(menu::kTree);
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle, "Raise Funds:", "Technology Hierarchy"));
  EXPECT_EQ(user.Value("Technology"), "Fold Drive [3]");
  user.Press("OK");
  user.Type("desired capital:", "1");
  user.Press("OK");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {1, 0, 0, 0}}}));
}

TEST_F(Commands, OkWithoutAChangeLeavesAWellFormedGameIdentical) {
  // Equal, very small and all-zero shares are the hard cases for an editor that shows them as
  // percentages: 1, 1, 1 appears as 33, 33, 33 and must still be written as 1, 1, 1.
  game.Put(at::Empire(2) + 6816, {10, 10, 10})
      .Put(at::Empire(3) + 6816, {1, 1, 1})
      .Put(at::Empire(4) + 6816, {0, 0, 0});
  const std::vector<MenuPath> editors{{"Edit", "Improvements"},
                                      {"Edit", "Ships"},
                                      {"Edit", "Technologies"},
                                      {"Edit", "Wonders"},
                                      menu::kPlayer,
                                      menu::kWarAndPeace,
                                      menu::kSingleUnit,
                                      menu::Empire("1. Humanity"),
                                      menu::Empire("2. Vurrak Empire"),
                                      menu::Empire("3. Pellans"),
                                      menu::Empire("4. Oru"),
                                      menu::Empire("7. Rebels")};
  for (const MenuPath& editor : editors) {
    SCOPED_TRACE(editor.back());
    // A fresh start for each editor keeps a difference made by one from being blamed on the next.
    Open();
    user.Choose(editor);
    user.Press("OK");
    // OK marks the game as changed even though the bytes are equal, so the comparison below looks
    // at a real write.
    EXPECT_TRUE(IsChanged());
    EXPECT_THAT(Saved(), IsIdenticalTo(game));
  }
}

TEST_F(Commands, EveryRecordOfTheTryOutGameLiesWithinItsEditorsLimits) {
  game = TryOutGame();
  Open();
  struct Walk {
    MenuPath editor;
    const char* list;
  };
  for (const Walk& walk :
       {Walk{{"Edit", "Technologies"}, "Technology"}, Walk{{"Edit", "Improvements"}, "Improvements:"},
        Walk{{"Edit", "Wonders"}, "Wonder"}, Walk{menu::kSingleUnit, "Starship Name"}}) {
    user.Choose(walk.editor);
    // The entries are counted once, before the first press. Since "more" stores the shown record
    // and wraps round after the last, that many presses store each record once and end on the
    // first, which OK then stores again.
    for (std::size_t records = user.Entries(walk.list).size(); records > 0; --records) user.Press("more");
    user.Press("OK");
  }
  user.Choose({"Edit", "Ships"});
  const Texts shipTypes = user.Entries("Unit");
  user.Press("Cancel");
  // Ship types are taken one at a time, with the dialog reopened for each, from a list of names
  // read beforehand.
  for (const std::string& shipType : shipTypes) {
    user.Choose({"Edit", "Ships"});
    user.Pick("Unit", shipType);
    user.Press("OK");
  }
  for (const char* civilization :
       {"1. Humanity", "2. Vurrak Empire", "3. Pellans", "4. Oru", "6. Dominion of Zeth", "7. Rebels"}) {
    user.Choose(menu::Empire(civilization));
    user.Press("OK");
  }
  user.Choose(menu::kWarAndPeace);
  user.Press("OK");
  user.Choose(menu::kPlayer);
  user.Press("OK");
  // The planets of the player's systems go through the planet table and back.
  user.Choose(menu::kManager);
  for (const char* kept : {"plan. Usability", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9."}) {
    // -1 leaves a value as it is, so the run below rewrites the planets without a change of its
    // own.
    user.Type(kept, "-1");
  }
  user.Press("all own planets");
  user.Press("OK");
  // The first OK starts the run, this one closes the window with the totals.
  user.Press("OK");
  EXPECT_THAT(Saved(), IsIdenticalTo(game));
}

TEST_F(Commands, EmptyListsOpenAndStoreNothing) {
  game = EmptyGame();
  Open();
  for (const MenuPath& editor : {MenuPath{"Edit", "Improvements"}, MenuPath{"Edit", "Ships"},
                                 MenuPath{"Edit", "Technologies"}, MenuPath{"Edit", "Wonders"}, menu::kSingleUnit}) {
    user.Choose(editor);
    EXPECT_FALSE(user.IsEnabled("OK")) << editor.back();
    // With OK disabled, the focus has to skip it and land on Cancel.
    user.PressKey(Qt::Key_Tab);
    EXPECT_EQ(user.FocusedLabel(), "Cancel");
    user.Press("Cancel");
  }
  user.Choose(menu::kTree);
  EXPECT_THAT(user.Entries("Technology"), IsEmpty());
  user.Press("OK");
  user.Choose(menu::kPlanetInformation);
  EXPECT_THAT(user.Entries("Planet Class"), IsEmpty());
  user.Press("OK");
  EXPECT_FALSE(IsChanged());
}

}  // namespace
}  // namespace kv2ed::test
