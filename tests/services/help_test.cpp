/*
 * Checks the help and manual windows: which topic each menu item, dialog, field and message box
 * leads to, which help files are accepted, how links and history work, and where the windows stand
 * on screens of different sizes. The tests act through the simulated user and look at widgets
 * directly only inside stage::Do(). Most helpers read the window in front and then close it, so
 * the order of calls decides which window the next step meets. Suites that run in both languages
 * take their menu paths and expected texts from a parameter struct.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <regex>

#include "platform/runtime/process.h"
#include "services/gui.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

constexpr const char* kHelpTitle = "Help For KV/2 Editor";
constexpr const char* kManualTitle = "Manual For KV/2 Editor";

class Help : public WithProgram {
 protected:
  // The heading of what the help window shows, which is then closed.
  std::string Topic(const std::string& title = kHelpTitle) {
    // The title tells the help window from the manual and from a dialog that stayed in front
    // because no help came up.
    EXPECT_EQ(user.Title(), title);
    const std::string page = user.PageText();
    user.CloseWindow();
    // A page without a line break, such as the message about a missing topic, is returned whole,
    // since substr() takes npos as "to the end".
    return page.substr(0, page.find('\n'));
  }

  // Expects the English title, so tests in German press F1 themselves and pass their own title.
  std::string TopicOfF1() {
    user.PressKey(Qt::Key_F1);
    return Topic();
  }

  // Unlike Topic(), leaves the window open, so that a test can go on through its links and
  // history.
  std::string Heading() const {
    const std::string page = user.PageText();
    return page.substr(0, page.find('\n'));
  }

  // Started in the current folder, the program shows its own help and manual.
  void ExpectOwnHelpAndManual() {
    // Starts the program itself, so the files and the rights of the folder must be set up before
    // the call.
    Start();
    user.Choose({"Help", "General Help"});
    EXPECT_EQ(Topic(), "General help");
    user.Choose({"Help", "Manual"});
    EXPECT_EQ(Topic(kManualTitle), "Welcome");
  }

  void FollowFirstLink() const {
    // On a freshly shown page the first Tab puts the focus on the first link, and Return then
    // follows it.
    user.PressKey(Qt::Key_Tab);
    user.PressKey(Qt::Key_Return);
  }

  // Of the help window in front, without its frame; which is then closed.
  std::pair<int, int> HelpSize() const {
    std::pair<int, int> size;
    // Widgets are touched only inside stage::Do(); the size leaves it through the captured
    // variable. The window is closed afterwards, outside.
    stage::Do([&] {
      const QWidget& help = *stage::Windows().back();
      EXPECT_EQ(help.windowTitle(), kHelpTitle);
      size = {help.width(), help.height()};
    });
    user.CloseWindow();
    return size;
  }

  // The same, of help asked for in a dialog, which is then closed too.
  std::pair<int, int> HelpSizeIn(const MenuPath& dialog) const {
    user.Choose(dialog);
    user.PressKey(Qt::Key_F1);
    const std::pair<int, int> size = HelpSize();
    // HelpSize() has closed the help already, so this closes the dialog behind it.
    user.CloseWindow();
    return size;
  }

  // In place of the offscreen platform's own small screen; before the program starts.
  static void UseScreen(int width, int height) {
    WriteFile("screen.json", R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )" + std::to_string(width) +
                                 R"(, "height": )" + std::to_string(height) + "}]}");
    // Qt reads this variable when the application object is made, so a later call would change
    // nothing. The path is absolute so that it does not depend on the current folder.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + std::filesystem::absolute("screen.json").c_str());
  }
};

// Reads the installed files directly and does not start the program.
TEST_F(Help, EveryTopicAndEveryLinkExistsInBothLanguages) {
  for (const std::string name : {"KV2H001.HLP", "KV2H049.HLP", "INTRO001.INF", "INTRO049.INF"}) {
    SCOPED_TRACE(name);
    const std::string file = ContentOf(DataFolder() / "help" / name);
    // Captures the target of a link within the file: [on](#money) gives "money", for which the
    // file must have a heading ending in {#money}. The iterators refer to both the expression and
    // the text, so these must outlive the loop.
    const std::regex link(R"(\]\(#(\w+)\))");
    for (std::sregex_iterator found(file.begin(), file.end(), link), end; found != end; ++found) {
      EXPECT_THAT(file, HasSubstr("{#" + found->str(1) + "}\n"));
    }
    // The numbered topics belong to the help files; the manuals need only the targets of their own
    // links.
    if (!name.ends_with("HLP")) continue;
    for (const int topic :
         {1, 2, 3, 4, 5, 6, 8, 13, 14, 16, 18, 19, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37}) {
      EXPECT_THAT(file, HasSubstr("{#" + std::to_string(topic) + "}\n"));
    }
  }
}

TEST_F(Help, TheMenuAndF1ShowTheRightTopics) {
  Open();
  const std::vector<std::pair<std::string, std::string>> items{{"Help index", "Index"},
                                                               {"General Help", "General help"},
                                                               {"Using Help", "Using help"},
                                                               {"Keys Help", "Keys"},
                                                               {"Manual", "Welcome"}};
  for (const auto& [item, topic] : items) {
    user.Choose({"Help", item});
    EXPECT_EQ(Topic(item == "Manual" ? kManualTitle : kHelpTitle), topic);
  }
  EXPECT_EQ(TopicOfF1(), "General help");
  // Here F1 is pressed while the menu is open on the item, so the help is about the item and no
  // report is started.
  user.PressKeyInMenu(menu::Report("Wonders"), Qt::Key_F1);
  EXPECT_EQ(Topic(), "Reports");

  const std::vector<std::pair<MenuPath, std::string>> dialogs{
      {menu::kMoney, "Money"},
      {{"Edit", "Improvements"}, "Improvements"},
      {{"Edit", "Ships"}, "Ship types"},
      {{"Edit", "Technologies"}, "Technologies"},
      {{"Edit", "Wonders"}, "Wonders"},
      {menu::kTree, "Technology tree"},
      {menu::kPlayer, "Player"},
      {menu::kWarAndPeace, "War and peace"},
      {menu::kSingleUnit, "Single units"},
      {{"Edit", "Fleet ...", "Colony Ships"}, "Colony ships and armored transports"},
      {menu::kManager, "Planetary manager"},
      {menu::kPlanetInformation, "Planet information"},
      {{"Options", "Language"}, "Language"}};
  for (const auto& [command, topic] : dialogs) {
    user.Choose(command);
    EXPECT_EQ(TopicOfF1(), topic);
    // TopicOfF1() has closed the help, so this closes the dialog and leaves the main window for
    // the next command.
    user.CloseWindow();
  }
}

// One language's menu paths and expected headings. Opening and saving share a topic, while
// choosing a file for a report has another.
struct FileDialogTopics {
  bool german;
  const char* helpTitle;
  MenuPath open;
  MenuPath saveAs;
  MenuPath report;
  const char* onSaving;
  const char* onReports;
};

class FileDialogHelp : public Help, public ::testing::WithParamInterface<FileDialogTopics> {};

// The file dialog's fields and lists keep every key to themselves, and the dialog takes all input.
TEST_P(FileDialogHelp, F1ShowsTheHelpOnOpeningAndSavingOrOnReports) {
  const FileDialogTopics& topics = GetParam();
  // TopicOfF1() would expect the English title, so this one takes the title from the parameter.
  const auto topicOfF1 = [&] {
    user.PressKey(Qt::Key_F1);
    return Topic(topics.helpTitle);
  };
  if (topics.german) SpeakGerman();
  Start();
  user.Choose(topics.open);
  EXPECT_EQ(topicOfF1(), topics.onSaving);
  user.CloseWindow();
  Open();
  user.Choose(topics.saveAs);
  // Moves the focus to the file list, which goes by this object name in Qt's own file dialog, to
  // show that F1 works from there as well as from the field focused at first.
  stage::Do([] { stage::Windows().back()->findChild<QWidget*>("treeView")->setFocus(); });
  EXPECT_EQ(topicOfF1(), topics.onSaving);
  user.CloseWindow();
  user.Choose(topics.report);
  EXPECT_EQ(topicOfF1(), topics.onReports);
  user.CloseWindow();
  // Closing the file dialog of a report brings up the message that no report was done; it must be
  // answered before the menu can be used again.
  user.Answer();

  // Help that a file dialog asked for goes on once the dialog has gone.
  user.Choose(topics.saveAs);
  user.PressKey(Qt::Key_F1);
  EXPECT_EQ(user.ActiveTitle(), topics.helpTitle);
  // The help is in front and goes first, then the file dialog. The next F1 therefore comes from
  // the main window and must bring the help up again.
  user.CloseWindow();
  user.CloseWindow();
  user.PressKey(Qt::Key_F1);
  EXPECT_THAT(user.PageText(), StartsWith(topics.onSaving));
}

// Designated initializers must follow the order of the struct's fields, so a field moved there has
// to move here too.
INSTANTIATE_TEST_SUITE_P(BothLanguages, FileDialogHelp,
                         ::testing::Values(FileDialogTopics{.german = false,
                                                            .helpTitle = kHelpTitle,
                                                            .open = {"File", "Open..."},
                                                            .saveAs = {"File", "Save As..."},
                                                            .report = menu::Report("Wonders"),
                                                            .onSaving = "General help",
                                                            .onReports = "Reports"},
                                           FileDialogTopics{.german = true,
                                                            .helpTitle = "Hilfe zu KV/2 Editor",
                                                            .open = {"Datei", "Öffnen..."},
                                                            .saveAs = {"Datei", "Sichern unter..."},
                                                            .report = {"Datei", "Berichte", "Wunder"},
                                                            .onSaving = "Erweiterte Hilfe",
                                                            .onReports = "Berichte"}));

TEST_F(Help, F1FollowsTheFocusAndThePageButTheHelpButtonDoesNot) {
  Open();
  user.Choose(menu::kPlayer);
  // The topic belongs to the focused field; without this, F1 in the same dialog shows "Player".
  user.Focus("finish technology");
  EXPECT_EQ(TopicOfF1(), "Finish technology");
  user.CloseWindow();
  user.Choose(menu::kManager);
  user.Focus("fast");
  EXPECT_EQ(TopicOfF1(), "Run mode");
  user.CloseWindow();

  user.Choose(menu::Empire("1. Humanity"));
  // Research is on view when the dialog opens. The loop ends with it, so that it is also reached
  // by its button, after other pages.
  EXPECT_EQ(TopicOfF1(), "Civilization: Research");
  for (const std::string page : {"Finance", "Character", "Espionage", "Research"}) {
    user.Press(page.c_str());
    EXPECT_EQ(TopicOfF1(), "Civilization: " + page);
  }
  // Research is still on view here, yet the button leads to the general topic on civilizations.
  user.Press("Help");
  EXPECT_EQ(Topic(), "Civilizations");
}

// One language's labels in the error dialog, together with the title and heading of the help on
// it.
struct ErrorDialogTopic {
  bool german;
  const char* helpTitle;
  const char* usedFile;
  const char* topic;
  const char* retry;
};

class ErrorDialogHelp : public Help, public ::testing::WithParamInterface<ErrorDialogTopic> {};

// The error dialog takes all input; its help can be read and closed while the dialog waits for its answer.
TEST_P(ErrorDialogHelp, F1ExplainsTheErrorDialog) {
  const ErrorDialogTopic& topic = GetParam();
  if (topic.german) SpeakGerman();
  // Plain text in place of a table; it must be there before Open(), which then ends in the error
  // dialog.
  WriteFile("SHIPS.DBF", "My diary");
  Open();
  EXPECT_EQ(user.Value(topic.usedFile), "SHIPS.DBF");
  user.PressKey(Qt::Key_F1);
  EXPECT_EQ(Topic(topic.helpTitle), topic.topic);
  // With the offending file gone, Retry succeeds, and the count below shows that neither the
  // dialog nor the help is left.
  std::filesystem::remove("SHIPS.DBF");
  user.Press(topic.retry);
  EXPECT_EQ(user.WindowTitles().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ErrorDialogHelp,
                         ::testing::Values(ErrorDialogTopic{.german = false,
                                                            .helpTitle = kHelpTitle,
                                                            .usedFile = "Used File:",
                                                            .topic = "Error dialog",
                                                            .retry = "Retry"},
                                           ErrorDialogTopic{.german = true,
                                                            .helpTitle = "Hilfe zu KV/2 Editor",
                                                            .usedFile = "bezogene Datei:",
                                                            .topic = "Fehlerdialog",
                                                            .retry = "Wiederholen"}));

// One language's menu paths and buttons, and the boxes in the order in which the test meets them.
struct BoxTopic {
  bool german;
  const char* helpTitle;
  const char* topic;
  MenuPath money;
  MenuPath report;
  MenuPath exit;
  const char* no;
  const char* cancel;
  Texts boxes;  // each as the simulated user's answer gives it
};

class BoxHelp : public Help, public ::testing::WithParamInterface<BoxTopic> {};

// A message box takes all input; its help can be read and closed while the box waits for its answer.
TEST_P(BoxHelp, F1InEachMessageBoxExplainsItAndTheBoxStillWaits) {
  const BoxTopic& box = GetParam();
  if (box.german) SpeakGerman();
  Open();
  Texts answered;
  // Topic() closes the help first; Answer() can then succeed only if the box is still there and
  // waiting. Its title and text are collected for the comparison at the end.
  const auto helpThenAnswer = [&](const char* button) {
    user.PressKey(Qt::Key_F1);
    EXPECT_EQ(Topic(box.helpTitle), box.topic);
    answered.push_back(user.Answer(button));
  };
  user.Choose(box.report);
  user.ChooseFile("OUT.KVR");
  helpThenAnswer("OK");
  // The first report left OUT.KVR behind, so the same choice now asks about overwriting.
  user.Choose(box.report);
  user.ChooseFile("OUT.KVR");
  helpThenAnswer(box.no);
  // No leads back to the file dialog. Closing that brings the third box, which says that no report
  // was done.
  user.CloseWindow();
  helpThenAnswer("OK");
  // OK marks the game as changed even though no value was altered, so Exit asks two questions:
  // whether to save and whether to end.
  user.Choose(box.money);
  user.Press("OK");
  user.Choose(box.exit);
  helpThenAnswer(box.no);
  helpThenAnswer(box.cancel);
  // Comparing the whole list also catches a box that is missing, added or out of order.
  EXPECT_EQ(answered, box.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, BoxHelp,
    ::testing::Values(BoxTopic{.german = false,
                               .helpTitle = kHelpTitle,
                               .topic = "Messages and questions",
                               .money = menu::kMoney,
                               .report = menu::Report("Wonders"),
                               .exit = {"File", "Exit"},
                               .no = "No",
                               .cancel = "Cancel",
                               .boxes = {"Report Done!: Wonder", "Wonder: File exists - overwrite?",
                                         "Wonder: No report done: no file defined to save to.",
                                         "Save Changes: File Not Saved, Save Now?",
                                         "End Program Requested: End Program?"}},
                      BoxTopic{.german = true,
                               .helpTitle = "Hilfe zu KV/2 Editor",
                               .topic = "Meldungen und Rückfragen",
                               .money = {"Bearbeiten", "Geld"},
                               .report = {"Datei", "Berichte", "Wunder"},
                               .exit = {"Datei", "Ende"},
                               .no = "Nein",
                               .cancel = "Abbrechen",
                               .boxes = {"Report fertiggestelt: Wunder", "Wunder: Datei besteht - überschreiben?",
                                         "Wunder: Report abgebrochen, da keine Sicherungsdatei vorgegeben wurde.",
                                         "Änderung sichern: Datei wurde noch nicht gesichert, jetzt sichern?",
                                         "Programm-Ende angefordert: Programm beenden?"}}));

TEST_F(Help, FilesInTheCurrentFolderComeFirstAndNoLinkLeadsOut) {
  // Holds topics 2 and 3 but not 1, and a link to another file, for the checks below.
  WriteFile("KV2HELP.HLP", "# Mine {#2}\n[out](INTRO.INF)\n# Second {#3}\n");
  WriteFile("INTRO.INF", "# Fallback {#welcome}\n");
  // Stands beside INTRO.INF to show that the file with the language's number is preferred to the
  // plain one.
  WriteFile("INTRO001.INF", "# English {#welcome}\n");
  Start();
  EXPECT_EQ(SetHelpFileName(), "KV2HELP.HLP");
  user.Choose({"Help", "Manual"});
  EXPECT_EQ(Topic(kManualTitle), "English");
  user.Choose({"Help", "Keys Help"});
  // Keys Help asks for topic 1. A file that lacks a topic gives this message; the program's own
  // help does not fill the gap.
  EXPECT_EQ(Topic(), "There is no help on this topic: 1");

  user.Choose({"Help", "General Help"});
  // Counts the Tabs from the link that has the focus, or from the top of a fresh page.
  const auto followLink = [&](int tabs) {
    for (int i = 0; i < tabs; ++i) user.PressKey(Qt::Key_Tab);
    user.PressKey(Qt::Key_Return);
  };
  // The first link names another file, so following it must leave the page as it is.
  followLink(1);
  EXPECT_THAT(user.PageText(), StartsWith("Mine"));
  // The focus is still on that link, so one more Tab reaches the next one, which opens the index
  // of the file's headings.
  followLink(1);
  EXPECT_EQ(user.PageText(), "Index\nMine\nSecond");
  // The index lists Mine and then Second, so the second link is two Tabs away.
  followLink(2);
  EXPECT_EQ(Topic(), "Second");

  // Nothing that is no help file is waited for or read whole; what is no regular file is no help file at all, so
  // the program's own help serves.
  for (const auto& [what, make] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"a folder", [] { std::filesystem::create_directory("KV2HELP.HLP"); }},
           {"a pipe", [] { ::mkfifo("KV2HELP.HLP", 0600); }}}) {
    SCOPED_TRACE(what);
    // Must cope with whatever stands there, be it a file, a folder or a pipe, hence remove_all().
    std::filesystem::remove_all("KV2HELP.HLP");
    make();
    user.Choose({"Help", "General Help"});
    EXPECT_EQ(Topic(), "General help");
  }
  // These are regular files, so they do count as the help file. Being too large, they give a
  // message, where a folder or a pipe gives way to the program's own help.
  const std::vector<std::pair<const char*, std::function<void()>>> noHelp{
      {"a sparse file of 200 GB",
       [] {
         WriteFile("KV2HELP.HLP", "# Mine {#2}\n");
         // Only the length is set and no data is written, so this is quick and takes hardly any
         // disk space where sparse files are supported. The wide type is needed because 200 << 30
         // does not fit in an int.
         std::filesystem::resize_file("KV2HELP.HLP", std::uintmax_t{200} << 30);
       }},
      {"a file one byte larger than help can be",
       [] {
         const std::string topic = "# Mine {#2}\n";
         // The topic has 12 bytes, so 1,048,565 line feeds bring the file to 1,048,577, one more
         // than 2^20. As topic 2 is present, only the size can be the reason for the refusal.
         WriteFile("KV2HELP.HLP", topic + std::string((std::size_t{1} << 20) + 1 - topic.size(), '\n'));
       }},
  };
  for (const auto& [what, make] : noHelp) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all("KV2HELP.HLP");
    make();
    user.Choose({"Help", "General Help"});
    EXPECT_EQ(Topic(), "This help file cannot be read: KV2HELP.HLP");
  }
}

TEST_F(Help, AnotherUsersHelpInASharedFolderIsAsIfItWereMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make the files of another user";
  constexpr uid_t kOtherUser = 4242;
  for (const char* name : {"KV2HELP.HLP", "INTRO.INF"}) {
    // One text serves both files: General Help asks for topic 2 and the manual for welcome.
    WriteFile(name, "# Theirs {#2}\n# Theirs {#welcome}\n");
    ::chown(name, kOtherUser, kOtherUser);
  }
  ::chmod(".", 01777);
  // By now anyone may write to the folder, with the sticky bit set as in /tmp. The word "Theirs"
  // must not show up in either window.
  ExpectOwnHelpAndManual();
}

TEST_F(Help, WhatIsNoRegularFileInASharedFolderIsAsIfItWereMissing) {
  ::mkfifo("KV2HELP.HLP", 0600);
  // The help file is a pipe and the manual a folder, so each window meets one of the two.
  std::filesystem::create_directory("INTRO.INF");
  ::chmod(".", 01777);
  ExpectOwnHelpAndManual();
}

TEST_F(Help, BackAndForwardGoThroughTheTopicsShownInEachWindow) {
  // A chain of topics: General leads to Keys and Keys to Money, so following two links gives a
  // history of three.
  WriteFile("KV2HELP.HLP", "# General {#2}\n[on](#1)\n# Keys {#1}\n[on](#money)\n# Money {#money}\n");
  WriteFile("INTRO.INF", "# Welcome {#welcome}\n[on](#more)\n# More {#more}\n");
  Start();
  user.Choose({"Help", "General Help"});
  FollowFirstLink();
  FollowFirstLink();
  struct Step {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    std::string topic;
  };
  // Starts at Money. The repeated Alt+Left and Alt+Right show that both ends hold: going back from
  // General or forward from Money stays where it is.
  for (const auto& [modifiers, key, topic] : std::vector<Step>{{Qt::NoModifier, Qt::Key_Backspace, "Keys"},
                                                               {Qt::AltModifier, Qt::Key_Left, "General"},
                                                               {Qt::AltModifier, Qt::Key_Left, "General"},
                                                               {Qt::AltModifier, Qt::Key_Right, "Keys"},
                                                               {Qt::AltModifier, Qt::Key_Right, "Money"},
                                                               {Qt::AltModifier, Qt::Key_Right, "Money"},
                                                               {Qt::AltModifier, Qt::Key_Left, "Keys"}}) {
    user.PressKey(key, modifiers);
    EXPECT_EQ(Heading(), topic);
  }

  // What the program shows goes in after the topic on view, in place of those ahead of it.
  user.Choose({"Help", "Help index"});
  // Index was opened from Keys and took the place of Money, so there is nothing ahead and the page
  // stays.
  user.PressKey(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Heading(), "Index");
  user.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Heading(), "Keys");

  user.Choose({"Help", "Manual"});
  // The manual has a history of its own: with one topic in it, going back neither leaves Welcome
  // nor moves the help window.
  user.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Heading(), "Welcome");
  FollowFirstLink();
  user.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Topic(kManualTitle), "Welcome");
  // Topic() has closed the manual, so the help is in front again, still at Keys, and goes back to
  // General.
  user.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(Topic(), "General");
}

TEST_F(Help, TheManualHasATitleOfItsOwnAndStandsBesideTheHelp) {
  // A screen as wide as a desktop's, with room for both.
  UseScreen(1280, 1024);
  Start();
  user.Choose({"Help", "General Help"});
  user.Choose({"Help", "Manual"});
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle, kHelpTitle, kManualTitle));
  stage::Do([] {
    const QWidget& help = *stage::Windows()[1];
    const QWidget& manual = *stage::Windows()[2];
    EXPECT_FALSE(help.frameGeometry().intersects(manual.frameGeometry()));
    // The united rectangle encloses both windows, so one check covers the two.
    EXPECT_TRUE(help.screen()->availableGeometry().contains(help.frameGeometry() | manual.frameGeometry()));
  });
}

TEST_F(Help, OnASmallScreenHelpAndTheManualLeaveTheMenuBarFree) {
  UseScreen(1024, 768);
  Start();
  user.Choose({"Help", "General Help"});
  user.Choose({"Help", "Manual"});
  stage::Do([] {
    const auto& menuBar = *stage::Windows()[0]->findChild<QMenuBar*>();
    // The bar's lower edge in screen coordinates, so that it can be compared with the frames of
    // other windows.
    const int belowMenuBar = menuBar.mapToGlobal(QPoint(0, menuBar.height())).y();
    // The windows are listed in the order they were opened: main window, help, manual. Whether
    // these two overlap is not checked, only that each fits on the screen below the menu bar.
    for (const QWidget* help : {stage::Windows()[1], stage::Windows()[2]}) {
      SCOPED_TRACE(help->windowTitle().toStdString());
      EXPECT_GE(help->frameGeometry().top(), belowMenuBar);
      EXPECT_TRUE(help->screen()->availableGeometry().contains(help->frameGeometry()));
    }
  });
}

TEST_F(Help, OnASmallScreenHelpLeavesTheButtonsOfTheDialogThatAskedForItFree) {
  UseScreen(1024, 768);
  Open();
  const std::vector<MenuPath> dialogs{menu::kMoney,
                                      {"Edit", "Improvements"},
                                      {"Edit", "Ships"},
                                      {"Edit", "Technologies"},
                                      {"Edit", "Wonders"},
                                      menu::kTree,
                                      menu::kPlayer,
                                      menu::Empire("1. Humanity"),
                                      menu::kWarAndPeace,
                                      menu::kSingleUnit,
                                      {"Edit", "Fleet ...", "Colony Ships"},
                                      menu::kManager,
                                      menu::kPlanetInformation,
                                      {"Options", "Language"}};
  for (const MenuPath& command : dialogs) {
    SCOPED_TRACE(command.back());
    user.Choose(command);
    user.PressKey(Qt::Key_F1);
    stage::Do([] {
      const std::vector<QWidget*> windows = stage::Windows();
      const QWidget& help = *windows.back();
      // The help was opened last, and the dialog that asked for it comes just before it.
      const QWidget& dialog = *windows.at(windows.size() - 2);
      // Leaves only this lambda on failure; the windows are still closed below, so the next dialog
      // starts from the main window.
      ASSERT_EQ(help.windowTitle(), kHelpTitle);
      for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        // A button knows its place only within its parent, so its rectangle is moved to screen
        // coordinates first.
        EXPECT_FALSE(help.frameGeometry().intersects({button->mapToGlobal(QPoint()), button->size()}));
      }
      const auto& menuBar = *windows.front()->findChild<QMenuBar*>();
      EXPECT_GE(help.frameGeometry().top(), menuBar.mapToGlobal(QPoint(0, menuBar.height())).y());
      EXPECT_TRUE(help.screen()->availableGeometry().contains(help.frameGeometry()));
    });
    // Closes the help, then the dialog.
    user.CloseWindow();
    user.CloseWindow();
  }
}

// Help stands aside lower, or narrower, where a dialog leaves it no room for its own size.
TEST_F(Help, HelpFromTheMainWindowHasItsOwnSizeAfterStandingAsideLower) {
  UseScreen(1024, 768);
  Open();
  user.PressKey(Qt::Key_F1);
  EXPECT_EQ(HelpSize(), std::pair(492, 490));
  // This dialog leaves too little height on the small screen. The help that follows must have its
  // 490 back, so the reduced size must not be remembered.
  EXPECT_LT(HelpSizeIn(menu::Empire("1. Humanity")).second, 490);
  user.PressKey(Qt::Key_F1);
  EXPECT_EQ(HelpSize(), std::pair(492, 490));
}

TEST_F(Help, HelpFromADialogWithRoomBesideItHasItsOwnSizeAfterStandingAsideNarrower) {
  UseScreen(1280, 1024);
  Open();
  // Beside this dialog 296 is the width left, at full height. The Ships dialog leaves room for the
  // whole 492, which must be used again.
  EXPECT_EQ(HelpSizeIn({"Edit", "Improvements"}), std::pair(296, 490));
  EXPECT_EQ(HelpSizeIn({"Edit", "Ships"}), std::pair(492, 490));
}

TEST_F(Help, TheGermanKeywordsHaveTheirTopics) {
  SpeakGerman();
  Open();
  user.Choose({"Hilfe", "Handbuch"});
  EXPECT_EQ(user.Title(), "Handbuch zu KV/2 Editor");
  EXPECT_THAT(user.PageText(), StartsWith("Willkommen"));
  user.Choose({"Bearbeiten", "Schiffe"});
  user.PressKey(Qt::Key_F1);
  // The manual was left open, so this also shows that the help on the dialog comes up in front of
  // it.
  EXPECT_THAT(user.PageText(), StartsWith("Schiffstypen"));
}

}  // namespace
}  // namespace kv2ed::test
