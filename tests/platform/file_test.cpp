#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/process.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Files = InFolder;

TEST_F(Files, AHeldFileIsSafeUnderEveryNameAndFromOtherProcesses) {
  WriteFile("held", "precious");
  std::filesystem::create_hard_link("held", "hard");
  std::filesystem::create_symlink("held", "soft");
  {
    const File held("held");
    for (const char* name : {"held", "./held", "hard", "soft"}) EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
    const int other = ::open("held", O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  EXPECT_EQ(ContentOf("held"), "precious");
  ReplaceFile("soft", "new");
  EXPECT_EQ(ContentOf("hard"), "new");
}

TEST_F(Files, AFailedWriteLeavesTheOldBytesAndLengthOrNoFile) {
  IgnoreFileSizeSignal();
  for (const std::size_t oldSize : {0, 100, 5000, 20000}) {
    WriteFile("old", std::string(oldSize, 'o'));
    const FileSizeLimit limit(4096);
    EXPECT_THROW(ReplaceFile("old", std::string(10000, 'n')), FileError);
    EXPECT_THROW(ReplaceFile("new", std::string(10000, 'n')), FileError);
    EXPECT_EQ(ContentOf("old"), std::string(oldSize, 'o'));
    EXPECT_FALSE(FileExists("new"));
  }
}

TEST_F(Files, OnlyRegularFilesAreOpened) {
  ::mkfifo("pipe", 0600);
  for (const char* name : {"pipe", ".", "/dev/null", "no/such/folder"}) {
    EXPECT_THROW(ReplaceFile(name, "x"), FileError) << name;
  }
}

}  // namespace
}  // namespace kv2ed::test
