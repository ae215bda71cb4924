// What a screen reader is told while the user works, with accessibility on as it is while a reader runs.
#include <QAccessible>

#include "support/fixture.h"
#include "support/reader.h"

namespace kv2ed::test {
namespace {

using ::testing::Field;
using ::testing::Property;

class Heard : public WithProgram, public ::testing::WithParamInterface<bool> {
 protected:
  // Opens the game with a reader beside the program.
  void OpenWithReader() {
    if (GetParam()) SpeakGerman();
    Open();
    stage::Do([] { Reader::Arrive(); });
  }

  static std::vector<Told> TakeTold() {
    std::vector<Told> heard;
    stage::Do([&] { heard = Reader::Heard(); });
    return heard;
  }
};

INSTANTIATE_TEST_SUITE_P(English, Heard, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(German, Heard, ::testing::Values(true));

// A reader says a check box's state as it changes, and of the change of a choice nothing else.
TEST_P(Heard, SpaceOnATechnologyTellsThatItIsCheckedAndAgainThatItIsNot) {
  const bool german = GetParam();
  OpenWithReader();
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "and. Zivilisationen ..." : "Empires ...", "2. Vurrak Empire"});
  user.Focus(german ? "Forschung" : "Research");
  user.PressKey(Qt::Key_Home);
  TakeTold();
  const auto stateOfGravity = [](bool checked) {
    return AllOf(Field(&Told::event, QAccessible::StateChanged), Field(&Told::role, QAccessible::CheckBox),
                 Field(&Told::name, "Artificial Gravity [5]"), Field(&Told::place, 1),
                 Property(&Told::Checked, checked));
  };
  user.PressKey(Qt::Key_Space);
  EXPECT_THAT(TakeTold(), Contains(stateOfGravity(true)));
  user.PressKey(Qt::Key_Space);
  EXPECT_THAT(TakeTold(), Contains(stateOfGravity(false)));
}

}  // namespace
}  // namespace kv2ed::test
