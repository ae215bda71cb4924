/*
 * Checks the text helpers and the path splitter by value, and the information boxes by the pixels
 * they leave. The box tests run code inside the program through user.InProgram and then compare
 * pictures with each other, not with stored images. Drawn renders the main window's drawing area
 * afresh, while Shown also reads the screen itself, so that it can tell whether a box has already
 * been painted there.
 */
#include <QImage>
#include <QMainWindow>
#include <QScreen>

#include "services/appsys.h"
#include "services/filehand.h"
#include "services/infoclas.h"
#include "services/infotext.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using namespace std::string_literals;
using Services = WithProgram;

TEST_F(Services, TextHelpers) {
  // The s suffix keeps the two NULs in the expected text, which a plain literal would lose at its
  // first NUL. A length below the text's own cuts it: 2 leaves "ab".
  EXPECT_EQ(PadZero("abc", 5), "abc\0\0"s);
  EXPECT_EQ(PadZero("abc", 2), "ab");
  EXPECT_EQ(PadZero("abc"), "abc");
  EXPECT_EQ(StripZero("a \0b"s), "a ");
  EXPECT_EQ(SayLogVal(true) + SayLogVal(false, 1) + SayLogVal(std::nullopt, 2), "yes  n? ");
}

TEST_F(Services, FileStripSplitsAtEitherSeparator) {
  EXPECT_EQ(FileStrip(" C:\\a\\b\\game.old.KV "), (PathParts{"C:", "\\a\\b\\", "game.old.", "KV"}));
  // The dot in v1.2 belongs to a folder, so it must not start an extension.
  EXPECT_EQ(FileStrip("/home/v1.2/game"), (PathParts{"", "/home/v1.2/", "game", ""}));
  EXPECT_EQ(FileStrip("game."), (PathParts{"", "", "game.", ""}));
}

// What is drawn on the main window: its picture, and the bounds of everything that is not white.
struct Drawn {
  Drawn() {
    stage::Do(
        [&] { picture = static_cast<QMainWindow*>(stage::Windows().front())->centralWidget()->grab().toImage(); });
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // The bounds grow by one pixel's rectangle at a time. An all-white picture leaves them
        // empty, which the last check of the box test relies on.
        if (picture.pixelColor(x, y) != Qt::white) bounds |= QRect(x, y, 1, 1);
      }
    }
  }

  QImage picture;
  QRect bounds;
};

TEST_F(Services, InfoBoxesAreCentredCountInsideTheirFrameAndGiveTheWindowBack) {
  Start();
  std::optional<InfoClass> box;
  user.InProgram([&] { box.emplace(RootWindow(), "Checking", "0000"); });
  const Drawn opened;
  EXPECT_LE((opened.bounds.center() - opened.picture.rect().center()).manhattanLength(), 3);

  user.InProgram([&] { box->PushText("2990"); });
  const Drawn counting;
  EXPECT_NE(counting.picture, opened.picture);
  EXPECT_EQ(counting.bounds, opened.bounds);

  user.InProgram([] { DrawTextInfo("A much longer text on top"); });
  EXPECT_GT(Drawn().bounds.width(), opened.bounds.width());
  // The second call finds no text of its own to remove and must leave the counting box as it was.
  user.InProgram([] {
    KillTextInfo();
    KillTextInfo();
  });
  EXPECT_EQ(Drawn().picture, counting.picture);
  user.InProgram([&] { box.reset(); });
  EXPECT_TRUE(Drawn().bounds.isEmpty());
}

// What the main window's drawing area has put on the screen so far, and what it would paint now.
struct Shown {
  Shown() {
    QWidget& area = *static_cast<QMainWindow*>(stage::Windows().front())->centralWidget();
    const QRect place(area.mapTo(area.window(), QPoint()), area.size());
    onScreen = area.screen()->grabWindow(area.window()->winId()).toImage().copy(place);
    painted = area.grab().toImage();
  }

  bool IsUpToDate() const {
    // QImage counts pictures of different pixel formats as unequal, so both are brought to one
    // format first.
    return onScreen.convertToFormat(QImage::Format_RGB32) == painted.convertToFormat(QImage::Format_RGB32);
  }

  QImage onScreen;
  QImage painted;
};

TEST_F(Services, AnInfoBoxIsOnScreenWhenItOpensEvenRightAfterAnother) {
  Start();
  std::optional<Shown> first;
  std::optional<Shown> second;
  user.InProgram([&] {
    const TextInfo improvements("Retrieving Improvements");
    // Taken while the box still exists and before the program gets back to its event loop, so a
    // paint that is merely queued would not show yet.
    first.emplace();
  });
  user.InProgram([&] {
    { const TextInfo improvements("Retrieving Improvements"); }
    const TextInfo civilizations("Retrieving Civilizations");
    second.emplace();
  });
  EXPECT_TRUE(first->IsUpToDate());
  EXPECT_TRUE(second->IsUpToDate());
  EXPECT_NE(second->painted, first->painted);
}

}  // namespace
}  // namespace kv2ed::test
