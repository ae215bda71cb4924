/*
 * Checks how the language is chosen, stored in KV2ED.NV2 and taken up at a start, mostly by
 * working the menus and then comparing the file's content. Several tests put a damaged, oversized,
 * foreign or unwritable file in place before Start. The program must still come up in English, and
 * a file that cannot be written is reported only when a language is stored.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "captions/kv2edcap.h"
#include "captions/shell.h"
#include "platform/runtime/memfile.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Languages = WithProgram;

TEST_F(Languages, TheFirstStartIsEnglishAndTheChoiceWaitsForTheNext) {
  EXPECT_EQ(CountryCode(), "");
  Start();
  EXPECT_EQ(ContentOf("KV2ED.NV2"), "SYSCOUNTRYCODE=001\n");

  user.Choose({"Options", "Language"});
  EXPECT_THAT(user.Entries("Language"), ElementsAre("001 English", "049 Deutsch"));
  user.Pick("Language", "049 Deutsch");
  user.Press("Cancel");
  EXPECT_EQ(ContentOf("KV2ED.NV2"), "SYSCOUNTRYCODE=001\n");

  user.Choose({"Options", "Language"});
  user.Pick("Language", "049 Deutsch");
  user.Press("OK");
  EXPECT_EQ(ContentOf("KV2ED.NV2"), "SYSCOUNTRYCODE=049\n");
  // The box is still in English although 049 is stored by now.
  user.Choose({"Help", "Product information"});
  EXPECT_EQ(user.Answer(), "About: KV/2 Editor\nVersion 1.00\nbuild 0.112");
}

TEST_F(Languages, GermanReachesTheProgramItsLibrariesAndTheToolkit) {
  SpeakGerman();
  Open();
  EXPECT_EQ(FileHandXCaps().size(), 20);
  user.Choose({"Optionen", "Sprache"});
  EXPECT_EQ(user.Value("Sprache"), "049 Deutsch");
  user.Press("Abbruch");
  user.Choose({"Bearbeiten", "Geld"});
  user.Press("OK");
  user.Choose({"Datei", "Ende"});
  // Declining to save closes the game and clears the changed flag, so cancelling the next question
  // leaves the program running without a game, as the title shows.
  EXPECT_EQ(user.Answer("Nein"), "Änderung sichern: Datei wurde noch nicht gesichert, jetzt sichern?");
  user.Press("Abbrechen");
  EXPECT_EQ(user.Title(), "Editor für Kelvane Voyages 2");
}

TEST_F(Languages, ADamagedMemoryFileMeansEnglishAndIsMendedByOk) {
  const std::string damaged = "\xFF\xFE junk\nOTHER=1\nSysCountryCode=49";
  WriteFile("KV2ED.NV2", damaged);
  Start();
  // A missing file is written at the first start, but a damaged one stays byte for byte until a
  // language is confirmed.
  EXPECT_EQ(ContentOf("KV2ED.NV2"), damaged);
  user.Choose({"Options", "Language"});
  user.Press("OK");
  EXPECT_EQ(ContentOf("KV2ED.NV2"), "SYSCOUNTRYCODE=001\n");
}

TEST_F(Languages, AMemoryFileIsReadUpToItsSizeAndNoFurther) {
  const std::string german = "SYSCOUNTRYCODE=049\n";
  for (const auto& [size, code] : {std::pair{16384, "049"}, std::pair{16385, ""}}) {
    // The entry takes 19 bytes, so 16365 line feeds fill the file to 16384. With one byte more the
    // code comes back empty although the entry stands at the start: the file is refused whole, not
    // cut off.
    WriteFile("KV2ED.NV2", german + std::string(size - german.size(), '\n'));
    EXPECT_EQ(RestoreMemoryFile("KV2ED")["SYSCOUNTRYCODE"], code) << size;
  }
}

TEST_F(Languages, AnotherUsersMemoryFileInASharedFolderIsNeitherTakenNorReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make the files of another user";
  constexpr uid_t kOtherUser = 4242;
  const std::string german = "SYSCOUNTRYCODE=049\n";
  WriteFile("KV2ED.NV2", german);
  ::chown("KV2ED.NV2", kOtherUser, kOtherUser);
  ::chmod(".", 01777);
  Start();
  EXPECT_EQ(user.Title(), kNoGameTitle);

  user.Choose({"Options", "Language"});
  user.Pick("Language", "049 Deutsch");
  user.Press("OK");
  EXPECT_EQ(user.Value("Used File:"), "KV2ED.NV2");
  EXPECT_EQ(user.Value("Programm Error:"), "A file of another user is not written");
  user.Press("Ignore");
  EXPECT_EQ(ContentOf("KV2ED.NV2"), german);
  struct stat status {};
  ::stat("KV2ED.NV2", &status);
  // A new file put in its place would belong to the user running the test, so the owner shows that
  // the old one is still there.
  EXPECT_EQ(status.st_uid, kOtherUser);
}

TEST_F(Languages, AMemoryFileOfNoSaneSizeMeansEnglishAndIsLeftAsItIs) {
  WriteFile("KV2ED.NV2", "SYSCOUNTRYCODE=049\n");
  std::filesystem::resize_file("KV2ED.NV2", std::uintmax_t{200} << 30);
  Start();
  EXPECT_EQ(user.Title(), kNoGameTitle);
  EXPECT_EQ(std::filesystem::file_size("KV2ED.NV2"), std::uintmax_t{200} << 30);
}

TEST_F(Languages, AMemoryFileThatCannotBeWrittenIsAnErrorOnlyWhenChoosing) {
  // The link leads into a folder that does not exist, so there is nothing to read at the start and
  // nowhere to write later.
  std::filesystem::create_symlink("no/such/folder", "KV2ED.NV2");
  Start();
  user.Choose({"Options", "Language"});
  user.Press("OK");
  EXPECT_EQ(user.Value("Used File:"), "KV2ED.NV2");
  user.Press("Ignore");
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kNoGameTitle));
}

}  // namespace
}  // namespace kv2ed::test
