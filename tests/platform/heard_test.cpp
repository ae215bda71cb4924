// What a screen reader is told while the user works, with accessibility on as it is while a reader runs.
#include <QAccessible>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

#include "support/fixture.h"
#include "support/reader.h"

namespace kv2ed::test {
namespace {

using ::testing::AnyOf;
using ::testing::Field;
using ::testing::Property;

// The words of one language that the tests find controls by, and that a reader hears.
struct Words {
  MenuPath vurrak;
  const char* research;
  std::array<const char*, 4> pages;
  const char* restore;
  const char* workingOn;
  MenuPath money;
  const char* desiredCapital;
  MenuPath units;
  MenuPath planets;
  const char* planetName;
  const char* ship;
  std::array<const char*, 3> planetValues;  // owner, location, efficiency
  MenuPath player;
  std::array<const char*, 3> playerFields;  // player, party, civilization
  const char* cancel;
  MenuPath generalHelp;
  const char* helpTopic;
  std::array<const char*, 2> helpLinks;  // the first two of the topic, the second of which opens its own
  const char* unreadableHelp;
  MenuPath edit;
  MenuPath language;
  MenuPath warAndPeace;
  MenuPath colonyShips;
  MenuPath humanity;
};

const Words kEnglish{.vurrak = menu::Empire("2. Vurrak Empire"),
                     .research = "Research",
                     .pages = {"Research", "Finance", "Character", "Espionage"},
                     .restore = "Restore",
                     .workingOn = "currently working on",
                     .money = menu::kMoney,
                     .desiredCapital = "desired capital:",
                     .units = menu::kSingleUnit,
                     .planets = menu::kPlanetInformation,
                     .planetName = "Planet's Name",
                     .ship = "Starship Name",
                     .planetValues = {"Owner", "Location", "Efficiency"},
                     .player = menu::kPlayer,
                     .playerFields = {"Player", "political party", "civilization"},
                     .cancel = "Cancel",
                     .generalHelp = {"Help", "General Help"},
                     .helpTopic = "General help",
                     .helpLinks = {"Reports", "Keys"},
                     .unreadableHelp = "This help file cannot be read: KV2HELP.HLP",
                     .edit = {"Edit"},
                     .language = {"Options", "Language"},
                     .warAndPeace = menu::kWarAndPeace,
                     .colonyShips = {"Edit", "Fleet ...", "Colony Ships"},
                     .humanity = menu::Empire("1. Humanity")};

const Words kGerman{.vurrak = {"Bearbeiten", "and. Zivilisationen ...", "2. Vurrak Empire"},
                    .research = "Forschung",
                    .pages = {"Forschung", "Finanzen", "Persönlichkeit", "Spionage"},
                    .restore = "Widerruf",
                    .workingOn = "derzeitiges Ziel",
                    .money = {"Bearbeiten", "Geld"},
                    .desiredCapital = "gewünschtes Kapital:",
                    .units = {"Bearbeiten", "Flotte ...", "einzeln"},
                    .planets = {"Bearbeiten", "Planeten ...", "Informationen"},
                    .planetName = "Einzelplanet",
                    .ship = "Name des Raumschiffs",
                    .planetValues = {"Eigentümer", "Lage", "Nutzung"},
                    .player = {"Bearbeiten", "Spieler"},
                    .playerFields = {"Spieler", "politische Partei", "Rasse"},
                    .cancel = "Abbruch",
                    .generalHelp = {"Hilfe", "Erweiterte Hilfe"},
                    .helpTopic = "Erweiterte Hilfe",
                    .helpLinks = {"Berichte", "Tasten"},
                    .unreadableHelp = "Diese Hilfedatei kann nicht gelesen werden: KV2HELP.HLP",
                    .edit = {"Bearbeiten"},
                    .language = {"Optionen", "Sprache"},
                    .warAndPeace = {"Bearbeiten", "and. Zivilisationen ...", "Krieg und Frieden"},
                    .colonyShips = {"Bearbeiten", "Flotte ...", "Kolonie-Schiffe"},
                    .humanity = {"Bearbeiten", "and. Zivilisationen ...", "1. Humanity"}};

class Heard : public WithProgram, public ::testing::WithParamInterface<bool> {
 protected:
  const Words& words = GetParam() ? kGerman : kEnglish;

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

  // Changes the text of the window in front's field that a reader hears by this name, as a reader does.
  static void ChangeText(const std::string& name, const std::function<void(QAccessibleEditableTextInterface&)>& act) {
    stage::Do([&] {
      for (QWidget* widget : stage::Windows().back()->findChildren<QWidget*>()) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
        if (field->text(QAccessible::Name).toStdString() == name && field->editableTextInterface() != nullptr) {
          return act(*field->editableTextInterface());
        }
      }
      FAIL() << "No text " << name;
    });
  }

  static std::vector<Told> LookOver() {
    std::vector<Told> found;
    stage::Do([&] { found = Reader::LookOver(); });
    return found;
  }
};

INSTANTIATE_TEST_SUITE_P(English, Heard, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(German, Heard, ::testing::Values(true));

::testing::Matcher<Told> IsTold(QAccessible::Event event, QAccessible::Role role, const std::string& name) {
  return AllOf(Field(&Told::event, event), Field(&Told::role, role), Field(&Told::name, name));
}

// A technology as a reader hears it, as the focus reaches it or its mark changes: a check box in an entry in its place,
// in a list that readers count eight entries in.
::testing::Matcher<Told> Technology(QAccessible::Event event, const std::string& name, bool checked, int place) {
  return AllOf(IsTold(event, QAccessible::CheckBox, name), Field(&Told::parentRole, QAccessible::ListItem),
               Field(&Told::entry, place), Field(&Told::entries, 8), Property(&Told::Checked, checked));
}

// A reader says a check box's state as it changes, and of the change of a choice nothing else.
TEST_P(Heard, SpaceOnATechnologyTellsThatItIsCheckedAndAgainThatItIsNot) {
  OpenWithReader();
  user.Choose(words.vurrak);
  user.Focus(words.research);
  user.PressKey(Qt::Key_Home);
  TakeTold();
  user.PressKey(Qt::Key_Space);
  EXPECT_THAT(TakeTold(), Contains(Technology(QAccessible::StateChanged, "Artificial Gravity [5]", true, 1)));
  user.PressKey(Qt::Key_Space);
  EXPECT_THAT(TakeTold(), Contains(Technology(QAccessible::StateChanged, "Artificial Gravity [5]", false, 1)));
}

// The reader arrives before the dialog is made, so that Qt is asked for the list's account while it is made.
TEST_P(Heard, EachTechnologyIsReachedAsACheckBoxInItsPlaceAndRestoreTellsWhatItGaveUp) {
  OpenWithReader();
  user.Choose(words.vurrak);
  TakeTold();
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(TakeTold(), Contains(Technology(QAccessible::Focus, "Artificial Gravity [5]", false, 1)));
  user.PressKey(Qt::Key_End);
  EXPECT_THAT(TakeTold(), Contains(Technology(QAccessible::Focus, "Water Mining [1]", true, 8)));
  for (int i = 0; i < 4; ++i) user.PressKey(Qt::Key_Up);
  EXPECT_THAT(TakeTold(), Contains(Technology(QAccessible::Focus, "Fusion Power [2]", true, 4)));
  user.PressKey(Qt::Key_Space);
  user.PressKey(Qt::Key_Home);
  user.PressKey(Qt::Key_Space);
  TakeTold();

  // The marks as the game has them again: one given up, one had again.
  user.Press(words.restore);
  const std::vector<Told> restored = TakeTold();
  EXPECT_THAT(restored, Contains(Technology(QAccessible::StateChanged, "Artificial Gravity [5]", false, 1)));
  EXPECT_THAT(restored, Contains(Technology(QAccessible::StateChanged, "Fusion Power [2]", true, 4)));
  user.Press("OK");
  EXPECT_THAT(Held(), IsIdenticalTo(game));
}

// A reader takes the control that it is told of last for the focus, and Down for a step from there: on entering the
// list it is told of the first entry after the list, whether Tab or a click brings it there.
TEST_P(Heard, EnteringTheListOfTechnologiesTellsOfItsFirstEntryLast) {
  OpenWithReader();
  user.Choose(words.vurrak);
  TakeTold();
  std::vector<Told> focuses;
  const auto takeFocuses = [&focuses] {
    focuses.clear();
    std::ranges::copy_if(TakeTold(), std::back_inserter(focuses),
                         [](const Told& one) { return one.event == QAccessible::Focus; });
  };
  const auto lastFocus = [&] {
    takeFocuses();
    return focuses.empty() ? Told{} : focuses.back();
  };
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(lastFocus(), Technology(QAccessible::Focus, "Artificial Gravity [5]", false, 1));
  // Each step is told once, of the check box: were the entry that holds it told too, a reader would hear it twice.
  user.PressKey(Qt::Key_Down);
  takeFocuses();
  EXPECT_THAT(focuses, ElementsAre(Technology(QAccessible::Focus, "Climate Shaping [6]", false, 2)));
  user.PressKey(Qt::Key_Tab);
  user.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_THAT(lastFocus(), Technology(QAccessible::Focus, "Climate Shaping [6]", false, 2));
}

// A reader reads the entries that the list shows, and scrolls to find the others.
TEST_P(Heard, OfALongListOfTechnologiesTheEntriesShownAreFoundAsShowing) {
  game = FullGame();
  OpenWithReader();
  user.Choose(words.vurrak);
  const auto placesShown = [] {
    std::vector<int> places;
    for (const Told& found : LookOver()) {
      if (found.role == QAccessible::CheckBox && found.entries == 149) places.push_back(found.entry);
    }
    return places;
  };
  std::vector<int> shown = placesShown();
  ASSERT_THAT(shown, Not(IsEmpty()));
  EXPECT_EQ(shown.front(), 1);
  EXPECT_LT(shown.size(), 40);
  user.Focus(words.research);
  user.PressKey(Qt::Key_End);
  shown = placesShown();
  ASSERT_THAT(shown, Not(IsEmpty()));
  EXPECT_GT(shown.front(), 100);
  EXPECT_EQ(shown.back(), 149);
}

TEST_P(Heard, EachLinkThatTabReachesAndTheTopicThatALinkOpensAndAPageThatSaysHelpIsUnreadable) {
  OpenWithReader();
  user.Choose(words.generalHelp);
  TakeTold();
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(TakeTold(), Contains(IsTold(QAccessible::Focus, QAccessible::Link, words.helpLinks[0])));
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(TakeTold(), Contains(IsTold(QAccessible::Focus, QAccessible::Link, words.helpLinks[1])));
  user.PressKey(Qt::Key_Return);
  EXPECT_THAT(TakeTold(), Contains(IsTold(QAccessible::Focus, QAccessible::StaticText, words.helpLinks[1])));
  user.PressKey(Qt::Key_Backspace);
  EXPECT_THAT(TakeTold(), Contains(IsTold(QAccessible::Focus, QAccessible::StaticText, words.helpTopic)));

  // A help file beside the game that is too large to be one.
  WriteFile("KV2HELP.HLP", std::string((std::size_t{1} << 20) + 1, '\n'));
  user.Choose(words.generalHelp);
  EXPECT_THAT(TakeTold(), Contains(IsTold(QAccessible::Focus, QAccessible::StaticText, words.unreadableHelp)));
}

// A reader is told each new number of a spin button, however it came.
TEST_P(Heard, EachNewNumberOfASpinButtonIsToldWhetherSteppedOrTyped) {
  OpenWithReader();
  user.Choose(words.money);
  user.Focus(words.desiredCapital);
  TakeTold();
  const auto newNumber = [&](const std::string& number) {
    return Contains(AllOf(IsTold(QAccessible::ValueChanged, QAccessible::SpinBox, words.desiredCapital),
                          Field(&Told::newValue, number)));
  };
  user.PressKey(Qt::Key_Down);
  EXPECT_THAT(TakeTold(), newNumber("16777214"));
  user.Type(words.desiredCapital, "1200");
  EXPECT_THAT(TakeTold(), newNumber("1200"));
  user.PressKey(Qt::Key_Up);
  EXPECT_THAT(TakeTold(), newNumber("1201"));
  user.Press("OK");
  EXPECT_THAT(Held(), DiffersFrom(game, {{365964, {0xB1, 0x04, 0x00, 0x00}}}));
}

// A reader reads a spin button's number in its text, as the field is reached and at each new number. The line edit
// where the number stands tells it nothing apart, or the reader would say each number twice, and a lone number
// before the title of a dialog whose first field is a spin button.
TEST_P(Heard, EachNumberOfASpinButtonIsToldByTheSpinButtonAlone) {
  OpenWithReader();
  const auto text = Field(&Told::role, QAccessible::EditableText);
  user.Choose(words.colonyShips);
  EXPECT_THAT(TakeTold(), Not(Contains(text)));
  user.CloseWindow();
  user.Choose(words.money);
  TakeTold();
  user.Focus(words.desiredCapital);
  std::vector<Told> told = TakeTold();
  EXPECT_THAT(told, Not(Contains(text)));
  EXPECT_THAT(told, Contains(AllOf(IsTold(QAccessible::Focus, QAccessible::SpinBox, words.desiredCapital),
                                   Field(&Told::text, "16777215"))));
  user.PressKey(Qt::Key_Down);
  told = TakeTold();
  EXPECT_THAT(told, Not(Contains(text)));
  EXPECT_THAT(told, Contains(AllOf(IsTold(QAccessible::ValueChanged, QAccessible::SpinBox, words.desiredCapital),
                                   Field(&Told::text, "16777214"))));
  user.Press(words.cancel);
}

// A reader asks back about each number that it is told, and the keys typed meanwhile wait for it: the 42 spin buttons
// of a dialog tell it neither their first number nor a new value while the dialog is filled, and the reader reads
// them once it is shown.
TEST_P(Heard, ADialogOfSpinButtonsTellsAReaderOfNoFirstNumberAndNoNewValueWhileItIsFilled) {
  OpenWithReader();
  TakeTold();
  user.Choose(words.warAndPeace);
  const std::vector<Told> told = TakeTold();
  EXPECT_THAT(told, Not(Contains(Field(&Told::event, QAccessible::ValueChanged))));
  EXPECT_THAT(
      told,
      Not(Contains(AllOf(Field(&Told::event, QAccessible::TextInserted), Field(&Told::role, QAccessible::SpinBox)))));
  // Nor of their line edits, which are no controls of their own.
  EXPECT_THAT(told, Not(Contains(Field(&Told::parentRole, QAccessible::SpinBox))));
  EXPECT_THAT(told, Contains(IsTold(QAccessible::Focus, QAccessible::SpinBox, "Humanity, Vurrak Empire")));
  user.CloseWindow();
}

// A reader asks back about each control that it is told of, and says a dialog's title only after: the civilization
// dialog tells it nothing of the texts, names and numbers that fill its labels, fields, spin buttons, lists and pages
// while it is hidden, and the reader finds them as the dialog shows.
TEST_P(Heard, TheCivilizationDialogTellsAReaderNothingOfWhatFillsItsControlsWhileItIsHidden) {
  OpenWithReader();
  TakeTold();
  user.Choose(words.humanity);
  const std::vector<Told> told = TakeTold();
  const auto shown = std::ranges::find_if(
      told, [](const Told& one) { return one.event == QAccessible::ObjectShow && one.role != QAccessible::PopupMenu; });
  // But a list's new model, which Qt tells of from the list's constructor, and readers hear nothing of.
  std::vector<Told> whileFilled;
  std::copy_if(told.begin(), shown, std::back_inserter(whileFilled),
               [](const Told& one) { return one.event != QAccessible::TableModelChanged; });
  // Only the menu that chose it, the main window, and the arrows of the row of tabs, which Qt names as it makes them.
  EXPECT_THAT(whileFilled,
              Each(AnyOf(Field(&Told::role, AnyOf(QAccessible::MenuItem, QAccessible::PopupMenu, QAccessible::Window)),
                         Field(&Told::parentRole, QAccessible::PageTabList))));
  EXPECT_THAT(told, Contains(AllOf(IsTold(QAccessible::ObjectShow, QAccessible::EditableText, words.workingOn),
                                   Field(&Told::text, "Fold Drive [3]"))));
  EXPECT_THAT(told, Contains(IsTold(QAccessible::Focus, QAccessible::PageTab, words.pages[0])));
  user.CloseWindow();
}

// The row of tabs hands the focus on to the tab in front, however the focus comes to it.
TEST_P(Heard, TheRowOfTabsNamesTheTabInFront) {
  OpenWithReader();
  user.Choose(words.vurrak);
  const auto tabInFront = [](const char* name) {
    return AllOf(IsTold(QAccessible::Focus, QAccessible::PageTab, name), Property(&Told::Selected, true));
  };
  const auto focusedTabs = [](const std::vector<Told>& told) {
    std::vector<Told> tabs;
    std::ranges::copy_if(told, std::back_inserter(tabs), [](const Told& one) {
      return one.event == QAccessible::Focus && one.role == QAccessible::PageTab;
    });
    return tabs;
  };
  EXPECT_THAT(focusedTabs(TakeTold()), ElementsAre(tabInFront(words.pages[0])));
  user.PressKey(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_THAT(focusedTabs(TakeTold()), ElementsAre(tabInFront(words.pages[1])));
  user.PressKey(Qt::Key_Tab);
  user.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_THAT(focusedTabs(TakeTold()), ElementsAre(tabInFront(words.pages[1])));
  user.PressKey(Qt::Key_Right);
  EXPECT_THAT(focusedTabs(TakeTold()), ElementsAre(tabInFront(words.pages[2])));
  user.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(focusedTabs(TakeTold()), ElementsAre(tabInFront(words.pages[2])));
}

// What a reader reads of every dialog as it opens, on each page: a label that names no field is read out as a text
// of its own, and the words beside a field, which it hears on reaching the field, are no other field's.
TEST_P(Heard, EveryLabelNamesItsFieldsAndNoFieldIsHeardWithTheNameOfAnother) {
  OpenWithReader();
  std::vector<MenuPath> commands = ItemsBelow(user, words.edit);
  commands.push_back(words.language);
  int labels = 0;
  for (const MenuPath& command : commands) {
    SCOPED_TRACE(command.back());
    user.Choose(command);
    int pages = 1;
    stage::Do([&] {
      if (const auto* tabs = stage::Windows().back()->findChild<QTabWidget*>()) pages = tabs->count();
    });
    for (int page = 0; page < pages; ++page) {
      if (page > 0) user.PressKey(Qt::Key_Tab, Qt::ControlModifier);
      const std::vector<Told> found = LookOver();
      std::vector<const Told*> fields;
      for (const Told& one : found) {
        if (one.role != QAccessible::StaticText && one.state.focusable && !one.name.empty()) fields.push_back(&one);
      }
      const auto isNameOfAField = [&](const std::string& name, const Told* other) {
        return std::ranges::any_of(
            fields, [&](const Told* field) { return field != other && field->name.find(name) != std::string::npos; });
      };
      for (const Told& label : found) {
        if (label.role != QAccessible::StaticText) continue;
        ++labels;
        // Short numbers and signs stand beside values, and may be part of a name by chance.
        if (label.labelled.empty() && label.name.size() > 2) {
          EXPECT_FALSE(isNameOfAField(label.name, nullptr)) << Spoken(label) << " names no field";
        }
      }
      for (const Told* field : fields) {
        std::string words = field->description;
        if (field->text.starts_with(field->value + ' ')) words += field->text.substr(field->value.size() + 1);
        if (!words.empty()) {
          EXPECT_FALSE(isNameOfAField(words, field)) << Spoken(*field) << " told with " << words;
        }
      }
    }
    user.CloseWindow();
  }
  EXPECT_GT(labels, 300);
}

// Values that the program shows in fields that the user cannot change are heard as read only.
TEST_P(Heard, AFieldThatOnlyShowsIsHeardAsReadOnlyAndOneThatTakesTextAsEditable) {
  OpenWithReader();
  const auto reached = [](const char* name, bool editable) {
    return AllOf(IsTold(QAccessible::Focus, QAccessible::EditableText, name), Property(&Told::ReadOnly, !editable),
                 Property(&Told::Editable, editable), Field(&Told::labels, ElementsAre(name)));
  };
  user.Choose(words.planets);
  user.PressKey(Qt::Key_Tab);
  TakeTold();
  for (const char* value : words.planetValues) {
    user.PressKey(Qt::Key_Tab);
    EXPECT_THAT(TakeTold(), Contains(reached(value, false)));
  }
  user.Press(words.cancel);
  user.Choose(words.vurrak);
  user.PressKey(Qt::Key_Tab);
  user.PressKey(Qt::Key_Tab);
  EXPECT_THAT(TakeTold(), Contains(reached(words.workingOn, false)));
  user.Press(words.cancel);
  user.Choose(words.player);
  TakeTold();
  for (const char* field : words.playerFields) {
    user.Focus(field);
    EXPECT_THAT(TakeTold(), Contains(reached(field, true)));
  }
  user.Press(words.cancel);
  EXPECT_FALSE(IsChanged());
}

// A reader changes a text where it says, and is told of the change as it is made.
TEST_P(Heard, AReadersChangeWithinANameLandsWhereItSaysAndOkSavesIt) {
  OpenWithReader();
  user.Choose(words.player);
  const char* name = words.playerFields[0];
  const auto change = [&](const std::function<void(QAccessibleEditableTextInterface&)>& act) { ChangeText(name, act); };
  TakeTold();
  change([](QAccessibleEditableTextInterface& text) { text.insertText(2, "xy"); });
  EXPECT_EQ(user.Value(name), "Adxymiral Reyes");
  EXPECT_THAT(TakeTold(), Contains(AllOf(Field(&Told::inserted, "xy"), Field(&Told::position, 2))));
  change([](QAccessibleEditableTextInterface& text) { text.deleteText(4, 6); });
  EXPECT_EQ(user.Value(name), "Adxyral Reyes");
  EXPECT_THAT(TakeTold(), Contains(AllOf(Field(&Told::removed, "mi"), Field(&Told::position, 4))));
  change([](QAccessibleEditableTextInterface& text) { text.replaceText(8, 13, "Vance"); });
  EXPECT_EQ(user.Value(name), "Adxyral Vance");
  user.Press("OK");
  EXPECT_THAT(Held(), DiffersFrom(game, {{697445, Padded("Adxyral Vance", 32)}}));
}

// A reader asks back about each thing that it is told, and the keys typed meanwhile wait for it.
TEST_P(Heard, ADialogThatFillsAListOfThousandsOfPaddedNamesTellsAReaderOfTheListNotOfEachName) {
  constexpr int kMostEvents = 10;
  game = FullGame();
  OpenWithReader();
  for (const MenuPath& dialog : {words.units, words.planets}) {
    SCOPED_TRACE(dialog.back());
    TakeTold();
    user.Choose(dialog);
    const std::vector<Told> told = TakeTold();
    EXPECT_LE(
        std::ranges::count_if(
            told, [](const Told& one) { return one.role == QAccessible::List || one.role == QAccessible::ListItem; }),
        kMostEvents);
    user.CloseWindow();
  }
}

// A drop-down's entry is its text to a reader, and a new entry is told as that text changing, as the text reads. A
// reader says an inserted text only where it is selected, and one that was selected as it goes as deleted; so the new
// entry comes, selected as a closed drop-down's entry is, before the old one goes.
TEST_P(Heard, ADropDownsNewEntryIsToldSelectedAndWithoutTheBlanksThatPadIt) {
  OpenWithReader();
  user.Choose(words.units);
  user.Focus(words.ship);
  TakeTold();
  user.PressKey(Qt::Key_Down);
  const std::vector<Told> told = TakeTold();
  const auto inserted = std::ranges::find(told, QAccessible::TextInserted, &Told::event);
  ASSERT_NE(inserted, told.end()) << ::testing::PrintToString(told);
  EXPECT_EQ(inserted->position, 0);
  EXPECT_EQ(inserted->inserted, inserted->text);
  EXPECT_EQ(inserted->inserted, inserted->selected);
  EXPECT_THAT(inserted->inserted, Not(AnyOf(IsEmpty(), EndsWith(" "))));
  const auto removed = std::ranges::find(told, QAccessible::TextRemoved, &Told::event);
  ASSERT_NE(removed, told.end()) << ::testing::PrintToString(told);
  EXPECT_GT(removed, inserted);
  EXPECT_EQ(removed->removed, "Anvil");
  EXPECT_EQ(removed->position, std::ssize(inserted->inserted));
  EXPECT_THAT(
      told,
      Not(Contains(AllOf(Field(&Told::event, QAccessible::TextUpdated), Field(&Told::role, QAccessible::ComboBox)))));
}

// A reader is told of a change of a text as it is made, and of none where the field refuses it, as a name refuses a
// character that the game cannot hold.
TEST_P(Heard, AReadersTextThatANameRefusesLeavesItAndIsToldOfNoChange) {
  OpenWithReader();
  user.Choose(words.player);
  const char* name = words.playerFields[0];
  TakeTold();
  ChangeText(name, [](QAccessibleEditableTextInterface& text) {
    text.replaceText(0, 5, "J\u20acrg");
    text.insertText(2, "\U0001F680");
  });
  stage::Do([&] {
    for (QWidget* widget : stage::Windows().back()->findChildren<QWidget*>()) {
      QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
      if (field->text(QAccessible::Name).toStdString() == name) field->setText(QAccessible::Value, "Z\u20aceth");
    }
  });
  EXPECT_EQ(user.Value(name), "Admiral Reyes");
  for (const Told& told : TakeTold()) {
    EXPECT_THAT(told.event, Not(AnyOf(QAccessible::TextInserted, QAccessible::TextRemoved, QAccessible::TextUpdated)))
        << Spoken(told);
  }
  user.Press(words.cancel);
}

// The values that a dialog only shows beside their labels are reached by Tab, each heard by its label, with the word
// that explains it, as a field that only shows.
TEST_P(Heard, TabReachesTheValuesThatADialogShowsBesideTheirLabels) {
  const bool german = GetParam();
  struct Shown {
    MenuPath dialog;
    const char* page;  // to press first, if any
    const char* before;
    const char* label;
    const char* value;
  };
  const std::string edit = german ? "Bearbeiten" : "Edit";
  const MenuPath empire{edit, german ? "and. Zivilisationen ..." : "Empires ...", "2. Vurrak Empire"};
  const std::vector<Shown> values{
      {{edit, german ? "Geld" : "Money"},
       nullptr,
       german ? "Abbruch" : "Cancel",
       german ? "derzeitiges Kapital:" : "actual capital:",
       "1.234.567"},
      {empire, nullptr, german ? "derzeitiges Ziel" : "currently working on", german ? "fertiggestellt" : "done",
       "40 %"},
      {empire, german ? "Finanzen" : "Finance", german ? "Forschungs-Ausgaben" : "research spending",
       german ? "Leasingaufwand" : "current leases", "12"},
  };
  OpenWithReader();
  for (const Shown& shown : values) {
    SCOPED_TRACE(shown.label);
    user.Choose(shown.dialog);
    if (shown.page != nullptr) user.Press(shown.page);
    user.Focus(shown.before);
    TakeTold();
    user.PressKey(Qt::Key_Tab);
    // Of the value its focus alone: readers say a text that they are told has changed.
    const std::vector<Told> told = TakeTold();
    EXPECT_THAT(told, Contains(AllOf(Field(&Told::event, QAccessible::Focus),
                                     Field(&Told::role, QAccessible::EditableText), Field(&Told::name, shown.label),
                                     Property(&Told::ReadOnly, true), Field(&Told::text, shown.value))));
    EXPECT_THAT(told, Each(Field(&Told::event, AnyOf(QAccessible::Focus, QAccessible::StateChanged))));
    user.PressKey(Qt::Key_Escape);
  }
}

// A fleet's dialog says which ships it changes in a heading of two words, which readers would not read out of
// themselves; they hear it as the dialog opens.
TEST_P(Heard, TheFleetDialogTellsWhichShipsItChanges) {
  const bool german = GetParam();
  OpenWithReader();
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "Flotte ..." : "Fleet ...",
               german ? "Kolonie-Schiffe" : "Colony Ships"});
  EXPECT_THAT(TakeTold(), Contains(AllOf(Field(&Told::event, QAccessible::DialogStart),
                                         Field(&Told::name, german ? "Vorgaben:" : "New Settings:"),
                                         Field(&Told::description, german ? "Kolonie-Schiffe" : "Colony Ships"))));
  // A heading within a group is heard with the group.
  user.PressKey(Qt::Key_Escape);
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "Planeten ..." : "Planets ...",
               german ? "Planeten-Manager" : "Planetary Manager"});
  EXPECT_THAT(TakeTold(),
              Contains(AllOf(Field(&Told::event, QAccessible::DialogStart), Field(&Told::description, ""))));
  // A heading that says the title again is not heard twice.
  user.PressKey(Qt::Key_Escape);
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "and. Zivilisationen ..." : "Empires ...",
               german ? "Krieg und Frieden" : "War and Peace"});
  EXPECT_THAT(TakeTold(),
              Contains(AllOf(Field(&Told::event, QAccessible::DialogStart),
                             Field(&Told::name, german ? "Kriege & Allianzen ändern" : "Change War & Alliances"),
                             Field(&Told::description, ""))));
}

// The planetary manager's result is heard whole as it appears, where a reader would read only its first line, which
// is empty.
TEST_P(Heard, TheManagersResultIsHeardAsItAppears) {
  const bool german = GetParam();
  OpenWithReader();
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "Planeten ..." : "Planets ...",
               german ? "Planeten-Manager" : "Planetary Manager"});
  TakeTold();
  user.Press("OK");
  const std::string total =
      german ? "Gesamtergebnis:\n6 Rassen mit 16 Planeten" : "Total:\n6 civilizations with 16 planets";
  EXPECT_THAT(
      TakeTold(),
      Contains(AllOf(Field(&Told::event, QAccessible::Focus), Field(&Told::role, QAccessible::EditableText),
                     Field(&Told::description, StartsWith(german ? "Humanity:\n4 Planeten" : "Humanity:\n4 planets")),
                     Field(&Told::description, HasSubstr(total)))));
}

// Tab goes round the links of a help page, each heard as it is reached, and from the last straight to the first.
TEST_P(Heard, TabGoesRoundTheLinksOfAHelpPageAndStopsAtNothingElse) {
  const bool german = GetParam();
  OpenWithReader();
  user.Choose({german ? "Hilfe" : "Help", german ? "Erweiterte Hilfe" : "General Help"});
  TakeTold();
  std::vector<std::string> links;
  while (links.size() < 2 || links.back() != links.front()) {
    ASSERT_LT(links.size(), 100U) << "Tab never came back to the first link";
    user.PressKey(Qt::Key_Tab);
    const std::vector<Told> told = TakeTold();
    const auto link = std::ranges::find_if(
        told, [](const Told& heard) { return heard.event == QAccessible::Focus && heard.role == QAccessible::Link; });
    ASSERT_NE(link, told.end()) << "after " << ::testing::PrintToString(links) << " Tab told only "
                                << ::testing::PrintToString(told);
    links.push_back(link->name);
  }
  EXPECT_EQ(links[0], german ? "Berichte" : "Reports");
  for (std::size_t back = 2; back <= 3; ++back) {
    user.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_THAT(TakeTold(),
                Contains(AllOf(Field(&Told::event, QAccessible::Focus), Field(&Told::role, QAccessible::Link),
                               Field(&Told::name, links[links.size() - back]))));
  }
}

}  // namespace
}  // namespace kv2ed::test
