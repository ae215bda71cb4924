/*
 * Drives the File menu, the command line and the file dialogs as a player would, and checks the
 * menus, the messages and the files on disk. Shell holds the steps that the tests share, and
 * Parameters, FileDialogs and KeptSidebars each run one test over a table of cases built on it.
 * The dialog tests reach into Qt's own file dialog by the object names of its parts, such as
 * "treeView" and "sidebar", and measure them inside stage::Do. Settings that the program or Qt
 * reads, such as the locale and QtProject.conf, are written before the program starts.
 */
#include <sys/stat.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QTreeView>

#include "platform/runtime/file.h"
#include "services/filehand.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

class Shell : public WithProgram {
 protected:
  // Open... is the one command that goes the other way: it is offered only while no game is open,
  // so a second game needs a Close first.
  void ExpectGameOpen(bool open) {
    EXPECT_EQ(user.CanChoose({"File", "Open..."}), !open);
    for (const char* item : {"Save", "Save As...", "Close", "Reports"})
      EXPECT_EQ(user.CanChoose({"File", item}), open) << item;
    EXPECT_EQ(user.CanChoose({"Edit"}), open);
    EXPECT_EQ(user.Title() == kNoGameTitle, !open);
  }

  void OpenThroughDialog(const std::string& name) {
    user.Choose({"File", "Open..."});
    user.ChooseFile(name);
  }

  void ChangeMoney() {
    user.Choose(menu::kMoney);
    user.Press("OK");
  }
};

TEST_F(Shell, OpenHoldsTheFileAndCloseDiscardsWithoutAQuestion) {
  WriteFile("GAME.KV", game.bytes);
  Start();
  ExpectGameOpen(false);
  OpenThroughDialog("GAME.KV");
  ExpectGameOpen(true);
  EXPECT_EQ(user.Title(), "KV/2: " + std::filesystem::absolute("GAME.KV").string());
  // The constructor throws for a file that is in use, which shows that the open game is held and
  // not just read once.
  EXPECT_THROW(File("GAME.KV"), FileError);

  ChangeMoney();
  user.Choose({"File", "Close"});
  ExpectGameOpen(false);
  EXPECT_FALSE(IsChanged());
  // Creating the File here also proves that Close let go of the game, and its bytes show that the
  // changed money was dropped.
  EXPECT_THAT(Game{File("GAME.KV").Read(711462)}, IsIdenticalTo(game));
}

TEST_F(Shell, WhatIsNoSavedGameOrIsInUseIsRefused) {
  // One byte below and one above the only size accepted, 711462.
  WriteFile("SHORT.KV", std::string(711461, 'x'));
  WriteFile("LONG.KV", std::string(711463, 'x'));
  WriteFile("HELD.KV", game.bytes);
  // Lives to the end of the test, so HELD.KV has the right size and content and is refused only
  // for being in use.
  const File held("HELD.KV");
  WriteFile("SPARSE.KV", game.bytes);
  // The file claims 200 GiB but takes hardly any disk space. It begins with a whole valid game, so
  // nothing but its size can give it away.
  std::filesystem::resize_file("SPARSE.KV", std::uintmax_t{200} << 30);
  ::mkfifo("PIPE.KV", 0600);
  // A pipe without a writer can block whoever opens it, and /dev/zero never ends, so both must be
  // turned away before any reading.
  std::filesystem::create_symlink("/dev/zero", "DEVICE.KV");
  const std::string wrongSize = "Select Saved Game: Selected file has an invalid size - file ignored.";
  const std::string notOpened = "Error Encountered:: Could Not Open File!";

  // A folder given on the command line is refused with the same message as in the dialog.
  Start({"."});
  EXPECT_EQ(user.Answer(), notOpened);
  const std::vector<std::pair<std::string, std::string>> cases{
      {"SHORT.KV", wrongSize}, {"LONG.KV", wrongSize},   {"SPARSE.KV", wrongSize}, {"HELD.KV", notOpened},
      {"PIPE.KV", notOpened},  {"DEVICE.KV", notOpened}, {"MISSING.KV", notOpened}};
  for (const auto& [name, message] : cases) {
    OpenThroughDialog(name);
    EXPECT_EQ(user.Answer(), message);
    ExpectGameOpen(false);
  }
}

TEST_F(Shell, TheWorkingTablesAreNoMoreOpenThanTheGame) {
  // Fixes which permissions new files can get, whatever the machine's setting. The mask belongs to
  // the whole process, so the old one is put back at the end.
  const mode_t umask = ::umask(022);
  const auto tables = [] {
    std::vector<std::pair<std::string, mode_t>> found;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string extension = entry.path().extension();
      struct stat status {};
      ::stat(entry.path().c_str(), &status);
      if (extension == ".DBF" || extension == ".NTX")
        found.emplace_back(entry.path().filename(), status.st_mode & 0777);
    }
    return found;
  };
  const auto expectTables = [&](mode_t mode) {
    const auto found = tables();
    // Every table and index is counted, so that a missing one cannot pass unnoticed in the loop
    // below.
    EXPECT_EQ(found.size(), 15);
    for (const auto& [name, permissions] : found) EXPECT_EQ(permissions, mode) << name;
  };
  // Left by a game that others could read.
  WriteFile("CONSTRUC.DBF", "");
  ::chmod("CONSTRUC.DBF", 0644);
  WriteFile("GAME.KV", game.bytes);
  ::chmod("GAME.KV", 0600);
  Start({"GAME.KV"});
  // The table left at 0644 must be narrowed as well. A mode given when opening a file applies only
  // to a new one, so that alone would not do it.
  expectTables(0600);

  user.Choose({"File", "Close"});
  // Removed so that the second opening creates them all anew.
  for (const auto& [name, permissions] : tables()) std::filesystem::remove(name);
  ::chmod("GAME.KV", 0664);
  Open();
  // The game's 0664 loses the group's write permission to the mask 022, which leaves 0644.
  expectTables(0644);
  ::umask(umask);
}

TEST_F(Shell, ExitInsistsOnYesOrNoForAChangedGame) {
  Open();
  user.Choose({"File", "Exit"});
  // Cancel here ends nothing, and the game stays open.
  EXPECT_EQ(user.Answer("Cancel"), "End Program Requested: End Program?");
  ExpectGameOpen(true);

  ChangeMoney();
  user.CloseMainWindow();
  // Neither Escape nor closing the window counts as an answer to the question about saving, so it
  // is still there to be answered with No.
  user.PressKey(Qt::Key_Escape);
  user.CloseWindow();
  EXPECT_EQ(user.Answer("No"), "Save Changes: File Not Saved, Save Now?");
  // No has already closed the game without saving when the question about ending the program
  // comes. Cancel therefore keeps the program running, but with no game.
  user.Press("Cancel");
  ExpectGameOpen(false);
  EXPECT_THAT(Game{ContentOf("GAME.KV")}, IsIdenticalTo(game));

  Open();
  ChangeMoney();
  user.Choose({"File", "Exit"});
  // Yes saves the game, and the OK after it agrees to ending the program.
  user.Press("Yes");
  user.Press("OK");
  EXPECT_EQ(stage::ExitCode(), 0);
  EXPECT_THAT(Game{ContentOf("GAME.KV")}, DiffersFrom(game, {{365964, {0xFF, 0xFF, 0xFF, 0x00}}}));
}

constexpr const char* kNotOpened = "Error Encountered:: Could Not Open File!";

// One start of the program: the parameters given to it, whether a game is open afterwards, and
// whether debugging is on.
struct CommandLine {
  const char* name;
  std::vector<std::string> parameters;
  bool opens;
  bool debug;
  const char* message = nullptr;  // shown at the start
};

class Parameters : public Shell, public ::testing::WithParamInterface<CommandLine> {};

// The files must stand before the start, because they decide what a parameter means. Nothing is
// called /debug, so it is the switch, and the GAME.KV after it is not opened; -data.kv does exist,
// so it is the game and debugging stays off. A /D in third place has no effect.
TEST_P(Parameters, NameTheGameOrTheSwitch) {
  WriteFile("GAME.KV", game.bytes);
  WriteFile("-data.kv", game.bytes);
  ::mkfifo("-dpipe.kv", 0600);
  Start(GetParam().parameters);
  if (GetParam().message != nullptr) {
    EXPECT_EQ(user.Answer(), GetParam().message);
  }
  // For cases without a message this shows that none came up: NONE.KV is passed over in silence,
  // while a pipe or a device is reported.
  EXPECT_EQ(user.WindowTitles().size(), 1) << "a message";
  ExpectGameOpen(GetParam().opens);
  EXPECT_EQ(RunningUnderDebug(), GetParam().debug);
}

// Whatever the first parameter names is the game, also where it begins like the switch.
INSTANTIATE_TEST_SUITE_P(CommandLines, Parameters,
                         ::testing::Values(CommandLine{"SwitchFirst", {"/debug", "GAME.KV"}, false, true},
                                           CommandLine{"SwitchSecond", {"GAME.KV", "-display"}, true, true},
                                           CommandLine{"FileLikeTheSwitch", {"-data.kv"}, true, false},
                                           CommandLine{"PipeLikeTheSwitch", {"-dpipe.kv"}, false, false, kNotOpened},
                                           CommandLine{"DeviceLikeTheSwitch", {"/dev/null"}, false, false, kNotOpened},
                                           CommandLine{"MissingFile", {"NONE.KV", "x", "/D"}, false, false}),
                         [](const auto& line) { return line.param.name; });

// A crash may leave a file at such a name beside a game or a report, which the next save of that file removes: so no
// file that the player names takes one. Where no file stands, nothing is asked.
TEST_F(Shell, ANameKeptForUnfinishedSavesIsRefusedWithTheReasonAndOnlyAFileIsOverwritten) {
  const std::string kept =
      "Error Encountered:: File Could Not Be Written! Names such as .NAME.kv2ed-new are kept for the editor's "
      "unfinished saves.";
  ::mkfifo("PIPE.KVR", 0600);
  // The link's own name is harmless, but it leads to a kept one, so the name must be checked where
  // the link ends. Nothing stands there yet, which must not let it through.
  std::filesystem::create_symlink(".GAME.KV.kv2ed-new", "MINE.KVR");
  Open();
  for (const char* name : {".GAME.KV.kv2ed-new", ".OTHER.KV.kv2ed-new.0123456789abcdef", "MINE.KVR"}) {
    SCOPED_TRACE(name);
    user.Choose({"File", "Save As..."});
    user.ChooseFile(name);
    EXPECT_EQ(user.Answer(), kept);
    user.Choose(menu::Report("Wonders"));
    user.ChooseFile(name);
    EXPECT_EQ(user.Answer(), kept);
  }
  user.Choose(menu::Report("Wonders"));
  user.ChooseFile("PIPE.KVR");
  // A pipe is refused too, but with the general message, since its name is not a kept one.
  EXPECT_EQ(user.Answer(), kNotWritten);

  ExpectGameOpen(true);
  // After the refusals an ordinary save must still work and must clear away its own unfinished
  // file.
  user.Choose({"File", "Save"});
  for (const char* name : {".GAME.KV.kv2ed-new", ".OTHER.KV.kv2ed-new.0123456789abcdef"}) {
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

// Nothing stands at the name for a question to be about: the link is refused, and the message says why.
TEST_F(Shell, AnotherUsersLinkOnThePathIsRefusedWithTheReasonAndAsksNothing) {
  // Giving a link to another user needs root, so the test is skipped for anyone else.
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make the files of another user";
  constexpr uid_t kOtherUser = 4242;
  const std::string refused =
      "Error Encountered:: File Could Not Be Written! The path goes through a symbolic link of another user, which is "
      "not followed.";
  std::filesystem::create_directory("real");
  WriteFile("real/GAME.KV", game.bytes);
  // The second name begins like the debug switch, to show that a refused path is still taken as a
  // path.
  for (const char* link : {"sub", "-dsub"}) {
    std::filesystem::create_directory_symlink("real", link);
    ::lchown(link, kOtherUser, kOtherUser);
  }
  Start({"-dsub/GAME.KV"});
  EXPECT_EQ(user.Answer(), kNotOpened);
  // The refusal must not make the parameter fall back to being the switch.
  EXPECT_FALSE(RunningUnderDebug());

  Open();
  user.Choose(menu::Report("Wonders"));
  user.ChooseFile("sub/NEW.KVR");
  EXPECT_EQ(user.Answer(), refused);
  user.Choose({"File", "Save As..."});
  user.ChooseFile("sub/NEW.KV");
  EXPECT_EQ(user.Answer(), refused);
  ExpectGameOpen(true);
  // Only GAME.KV is in the folder, so neither the report nor the save has written anything through
  // the link.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("real"), {}), 1);
}

// One language of the program, with the locale of the other as the system's, the menu path that
// opens the dialog, and the texts expected in the file's row.
struct FileList {
  const char* name;
  bool german;
  const char* systemLocale;
  MenuPath open;
  Texts row;
};

class FileDialogs : public Shell, public ::testing::WithParamInterface<FileList> {};

// The system speaks the other language.
TEST_P(FileDialogs, ShowEveryColumnOfAGameWholeInTheProgramsLanguage) {
  ::setenv("LC_ALL", GetParam().systemLocale, 1);
  if (GetParam().german) SpeakGerman();
  WriteFile("GAME.KV", game.bytes);
  Start();
  stage::Do([] {
    // The time can be set only on an open file. It is a fixed one, so that the date column has a
    // known text.
    QFile file("GAME.KV");
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2026, 12, 29), QTime(15, 23)), QFileDevice::FileModificationTime);
  });
  user.Choose(GetParam().open);

  Texts row;
  stage::Do([&] {
    const auto& dialog = *qobject_cast<QFileDialog*>(stage::Windows().back());
    const auto& list = *dialog.findChild<QTreeView*>("treeView");
    auto& files = *dialog.findChild<QFileSystemModel*>();
    // The list shows the dialog's files through its proxy model, if it has one.
    const QModelIndex file = files.index(QFileInfo("GAME.KV").absoluteFilePath());
    const QModelIndex game = dialog.proxyModel() != nullptr ? dialog.proxyModel()->mapFromSource(file) : file;
    for (int column = 0; column < game.model()->columnCount(); ++column) {
      const QModelIndex cell = game.siblingAtColumn(column);
      row.push_back(cell.data().toString().toStdString());
      QStyleOptionViewItem option;
      option.initFrom(&list);
      option.widget = &list;
      SCOPED_TRACE(row.back());
      // The column must be as wide as the cell asks for, or its text would be cut short.
      EXPECT_GE(list.header()->sectionSize(column), list.itemDelegate()->sizeHint(option, cell).width());
      // The column's right edge must also lie within the visible part of the list, so that nobody
      // has to scroll sideways to read it.
      EXPECT_LE(list.header()->sectionViewportPosition(column) + list.header()->sectionSize(column),
                list.viewport()->width());
    }
  });
  // The size column shows 711462 / 1024 = 694.787, rounded to two places and written with the
  // language's own decimal sign.
  EXPECT_EQ(row, GetParam().row);
  user.CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, FileDialogs,
                         ::testing::Values(FileList{"English",
                                                    false,
                                                    "de_DE.UTF-8",
                                                    {"File", "Open..."},
                                                    {"GAME.KV", "694.79 KiB", "unknown", "12/29/26 3:23 PM"}},
                                           FileList{"German",
                                                    true,
                                                    "en_US.UTF-8",
                                                    {"Datei", "Öffnen..."},
                                                    {"GAME.KV", "694,79 KiB", "unbekannt", "29.12.26 15:23"}}),
                         [](const auto& list) { return list.param.name; });

// How the file dialog in front shows a file: which of its columns it shows whole within the list, and its name's
// tooltip; and how wide the dialog is, and whether it lies within the screen's free area.
struct FileShown {
  std::vector<bool> whole;
  std::string tooltip;
  int dialogWidth = 0;
  bool onScreen = false;
};

// Works on the dialog that was opened last, which must already show the folder of the given path.
// The path has to be absolute for the file model to find it.
FileShown ShownInDialog(const std::filesystem::path& path) {
  FileShown shown;
  stage::Do([&] {
    const auto& dialog = *qobject_cast<QFileDialog*>(stage::Windows().back());
    const auto& list = *dialog.findChild<QTreeView*>("treeView");
    const QHeaderView& header = *list.header();
    auto& files = *dialog.findChild<QFileSystemModel*>();
    const QModelIndex file = dialog.proxyModel()->mapFromSource(files.index(QString::fromStdString(path.string())));
    for (int column = 0; column < file.model()->columnCount(); ++column) {
      QStyleOptionViewItem option;
      option.initFrom(&list);
      option.widget = &list;
      const int needed = list.itemDelegate()->sizeHint(option, file.siblingAtColumn(column)).width();
      // A column counts as whole only if it is wide enough for this file's text and also ends
      // within the visible list.
      shown.whole.push_back(header.sectionSize(column) >= needed &&
                            header.sectionViewportPosition(column) + header.sectionSize(column) <=
                                list.viewport()->width());
    }
    shown.tooltip = file.data(Qt::ToolTipRole).toString().toStdString();
    shown.dialogWidth = dialog.width();
    // The frame geometry includes the title bar and borders, and the available geometry leaves out
    // panels, so the dialog must fit with all its edges.
    shown.onScreen = dialog.screen()->availableGeometry().contains(dialog.frameGeometry());
  });
  return shown;
}

TEST_F(Shell, AFileDialogStaysOnTheScreenAndALongNameGivesWayToTheOtherColumns) {
  const std::string longName(92, 'A');
  std::filesystem::create_directory("campaign");
  WriteFile("campaign/" + longName + ".KV", game.bytes);
  WriteFile("GAME.KV", game.bytes);
  Start();
  // An earlier dialog that closes keeps its name column, far wider than the screen, for those after it.
  stage::Do([] {
    QFileDialog earlier(nullptr, {}, {}, {});
    // Qt builds its own widgets only for a dialog that is not the system's, and without them there
    // would be no "treeView" to resize.
    earlier.setOption(QFileDialog::DontUseNativeDialog);
    earlier.findChild<QTreeView*>("treeView")->header()->resizeSection(0, 3000);
  });

  user.Choose({"File", "Open..."});
  const FileShown started = ShownInDialog(std::filesystem::absolute("GAME.KV"));
  EXPECT_TRUE(started.onScreen);
  EXPECT_THAT(started.whole, ElementsAre(true, true, true, true));

  // Choosing a folder enters it and leaves the same dialog open, so what follows measures how it
  // adapts to new content.
  user.ChooseFile("campaign");
  const FileShown campaign = ShownInDialog(std::filesystem::absolute("campaign/" + longName + ".KV"));
  EXPECT_TRUE(campaign.onScreen);
  // The dialog grows for the long name but stops at the screen's edge. What is still lacking comes
  // out of the name column alone, and the tooltip then gives the name in full.
  EXPECT_GT(campaign.dialogWidth, started.dialogWidth);
  EXPECT_THAT(campaign.whole, ElementsAre(false, true, true, true));
  EXPECT_EQ(campaign.tooltip, longName + ".KV");
  user.CloseWindow();
}

// Qt keeps the side bar's width in its configuration, in the configuration folder, and writes it back as each file
// dialog last showed it.
TEST_F(Shell, ASideBarKeptFromALargerScreenLeavesTheFileListTheGreaterPartOfTheDialog) {
  // Written before the program starts, so that its first dialog already finds a side bar of 1500
  // pixels.
  WriteFile("../QtProject.conf", "[FileDialog]\nsidebarWidth=1500\nviewMode=Detail\n");
  Open();
  // The first dialog meets the width from the file, and the second meets what the first wrote back
  // on closing. Both must come out right.
  for (const char* dialog : {"first", "next"}) {
    SCOPED_TRACE(dialog);
    user.Choose({"File", "Save As..."});
    stage::Do([] {
      const QWidget& dialog = *stage::Windows().back();
      EXPECT_GE(dialog.findChild<QTreeView*>("treeView")->width(), dialog.width() / 2);
    });
    EXPECT_THAT(ShownInDialog(std::filesystem::absolute("GAME.KV")).whole, ElementsAre(true, true, true, true));
    user.CloseWindow();
  }
}

// Gives a part of each file dialog another name before the dialog is shown, as another Qt might name it.
class Renaming : public QObject {
 public:
  // Installed on the application, the filter sees the events of every object, and so also those of
  // dialogs that do not exist yet. Destroying it removes it again.
  explicit Renaming(const char* part) : part_(part) { QApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched) != nullptr) {
      // At the Show event the dialog has its parts but has not yet handled the event itself, so
      // code that looks for a part from then on no longer finds it by its usual name.
      if (QObject* part = watched->findChild<QObject*>(part_)) part->setObjectName("other" + part_);
    }
    // The event goes on to the dialog as if nothing had happened.
    return false;
  }

 private:
  QString part_;
};

TEST_F(Shell, AFileDialogLeavesAPartThatQtNamesOtherwiseAsQtSizesIt) {
  // One part to rename, and whether the side bar should still be fitted without it. Fitting needs
  // both the side bar and the splitter, but not the file list.
  struct Part {
    const char* name;
    bool sidebarFitted;
  };
  std::filesystem::create_directory("campaign");
  WriteFile("campaign/GAME.KV", game.bytes);
  WriteFile("../QtProject.conf", "[FileDialog]\nsidebarWidth=1500\nviewMode=Detail\n");
  Start();
  for (const Part& part : {Part{"sidebar", false}, Part{"splitter", false}, Part{"treeView", true}}) {
    SCOPED_TRACE(part.name);
    std::unique_ptr<Renaming> renaming;
    stage::Do([&] { renaming = std::make_unique<Renaming>(part.name); });
    user.Choose({"File", "Open..."});
    stage::Do([&] {
      const QWidget& dialog = *stage::Windows().back();
      const QListView* sidebar = dialog.findChild<QListView*>("sidebar");
      // In the round that renames the side bar itself, it can be found only by its new name.
      if (sidebar == nullptr) sidebar = dialog.findChild<QListView*>("othersidebar");
      // Fitted means at most a quarter of the dialog's width. Otherwise the kept 1500 pixels must
      // still show as a larger share.
      EXPECT_EQ(sidebar->width() <= dialog.width() / 4, part.sidebarFitted);
    });
    // Whichever part is missing, the dialog must still be able to enter a folder and open a game
    // from it.
    user.ChooseFile(std::filesystem::absolute("campaign").string());
    user.ChooseFile("GAME.KV");
    EXPECT_EQ(user.Title(), "KV/2: " + std::filesystem::absolute("campaign/GAME.KV").string());
    user.Choose({"File", "Close"});
    // Taken away before the next round, so that only one part at a time has another name.
    stage::Do([&] { renaming.reset(); });
  }
}

// The kept width is text because it goes into the configuration as it stands, even where it is no
// number.
struct KeptSidebar {
  const char* name;
  const char* width;
};

class KeptSidebars : public Shell, public ::testing::WithParamInterface<KeptSidebar> {};

// Whether the kept width is nothing, unreadable or far too large, the side bar must come out wide
// enough for both of its entries.
TEST_P(KeptSidebars, ShowTheirEntriesWhole) {
  std::filesystem::create_directory("Campaigns1999");
  // "file:" is the computer.
  WriteFile("../QtProject.conf", "[FileDialog]\nshortcuts=file:, file://" +
                                     std::filesystem::absolute("Campaigns1999").string() +
                                     "\nsidebarWidth=" + GetParam().width + "\nviewMode=Detail\n");
  Open();
  user.Choose({"File", "Save As..."});
  Texts whole;
  stage::Do([&] {
    const auto& sidebar = *stage::Windows().back()->findChild<QListView*>("sidebar");
    QStyleOptionViewItem option;
    option.initFrom(&sidebar);
    option.widget = &sidebar;
    for (int row = 0; row < sidebar.model()->rowCount(); ++row) {
      const QModelIndex entry = sidebar.model()->index(row, 0);
      // Only entries that fit are collected, so the comparison below fails both for an entry that
      // is cut short and for one that is missing.
      if (sidebar.viewport()->width() >= sidebar.itemDelegate()->sizeHint(option, entry).width()) {
        whole.push_back(entry.data().toString().toStdString());
      }
    }
  });
  EXPECT_THAT(whole, ElementsAre("Computer", "Campaigns1999"));
  user.CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Widths, KeptSidebars,
                         ::testing::Values(KeptSidebar{"None", "0"}, KeptSidebar{"NoNumber", "narrow"},
                                           KeptSidebar{"FromALargerScreen", "1500"}),
                         [](const auto& kept) { return kept.param.name; });

}  // namespace
}  // namespace kv2ed::test
