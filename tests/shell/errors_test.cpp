/*
 * Provokes errors, some through damaged, held or blocked files and others by handing an Error
 * straight to RaiseError, and checks what the dialog shows and what each of its buttons leads to.
 * Raise keeps the result in the fixture: answer stays empty while a dialog waits and is filled
 * once a button ends it. The tests that press Abort or Log Error also check the exit code and what
 * is left of NV2ERROR.LOG.
 */
#include <stdexcept>

#include "platform/runtime/error.h"
#include "platform/runtime/file.h"
#include "services/filehand.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using namespace std::chrono_literals;

class Errors : public WithProgram {
 protected:
  void Raise(const Error& error) {
    answer.reset();
    // The error is captured by value because RaiseError may still be waiting in its dialog when
    // Raise has returned and the caller's Error is gone.
    user.InProgram([this, error] { answer = RaiseError(error); });
  }

  std::optional<ErrorAnswer> answer;
};

TEST_F(Errors, RetrySucceedsOnceTheCauseIsGone) {
  WriteFile("SHIPS.DBF", "My diary");
  Open();
  EXPECT_EQ(user.Value("Used File:"), "SHIPS.DBF");
  EXPECT_EQ(user.Value("Programm Error:"), "The file is not a working table of this program");
  EXPECT_THAT(user.Entries("Call Stack:"),
              IsSupersetOf({StartsWith("GenShip("), StartsWith("ReadFile("), StartsWith("Main(")}));
  EXPECT_FALSE(user.CanChoose({"File", "Exit"}));
  user.PressKey(Qt::Key_Return);
  user.Press("Retry");
  // With the cause still there, Retry leads back to a single dialog over the main window, not to a
  // pile of them.
  EXPECT_EQ(user.WindowTitles().size(), 2);

  // Moved away instead of deleted, so that its text can show below that the program never wrote to
  // it.
  std::filesystem::rename("SHIPS.DBF", "diary");
  user.Press("Retry");
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
  EXPECT_EQ(ContentOf("diary"), "My diary");
}

TEST_F(Errors, IgnoreDuringOpenLeavesNoGameAndHoldsNoFile) {
  {
    WriteFile("WONDERS.DBF", "");
    // Keeps the table in use until the end of the block, so that the second Open finds it free.
    const File otherCopy("WONDERS.DBF");
    Open();
    EXPECT_THAT(user.Value("Programm Error:"), HasSubstr("in use"));
    user.PressKey(Qt::Key_Escape);
  }
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle));
  EXPECT_FALSE(user.CanChoose({"Edit"}));
  // File throws for a file that is still held, so this shows that the abandoned opening let go of
  // the game and of a table.
  for (const char* name : {"GAME.KV", "CONSTRUC.DBF"}) EXPECT_NO_THROW(File{name});
  Open();
  EXPECT_EQ(user.Title(), kGameTitle);
}

TEST_F(Errors, IgnoreLaterGivesUpTheCommandButLosesNoEdit) {
  Open();
  user.Choose(menu::kMoney);
  user.Press("OK");
  {
    // Makes longer writes fail with "File too large" until the block ends.
    const FileSizeLimit limit(100);
    for (const MenuPath& command : {menu::kSingleUnit, menu::kPlanetInformation}) {
      user.Choose(command);
      EXPECT_EQ(user.Value("Programm Error:"), "File too large");
      user.Press("Ignore");
      EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
    }
  }
  user.Choose(menu::kPlanetInformation);
  EXPECT_THAT(user.Entries("Planet's Name"), Not(IsEmpty()));
  user.Press("OK");
  // The four bytes of the money confirmed before the failures are the whole difference: the edit
  // survived, and the abandoned commands left nothing behind.
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {0xFF, 0xFF, 0xFF, 0x00}}}));
}

TEST_F(Errors, AnEscapedExceptionReachesTheDialogAndFreesTheLock) {
  Open();
  user.InProgram([] {
    const BusyLock lock;
    // Leaves the function while the lock is held. Only unwinding can free it, and choosing the
    // money command below shows that it did.
    throw std::range_error("Too far");
  });
  EXPECT_EQ(user.Value("Programm Error:"), "Too far");
  EXPECT_EQ(user.Value("Operation:"), "std::range_error");
  EXPECT_FALSE(user.IsEnabled("Retry"));
  user.Press("Ignore");
  user.Choose(menu::kMoney);
  EXPECT_EQ(user.Title(), "Raise Funds:");
}

TEST_F(Errors, AFewErrorsAreAnsweredSilentlyAndThreeInABox) {
  Start();
  // An empty second value means that a dialog must come up. Small differences decide: 0/0 is
  // silently zero but 5/0 is shown, and code 71 takes the default silently with system code 32 but
  // not with 5.
  const std::vector<std::pair<Error, std::optional<ErrorAnswer>>> cases{
      {{.genCode = GenCode{11}}, ErrorAnswer::Zero},
      {{.genCode = GenCode{12}, .operation = "/", .args = {{0.0, 0.0}}}, ErrorAnswer::Zero},
      {{.genCode = GenCode{12}, .operation = "/", .args = {{5.0, 0.0}}, .canRetry = true}, std::nullopt},
      {{.genCode = GenCode{71}, .osCode = 32, .canDefault = true}, ErrorAnswer::Default},
      {{.genCode = GenCode{71}, .osCode = 5, .canDefault = true, .canRetry = true}, std::nullopt},
      {{.genCode = GenCode{78}, .canDefault = true}, ErrorAnswer::Default},
      {{.genCode = GenCode{78}, .canRetry = true}, std::nullopt}};
  for (const auto& [error, silent] : cases) {
    Raise(error);
    EXPECT_EQ(answer, silent) << static_cast<int>(error.genCode);
    // A silent answer opened no window, so there is no Retry to press.
    if (answer) continue;
    user.Press("Retry");
    EXPECT_EQ(answer, ErrorAnswer::Retry);
  }

  // This one comes as a plain message box instead of the dialog. The semicolon in the description
  // turns into a line break there, and closing the box answers Default.
  Raise({.genCode = GenCode{16},
         .osCode = 8,
         .subSystem = "BASE",
         .subCode = 1003,
         .operation = "/",
         .description = "a;b"});
  EXPECT_THAT(user.Answer(), StartsWith("Norvex/2 Error Message: Fehler BASE/1003\nBeschreibung : a\nb\nOperation : /\n"
                                        "Thread ID : 1\nBetriebssystem Fehler : 8\nAufgerufen von RaiseError("));
  EXPECT_EQ(answer, ErrorAnswer::Default);
}

TEST_F(Errors, WithoutIgnoreOnlyAButtonEndsTheDialogAndAbortExitsWithOne) {
  Start();
  // Without canDefault neither Escape nor closing the window may answer, so the dialog is still
  // there to be read afterwards. The empty last argument is listed as NIL.
  Raise({.subSystem = "BASE", .subCode = 7, .fileName = "€.DBF", .args = {{3.5, true, "text", 2026y / 1 / 2, {}}}});
  user.PressKey(Qt::Key_Escape);
  user.CloseWindow();
  EXPECT_THAT(user.Entries("Arguments:"), ElementsAre("3.5", "-unbekannt-", "text", "2026-01-02", "NIL"));
  EXPECT_EQ(user.Value("Subsystem:"), "BASE/         7");
  EXPECT_EQ(user.Value("Used File:"), "€.DBF");
  user.Press("Abort");
  EXPECT_EQ(stage::ExitCode(), 1);
  EXPECT_FALSE(FileExists("NV2ERROR.LOG"));
}

TEST_F(Errors, LogErrorWritesTheProtocolOfARealFailureAndExitsWithOne) {
  // A folder in the table's place makes opening it fail with a genuine system error, number 21.
  std::filesystem::create_directory("TECHLINK.DBF");
  // An old protocol full of x shows at both ends of the new one that it was replaced, neither
  // appended to nor partly overwritten.
  WriteFile("NV2ERROR.LOG", std::string(9999, 'x'));
  Open();
  // One failed repeat before logging is why the protocol says tries: 2.
  user.Press("Retry");
  user.Press("Log Error");
  EXPECT_EQ(user.Answer(), ": Fehlerprotokoll wurde in die Datei NV2ERROR.LOG geschrieben");
  EXPECT_EQ(stage::ExitCode(), 1);

  const std::string rule = std::string(78, '-') + "\r\n";
  const std::string protocol = ContentOf("NV2ERROR.LOG");
  EXPECT_THAT(protocol, StartsWith(rule + "ERROR PROTOCOL\r\n" + rule +
                                   "oError:args         :\r\n          -> NIL\r\n"
                                   "oError:canDefault   : true\r\noError:canRetry     : true\r\n"
                                   "oError:canSubstitute: false\r\noError:cargo        : NIL\r\n"
                                   "oError:description  : Is a directory\r\noError:filename     : TECHLINK.DBF\r\n"
                                   "oError:genCode      : 71\r\noError:operation    : open\r\n"
                                   "oError:osCode       : 21\r\noError:severity     : 2\r\n"
                                   "oError:subCode      : 0\r\noError:subSystem    : DBFNTX\r\n"
                                   "oError:thread       : 1\r\noError:tries        : 2\r\n" +
                                   rule + "CALLSTACK:\r\n" + rule + "Aufgerufen von "));
  EXPECT_THAT(protocol, HasSubstr("Aufgerufen von GenTech("));
  EXPECT_THAT(protocol, Not(HasSubstr("PushActionLog")));
  EXPECT_THAT(protocol, EndsWith(")\r\n"));
}

TEST_F(Errors, TheProtocolTakesTheFirstNameThatCanBeWritten) {
  // Folders block the first two names, so the protocol has to go to .002.
  for (const char* name : {"NV2ERROR.LOG", "NV2ERROR.001"}) std::filesystem::create_directory(name);
  Start();
  Raise({.args = {{7.0, "x"}}});
  user.Press("Log Error");
  EXPECT_THAT(user.Answer(), HasSubstr("NV2ERROR.002"));
  EXPECT_THAT(ContentOf("NV2ERROR.002"), HasSubstr("-> VALTYPE: N VALUE: 7\r\n          -> VALTYPE: C VALUE: x\r\n"));
  EXPECT_THAT(ContentOf("NV2ERROR.002"), HasSubstr("oError:args[1]      : 7\r\noError:args[2]      : x\r\n"));
}

TEST_F(Errors, AProtocolThatCannotBeWrittenIsNotReportedAsWritten) {
  Start();
  Raise({});
  // Set after the start, so that only the protocol meets it. The first rule and the title take 80
  // + 16 = 96 bytes, so the limit falls within the second rule, and the piece already written must
  // not stay behind.
  const FileSizeLimit limit(100);
  user.Press("Log Error");
  EXPECT_EQ(user.Answer(), ": Datei für Fehlerprotokoll kann nicht geöffnet werden");
  EXPECT_EQ(stage::ExitCode(), 1);
  EXPECT_FALSE(FileExists("NV2ERROR.LOG"));
}

}  // namespace
}  // namespace kv2ed::test
