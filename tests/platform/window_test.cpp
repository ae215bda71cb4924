#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "panels/spinclas.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/events.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Windows = WithProgram;

// The contrast ratio of two colours, from their relative luminance in sRGB.
double Contrast(QRgb a, QRgb b) {
  const auto luminance = [](QRgb rgb) {
    const auto linear = [](int channel) {
      const double fraction = channel / 255.0;
      return fraction <= 0.04045 ? fraction / 12.92 : std::pow((fraction + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
  };
  const auto [darker, lighter] = std::minmax({luminance(a), luminance(b)});
  return (lighter + 0.05) / (darker + 0.05);
}

// A high-contrast palette whose highlight is too dark to stand out.
void UseDarkPalette() {
  stage::Do([] {
    QPalette dark(Qt::white, Qt::black, Qt::black, Qt::black, Qt::black, Qt::white, Qt::white, Qt::black, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    QApplication::setPalette(dark);
  });
}

bool IsToggle(const QWidget* control) {
  return qobject_cast<const QCheckBox*>(control) != nullptr || qobject_cast<const QRadioButton*>(control) != nullptr;
}

// How the control that has the focus shows it: of the pixels in it and a few round it, how many differ by a contrast
// of 3:1 or more from what they show once the focus has gone to `away`, and the box round them; the box round what is
// seen of the control without the focus, its pixels that differ from its commonest colour; and how many pixels a line
// round the control has, or round what is seen of a check box or a radio button.
struct FocusMark {
  int changed = 0;
  QRect ring;
  QRect seen;
  int line = 0;
};

FocusMark MarkOfFocused(const User& user, const Label& away) {
  constexpr int kAround = 4;
  QPointer<QWidget> control;
  QRect place;
  bool toggle = false;
  FocusMark mark;
  const auto painted = [&] {
    QImage image;
    stage::Do([&] { image = control->window()->grab(place).toImage(); });
    return image;
  };
  stage::Do([&] {
    control = QApplication::focusWidget();
    place = QRect(control->mapTo(control->window(), QPoint()), control->size());
    toggle = IsToggle(control);
    place.adjust(-kAround, -kAround, kAround, kAround);
  });
  const QImage focused = painted();
  user.Focus(away);
  const QImage unfocused = painted();
  const QRect inside = QRect(QPoint(), place.size()).adjusted(kAround, kAround, -kAround, -kAround);
  std::map<QRgb, int> colours;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++colours[unfocused.pixel(x, y)];
  }
  const QRgb background = std::ranges::max_element(colours, {}, &std::pair<const QRgb, int>::second)->first;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (Contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3) {
        ++mark.changed;
        mark.ring |= QRect(x, y, 1, 1);
      }
      if (inside.contains(x, y) && unfocused.pixel(x, y) != background) mark.seen |= QRect(x, y, 1, 1);
    }
  }
  const QRect lined = toggle ? mark.seen : inside;
  mark.line = 2 * (lined.width() + lined.height()) + 4;
  return mark;
}

// How an entry of a list or a link shows that it has the focus, in its place `box` in `focused` and `unfocused`: how
// many of its pixels differ by a contrast of 3:1 or more between the two; how many pixels of a band two pixels wide
// along its edges do not, although they show only its background without the focus; and how many pixels a line round
// it has.
struct MarkInBox {
  int changed = 0;
  int unmarked = 0;
  int line = 0;
};

MarkInBox MarkWithin(const QImage& focused, const QImage& unfocused, QRect box) {
  std::map<QRgb, int> colours;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) ++colours[unfocused.pixel(x, y)];
  }
  const QRgb background = std::ranges::max_element(colours, {}, &std::pair<const QRgb, int>::second)->first;
  const QRect within = box.adjusted(2, 2, -2, -2);
  MarkInBox mark{.line = 2 * (box.width() + box.height()) + 4};
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (Contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3) {
        ++mark.changed;
      } else if (!within.contains(x, y) && unfocused.pixel(x, y) == background) {
        ++mark.unmarked;
      }
    }
  }
  return mark;
}

// Of the current entry of the list that has the focus, which then goes to `away`.
MarkInBox MarkOfCurrentEntry(const User& user, const Label& away) {
  QPointer<QAbstractItemView> list;
  QRect entry;
  const auto painted = [&] {
    QImage image;
    stage::Do([&] { image = list->viewport()->grab().toImage(); });
    return image;
  };
  stage::Do([&] {
    list = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
    ASSERT_TRUE(list && list->currentIndex().isValid());
    entry = list->visualRect(list->currentIndex()) & list->viewport()->rect();
  });
  const QImage focused = painted();
  user.Focus(away);
  return MarkWithin(focused, painted(), entry);
}

TEST_F(Windows, SpinButtonsBringWhatIsTypedOrSpunToTheNearerLimit) {
  Open();
  user.Choose(menu::Empire("2. Vurrak Empire"));
  user.Press("Finance");
  const std::vector<std::pair<std::string, std::string>> typedAndKept{
      {"12x3", "123"}, {"", "123"}, {"-", "123"}, {"-20000000", "-16777215"}, {std::string(400, '9'), "16777215"}};
  for (const auto& [typed, kept] : typedAndKept) {
    user.Type("Treasury", typed);
    user.PressKey(Qt::Key_Tab);
    EXPECT_EQ(user.Value("Treasury"), kept);
  }
  user.Type("tax rate", "99");
  for (int i = 0; i < 3; ++i) user.PressKey(Qt::Key_Up);
  EXPECT_EQ(user.Value("tax rate"), "100");
}

TEST_F(Windows, OnlyTheLimitedSpinButtonCorrectsWhatTheProgramSets) {
  Start();
  user.InProgram([] {
    ui::NvpDialog dialog({0, 0, 100, 100}, 1, "");
    const auto readBack = [](ui::NvpSpinButton& spin, int value) {
      spin.SetData(value);
      return spin.GetData();
    };
    ui::NvpSpinButton plain(dialog, {}, {0, 9});
    EXPECT_EQ(readBack(plain, INT_MIN), INT_MIN);

    MySpinButton limited(dialog, {});
    EXPECT_EQ(readBack(limited, -5), -5);
    limited.SetNumLimits();
    EXPECT_EQ(readBack(limited, -5), 0);
    EXPECT_EQ(readBack(limited, 100000), 99999);
    limited.SetNumLimits({9, 1});
    EXPECT_EQ(readBack(limited, 5), 9);
    EXPECT_EQ(readBack(limited, 9), 1);
  });
}

TEST_F(Windows, EnterEscapeAndTheCloseButtonPressTheRightButtons) {
  Open();
  user.Choose(menu::kMoney);
  EXPECT_EQ(user.FocusedLabel(), "OK");
  user.PressKey(Qt::Key_Escape);
  user.Choose(menu::kMoney);
  user.CloseWindow();
  user.Choose(menu::kMoney);
  user.Focus("Cancel");
  user.PressKey(Qt::Key_Return);
  user.Choose(menu::kTree);
  user.PressKey(Qt::Key_Escape);
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
  EXPECT_FALSE(IsChanged());

  user.Choose(menu::kMoney);
  user.Type("desired capital:", "7");
  user.PressKey(Qt::Key_Return);
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {7, 0, 0, 0}}}));
}

TEST_F(Windows, TheFocusedButtonIsTheDefaultAndEnterPressesTheDefault) {
  // The buttons of the dialog in front that are the default, as a screen reader hears it and as the style draws them.
  const auto defaults = [] {
    Texts named;
    stage::Do([&] {
      for (QPushButton* button : stage::Windows().back()->findChildren<QPushButton*>()) {
        const bool heard = QAccessible::queryAccessibleInterface(button)->state().defaultButton;
        EXPECT_EQ(heard, button->isDefault()) << button->text().toStdString();
        if (heard) named.push_back(button->text().toStdString());
      }
    });
    return named;
  };
  Open();
  user.Choose(menu::kMoney);
  EXPECT_THAT(defaults(), ElementsAre("OK"));
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(user.FocusedLabel(), "Cancel");
  EXPECT_THAT(defaults(), ElementsAre("Cancel"));
  user.PressKey(Qt::Key_Return);
  EXPECT_THAT(user.WindowTitles(), ElementsAre(kGameTitle));
  EXPECT_FALSE(IsChanged());

  user.Choose(menu::kMoney);
  user.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(user.FocusedLabel(), "desired capital:");
  EXPECT_THAT(defaults(), ElementsAre("OK"));
  user.Type("desired capital:", "7");
  user.PressKey(Qt::Key_Return);
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {7, 0, 0, 0}}}));
}

TEST_F(Windows, WhenADialogEndsTheFocusGoesBackToTheProgramNeverToHelp) {
  Open();
  for (const char* button : {"Cancel", "OK"}) {
    user.Choose(menu::kMoney);
    user.PressKey(Qt::Key_F1);
    user.ClickInto("Raise Funds:");
    user.Press(button);
    EXPECT_EQ(user.ActiveTitle(), kGameTitle);
  }

  // Help has the focus while the dialog opens: the main window takes it back, or the dialog beneath.
  user.PressKey(Qt::Key_F1);
  user.Choose(menu::kMoney);
  user.PressKey(Qt::Key_Escape);
  EXPECT_EQ(user.ActiveTitle(), kGameTitle);
  user.Choose(menu::kTree);
  user.PressKey(Qt::Key_F1);
  user.Choose(menu::kMoney);
  user.PressKey(Qt::Key_Escape);
  EXPECT_EQ(user.ActiveTitle(), "Technology Hierarchy");
}

TEST_F(Windows, TheFocusStaysWithTheProgramWhenTheWindowManagerGivesItToHelpLate) {
  Open();
  user.Choose(menu::kMoney);
  user.PressKey(Qt::Key_F1);
  // A click into the dialog behind help, which the window manager answers once the dialog has gone: with the focus for
  // help, the window that had it last.
  stage::Do([] {
    const std::vector<QWidget*> windows = stage::Windows();
    const auto titled = [&](const char* title) {
      return *std::ranges::find(windows, title, [](const QWidget* window) { return window->windowTitle(); });
    };
    QWidget* help = titled("Help For KV/2 Editor");
    const QList<QPushButton*> buttons = titled("Raise Funds:")->findChildren<QPushButton*>();
    QTest::mouseClick(*std::ranges::find(buttons, "OK", &QPushButton::text), Qt::LeftButton);
    ui::PostEvent([help] { help->activateWindow(); });
  });
  EXPECT_EQ(user.ActiveTitle(), kGameTitle);
}

TEST_F(Windows, TheFocusIsMarkedFromTheMomentADialogOpensHoweverItCameThere) {
  // How the control that had the focus as the dialog opened is painted now.
  QPointer<QWidget> opening;
  const auto painted = [&] {
    QImage image;
    stage::Do([&] { image = opening->grab().toImage(); });
    return image;
  };
  const auto noteOpeningFocus = [&] { stage::Do([&] { opening = QApplication::focusWidget(); }); };
  Open();

  // The default button, whose frame alone looks the same with the focus and without.
  user.Choose(menu::kMoney);
  noteOpeningFocus();
  const QImage button = painted();
  user.ClickField("desired capital:");
  EXPECT_TRUE(painted() != button);
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(user.FocusedLabel(), "OK");
  EXPECT_TRUE(painted() == button);
  user.Press("Cancel");

  // The page tabs, which take the focus from the keys alone.
  user.Choose(menu::Empire("1. Humanity"));
  noteOpeningFocus();
  const QImage tabs = painted();
  user.Pick("Research", user.Entries("Research").front());
  EXPECT_TRUE(painted() != tabs);
  user.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(painted() == tabs);
  user.PressKey(Qt::Key_Right);
  user.PressKey(Qt::Key_Left);
  EXPECT_TRUE(painted() == tabs);
  user.Press("Cancel");
}

TEST_F(Windows, EveryKindOfControlMarksItsFocusByARingThatStandsOutInEveryPalette) {
  std::filesystem::create_directory("campaign");
  Open();
  // Gives the focus to `control`, or where that is empty leaves it where the window put it, and then to `away`.
  const auto expectMarked = [&](const Label& control, const Label& away) {
    SCOPED_TRACE(control.text);
    if (!control.text.empty()) user.Focus(control);
    const FocusMark mark = MarkOfFocused(user, away);
    EXPECT_GE(mark.changed, mark.line);
  };
  const auto expectPlayerMarked = [&] {
    user.Choose(menu::kPlayer);
    for (const char* control : {"OK", "Cancel"}) expectMarked(control, "Player");
    for (const char* control : {"Player", "Government", "finish technology"}) expectMarked(control, "OK");
    user.Press("Cancel");
  };

  expectPlayerMarked();
  user.Choose(menu::kManager);
  expectMarked("fast", "OK");
  user.Press("Cancel");
  user.Choose({"Options", "Language"});
  expectMarked("Language", "OK");
  user.Press("Cancel");
  user.Choose(menu::Empire("1. Humanity"));
  expectMarked("", "Research");
  expectMarked("Research", "OK");
  user.Press("Cancel");

  user.Choose({"File", "Exit"});
  expectMarked("OK", "Cancel");
  expectMarked("Cancel", "OK");
  user.Press("Cancel");

  // In a folder, so that Back leads somewhere. The offscreen platform leaves the closed list of completions active.
  user.Choose({"File", "Save As..."});
  user.ChooseFile("campaign");
  user.ClickInto("Save This Game As:");
  for (const char* control :
       {"Sidebar", "Back", "Parent Directory", "Create New Folder", "List View", "Detail View", "Cancel"}) {
    expectMarked(control, "Files");
  }
  expectMarked("Files", "Sidebar");
  user.CloseWindow();

  UseDarkPalette();
  expectPlayerMarked();
}

TEST_F(Windows, TheCurrentEntryOfAFocusedListIsRingedWhetherItIsMarkedOrNot) {
  // Every entry of the list that has the focus in turn, from the first, by the keys, which leave the marks as they are.
  const auto expectEntriesRinged = [&](const Label& list, const Label& away, int entries) {
    SCOPED_TRACE(list.text);
    user.Focus(list);
    stage::Do([&] {
      const auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
      ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= entries; }));
    });
    for (int entry = 0; entry < entries; ++entry) {
      user.Focus(list);
      user.PressKey(entry == 0 ? Qt::Key_Home : Qt::Key_Down, entry == 0 ? Qt::NoModifier : Qt::ControlModifier);
      const MarkInBox mark = MarkOfCurrentEntry(user, away);
      EXPECT_GE(mark.changed, mark.line) << "entry " << entry;
      EXPECT_EQ(mark.unmarked, 0) << "entry " << entry;
    }
  };
  for (const char* name : {"a.kv", "b.kv"}) WriteFile(name, "");
  Open();
  user.Choose(menu::Empire("1. Humanity"));
  const Texts technologies = user.Entries("Research");
  const Texts marked = user.MarkedEntries("Research");
  ASSERT_GT(technologies.size(), marked.size());
  ASSERT_FALSE(marked.empty());
  expectEntriesRinged("Research", "OK", static_cast<int>(technologies.size()));
  EXPECT_EQ(user.MarkedEntries("Research"), marked);
  user.Press("Cancel");

  user.Choose({"File", "Save As..."});
  expectEntriesRinged("Files", "Sidebar", 3);
  user.Press("List View");
  expectEntriesRinged("Files", "Sidebar", 3);
  user.CloseWindow();

  // A list that drops down highlights its current entry, with its text in the light colour and no ring.
  user.Choose({"Edit", "Technologies"});
  user.Focus("Technology");
  user.PressKey(Qt::Key_Down, Qt::AltModifier);
  stage::Do([] {
    auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget()->focusWidget());
    ASSERT_NE(list, nullptr);
    const QImage image = list->viewport()->grab(list->visualRect(list->currentIndex())).toImage();
    std::map<QRgb, int> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ++colours[image.pixel(x, y)];
    }
    const QRgb highlight = std::ranges::max_element(colours, {}, &std::pair<const QRgb, int>::second)->first;
    int darker = 0;
    for (const auto& [colour, count] : colours) {
      if (qGray(colour) < qGray(highlight) && Contrast(colour, highlight) >= 3) darker += count;
    }
    EXPECT_EQ(darker, 0);
    QApplication::activePopupWidget()->close();
  });
  user.Press("Cancel");

  UseDarkPalette();
  user.Choose(menu::Empire("1. Humanity"));
  expectEntriesRinged("Research", "OK", static_cast<int>(technologies.size()));
  user.Press("Cancel");
}

TEST_F(Windows, ALinkThatTheKeysReachInHelpIsRinged) {
  constexpr int kFewPixels = 2;
  // The first links of the topic shown, reached by Tab one after the other, each against the page as it was shown: the
  // pixels that differ frame the link closely, and mark it as a ring would.
  const auto expectLinksRinged = [&](int links) {
    QPointer<QTextBrowser> page;
    const auto painted = [&] {
      QImage image;
      stage::Do([&] { image = page->viewport()->grab().toImage(); });
      return image;
    };
    stage::Do([&] { page = stage::Windows().back()->findChild<QTextBrowser*>(); });
    const QImage unfocused = painted();
    for (int link = 0; link < links; ++link) {
      SCOPED_TRACE(link);
      user.PressKey(Qt::Key_Tab);
      QRect text;
      stage::Do([&] {
        QTextCursor cursor = page->textCursor();
        ASSERT_TRUE(cursor.hasSelection());
        const int end = cursor.selectionEnd();
        cursor.setPosition(cursor.selectionStart());
        const QRect first = page->cursorRect(cursor);
        cursor.setPosition(end);
        text = QRect(first.topLeft(), page->cursorRect(cursor).bottomLeft());
      });
      const QImage focused = painted();
      QRect ring;
      for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
          if (Contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3) ring |= QRect(x, y, 1, 1);
        }
      }
      EXPECT_TRUE(ring.contains(text));
      EXPECT_TRUE(text.adjusted(-kFewPixels, -kFewPixels, kFewPixels, kFewPixels).contains(ring));
      const MarkInBox mark = MarkWithin(focused, unfocused, ring);
      EXPECT_GE(mark.changed, mark.line);
      EXPECT_EQ(mark.unmarked, 0);
    }
    user.CloseWindow();
  };
  Start();
  user.Choose({"Help", "Help index"});
  expectLinksRinged(3);
  user.Choose({"Help", "General Help"});
  expectLinksRinged(2);

  UseDarkPalette();
  user.Choose({"Help", "Help index"});
  expectLinksRinged(3);
}

TEST_F(Windows, TheRingOfACheckBoxOrARadioButtonFramesItsIndicatorAndCaption) {
  constexpr int kFewPixels = 6;
  // Every check box and radio button of the dialog in front that takes the focus, ringed in turn.
  const auto expectRingedClosely = [&] {
    std::vector<QPointer<QAbstractButton>> toggles;
    stage::Do([&] {
      for (QAbstractButton* button : stage::Windows().back()->findChildren<QAbstractButton*>()) {
        if (IsToggle(button) && button->isVisible() && button->isEnabled()) toggles.emplace_back(button);
      }
    });
    EXPECT_FALSE(toggles.empty());
    for (const QPointer<QAbstractButton>& toggle : toggles) {
      std::string caption;
      stage::Do([&] {
        toggle->setFocus(Qt::TabFocusReason);
        caption = toggle->text().toStdString();
      });
      SCOPED_TRACE(caption);
      const FocusMark mark = MarkOfFocused(user, "OK");
      EXPECT_TRUE(mark.ring.contains(mark.seen));
      EXPECT_LE(std::max({mark.seen.left() - mark.ring.left(), mark.seen.top() - mark.ring.top(),
                          mark.ring.right() - mark.seen.right(), mark.ring.bottom() - mark.seen.bottom()}),
                kFewPixels);
    }
    user.Press("Cancel");
  };
  Open();
  for (const MenuPath& dialog : {menu::kManager, menu::kPlayer, MenuPath{"Edit", "Wonders"}}) {
    user.Choose(dialog);
    expectRingedClosely();
  }
  user.Choose(menu::Empire("1. Humanity"));
  user.Press("Espionage");
  expectRingedClosely();
}

TEST_F(Windows, TabGoesInReadingOrder) {
  const auto tabThrough = [&](int steps) {
    Texts visited;
    for (int i = 0; i < steps; ++i) {
      user.PressKey(Qt::Key_Tab);
      visited.push_back(user.FocusedLabel());
    }
    user.Press("Cancel");
    return visited;
  };
  Open();
  user.Choose({"Edit", "Wonders"});
  EXPECT_THAT(tabThrough(17), ElementsAre("multiple", "Research", "availiable", "Moral", "valid", "Trade", "Time Units",
                                          "valid until", "Starship Weapon", "depends from", "Starship Defense",
                                          "developed by (*)", "plan. Defense", "OK", "more", "Cancel", "Wonder"));

  // The wonders are only shown, and of the lower rows of the espionage only the check boxes are tab stops;
  // civilization 5 is dead.
  user.Choose(menu::Empire("7. Rebels"));
  EXPECT_THAT(tabThrough(9), ElementsAre("Research", "currently working on", "done", "Restore", "OK", "Help", "Cancel",
                                         "", "Research"));
  user.Choose(menu::Empire("7. Rebels"));
  user.Press("Espionage");
  EXPECT_THAT(tabThrough(9),
              ElementsAre("Humanity, destabilize", "Humanity, spend for spying", "Vurrak Empire, destabilize",
                          "Vurrak Empire, spend for spying", "Pellans, destabilize", "Pellans, spend for spying",
                          "Oru, destabilize", "Dominion of Zeth, destabilize", "OK"));
}

TEST_F(Windows, TabEntersEachGroupOfRadioButtonsAtItsCheckedButtonOrElseAtItsFirst) {
  struct Choices : ui::NvpDialog {
    Choices() : NvpDialog({0, 0, 300, 200}, 1, "Choices") { checked.SetData(true); }
    ui::GroupBox none{*this, {10, 110, 280, 60}};
    ui::RadioButtonWindow a{none, {10, 10, 80, 23}, "a"};
    ui::RadioButtonWindow b{none, {100, 10, 80, 23}, "b"};
    ui::RadioButtonWindow c{none, {190, 10, 80, 23}, "c"};
    ui::GroupBox one{*this, {10, 40, 280, 60}};
    ui::RadioButtonWindow d{one, {10, 10, 80, 23}, "d"};
    ui::RadioButtonWindow checked{one, {100, 10, 80, 23}, "e"};
    ui::PushButtonWindow ok{*this, {10, 5, 80, 26}, "OK", ui::PushButtonWindow::Role::Ok};
  };
  const auto focusAfter = [&](const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys) {
    Texts visited;
    for (const auto& [key, modifiers] : keys) {
      user.PressKey(key, modifiers);
      visited.push_back(user.FocusedLabel());
    }
    return visited;
  };
  constexpr auto kTab = std::pair(Qt::Key_Tab, Qt::NoModifier);
  constexpr auto kBacktab = std::pair(Qt::Key_Tab, Qt::ShiftModifier);
  Start();
  user.InProgram([] { ui::ShowDetached(std::make_unique<Choices>()); });
  EXPECT_EQ(user.FocusedLabel(), "a");
  EXPECT_THAT(focusAfter({kTab, kTab, kTab, kBacktab, kBacktab}), ElementsAre("e", "OK", "a", "OK", "e"));
  EXPECT_THAT(focusAfter({{Qt::Key_Left, {}}, {Qt::Key_Left, {}}, kBacktab, kTab}), ElementsAre("d", "e", "a", "e"));
  EXPECT_THAT(focusAfter({kBacktab, {Qt::Key_Right, {}}, kTab, kBacktab}), ElementsAre("a", "b", "e", "b"));
  EXPECT_EQ(user.Value("b"), "on");
  EXPECT_EQ(user.Value("a"), "off");
}

TEST_F(Windows, ThePageKeysLeaveANotebookWithoutPagesAlone) {
  struct NoPages : ui::NvpDialog {
    NoPages() : NvpDialog({0, 0, 200, 100}, 1, "No pages") {}
    ui::Notebook tabs{*this, {10, 10, 180, 80}};
  };
  Start();
  user.InProgram([] { ui::ShowDetached(std::make_unique<NoPages>()); });
  user.PressKey(Qt::Key_Tab, Qt::ControlModifier);
  user.PressKey(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(user.Title(), "No pages");
}

TEST_F(Windows, TextsFromTheGameAreNeverInterpreted) {
  game.Put(at::Empire(2), Padded("<b>R&D ~[*]", 32));
  Open();
  user.Choose(menu::Empire("2. <b>R&D ~[*]"));
  EXPECT_EQ(user.Title(), "<b>R&D ~[*]");
}

TEST_F(Windows, EventsThatWaitedForAnEndedDialogAreDropped) {
  Open();
  user.Choose({"Edit", "Improvements"});
  stage::Do([] {
    const QList<QPushButton*> buttons = stage::Windows().back()->findChildren<QPushButton*>();
    for (const char* caption : {"Cancel", "OK", "more"})
      (*std::ranges::find(buttons, caption, &QPushButton::text))->click();
  });
  EXPECT_EQ(user.Title(), kGameTitle);
  EXPECT_FALSE(IsChanged());
}

TEST_F(Windows, AFileDialogStartsInTheFolderOfTheFileChosenLastHoweverItWasNamed) {
  std::filesystem::create_directories("campaign/autumn");
  WriteFile("campaign/autumn/GAME.KV", game.bytes);
  const std::string here = std::filesystem::current_path().string();
  const auto folderShown = [] {
    std::string folder;
    stage::Do([&] { folder = qobject_cast<QFileDialog*>(stage::Windows().back())->directory().path().toStdString(); });
    return folder;
  };
  Start();
  user.Choose({"File", "Open..."});
  EXPECT_EQ(folderShown(), here);
  user.ChooseFile(here + "/campaign/autumn/GAME.KV");
  EXPECT_EQ(user.Title(), "KV/2: " + here + "/campaign/autumn/GAME.KV");
  user.Choose({"File", "Save As..."});
  EXPECT_EQ(folderShown(), here + "/campaign/autumn");
  // A folder that is not there is no place to start in.
  user.ChooseFile(here + "/nowhere/GAME.KV");
  EXPECT_THAT(user.Answer(), HasSubstr("File Could Not Be Written!"));
  user.Choose({"File", "Save As..."});
  EXPECT_EQ(folderShown(), here + "/campaign/autumn");
  user.ChooseFile("../SPRING.KV");
  user.Choose({"File", "Open..."});
  EXPECT_EQ(folderShown(), here + "/campaign");
}

TEST_F(Windows, FileMasksMatchInAnyCase) {
  for (const char* name : {"a.kv", "B.KV", "c.txt"}) WriteFile(name, "");
  Start();
  user.Choose({"File", "Open..."});
  Texts listed;
  stage::Do([&] {
    auto* files = stage::Windows().back()->findChild<QFileSystemModel*>();
    const QModelIndex folder = files->index(QDir::currentPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->rowCount(folder) == 2; }));
    for (int row = 0; row < 2; ++row) listed.push_back(files->fileName(files->index(row, 0, folder)).toStdString());
  });
  EXPECT_THAT(listed, ::testing::UnorderedElementsAre("a.kv", "B.KV"));
}

}  // namespace
}  // namespace kv2ed::test
