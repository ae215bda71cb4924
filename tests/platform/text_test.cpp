/*
 * Checks that code page bytes survive conversion, that numbers keep to their cells, and that
 * routines are found by name and signature.
 */
#include "platform/runtime/text.h"

#include "platform/runtime/codepage.h"
#include "platform/runtime/registry.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

TEST(CodePage, LosesNoByteAndMarksWhatItLacks) {
  for (int byte = 1; byte <= 255; ++byte) {
    EXPECT_EQ(FromUnicode(ToUnicode(static_cast<char>(byte))), static_cast<char>(byte));
  }
  EXPECT_EQ(FromUtf8("Öß│─"), "\x99\xE1\xB3\xC4");
  // One mark each for the euro sign, the emoji, the stray 0xFF and the 0xC3 that z cuts short.
  EXPECT_EQ(FromUtf8("a€😀\xFF\xC3z\xC3"), "a????z?");
}

TEST(Text, NumbersThatDoNotFitAreAsterisksAndAreNotReadBack) {
  EXPECT_EQ(JoinNumbers(std::array{7, 100, -3}, 2), " 7**-3");
  std::array numbers{1, 2, 3, 4};
  // Four cells of two characters: the asterisks and the blanks leave 2 and 4 standing.
  SplitNumbers(" 7**-3  ", numbers);
  EXPECT_THAT(numbers, ElementsAre(7, 2, -3, 4));
}

int Twice(int number) { return 2 * number; }

TEST(Registry, FindsByNameInAnyCaseAndChecksTheSignature) {
  RegisterRoutine("Twice", Twice);
  EXPECT_EQ(FindRoutine<int(int)>("TWICE")(4), 8);
  EXPECT_ANY_THROW(FindRoutine<void()>("TWICE"));
  EXPECT_ANY_THROW(FindRoutine<int(int)>("THRICE"));
}

}  // namespace
}  // namespace kv2ed::test
