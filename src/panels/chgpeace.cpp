/*
 * Builds a seven by seven grid with a spin button wherever row and column differ.
 */
#include "panels/chgpeace.h"

namespace kv2ed {

WarPeace::WarPeace()
    : Panel({4, 27, 592, 408}, Icon::WarAndPeace, ChgPeaceCaps()[Text::Title], HelpTopic::WarAndPeace) {
  const auto columnX = [](int column) { return 130 + 65 * column; };
  const auto rowY = [](int row) { return 251 - 31 * row; };
  for (int i = 0; i < kSide; ++i) {
    Civ.emplace_back(*this, ui::Rect{26, rowY(i), 78, 26});
    Civ0.emplace_back(*this, ui::Rect{columnX(i), 295, 52, 26});
    for (int j = 0; j < kSide; ++j) {
      // Leaves a null pointer on the diagonal, so code that walks R must test each cell.
      if (i == j) continue;
      // R[1][2] lands at x = 130 + 65 * 2 = 260 and y = 251 - 31 = 220.
      R[i][j] =
          std::make_unique<MySpinButton>(*this, ui::Rect{columnX(j), rowY(i), 39, 29}, MySpinButton::Limits{0, 9});
    }
  }
}

}  // namespace kv2ed
