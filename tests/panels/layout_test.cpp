/*
 * Opens the dialogs of the program in two languages and two font sizes, and checks that each
 * visible label, button and spin field has room for its text and lies within its parent. The test
 * prepares the game and the font, then walks the menu commands, one window at a time, and has the
 * window in front measured on each of its pages.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QTabWidget>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

struct Look {
  const char* name;
  bool german;
  int fontPixels;
};

void ExpectNothingClipped(const QWidget& window) {
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->window() != &window) continue;
    const QString text = widget->property("text").toString();
    SCOPED_TRACE(qPrintable(window.windowTitle() + ": " + text));
    // The field inside a spin box is neither a label nor a button, so it is known by its parent,
    // and needs 4 pixels more than its text.
    const bool spinField = qobject_cast<QAbstractSpinBox*>(widget->parent()) != nullptr;
    if (!spinField && !widget->inherits("QLabel") && !widget->inherits("QAbstractButton")) continue;

    EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(text) + (spinField ? 4 : 0));
    EXPECT_GE(widget->height(), text.isEmpty() ? 0 : widget->fontMetrics().height());
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
  }
}

class Layout : public WithProgram, public ::testing::WithParamInterface<Look> {};

TEST_P(Layout, NoCaptionOrValueIsClippedInAnyDialog) {
  const Look look = GetParam();
  if (look.german) SpeakGerman();
  game.Put(at::Empire(2) + 32, {255}).Put(at::Empire(2) + 6821, {0, 0, 0, 0x80});
  // Long names from the game may end in an ellipsis.
  for (const int n : {2, 5, 6}) game.Put(at::Empire(n), Padded("Zeth", 32));
  Open();
  stage::Do([&] {
    QFont font = QApplication::font();
    font.setPixelSize(look.fontPixels);
    QApplication::setFont(font);
  });

  std::vector<MenuPath> commands = ItemsBelow(user, {look.german ? "Bearbeiten" : "Edit"});
  commands.push_back(look.german ? MenuPath{"Optionen", "Sprache"} : MenuPath{"Options", "Language"});
  ASSERT_EQ(commands.size(), 21);
  for (const MenuPath& command : commands) {
    user.Choose(command);
    // An index past the last tab leaves a tab widget as it is, so a dialog with fewer than four
    // pages is just measured again.
    for (int page = 0; page < 4; ++page) {
      stage::Do([&] {
        const QWidget& window = *stage::Windows().back();
        if (auto* tabs = window.findChild<QTabWidget*>()) tabs->setCurrentIndex(page);
      });
      stage::Do([] { ExpectNothingClipped(*stage::Windows().back()); });
    }
    user.CloseWindow();
    // A dialog left open would be taken for the next one, since the last window is the one
    // measured.
    ASSERT_EQ(user.WindowTitles().size(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, Layout,
                         ::testing::Values(Look{"English", false, 12}, Look{"German", true, 12},
                                           Look{"GermanInALargeFont", true, 22}),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace kv2ed::test
