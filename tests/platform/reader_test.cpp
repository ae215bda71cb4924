#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <array>
#include <map>
#include <stdexcept>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

std::string TextOf(const QAccessibleInterface& control, QAccessible::Text kind) {
  return control.text(kind).toStdString();
}

// The controls that a screen reader can move the focus to, below `node`. A control that hands its focus on, as a
// notebook to its tabs, is left to the one that takes it.
void CollectFields(QAccessibleInterface& node, std::vector<QAccessibleInterface*>& fields) {
  if (node.state().invisible) return;
  const auto* widget = qobject_cast<const QWidget*>(node.object());
  if (widget != nullptr && node.state().focusable && widget->focusProxy() == nullptr) fields.push_back(&node);
  for (int i = 0; i < node.childCount(); ++i) {
    if (QAccessibleInterface* child = node.child(i)) CollectFields(*child, fields);
  }
}

std::vector<QAccessibleInterface*> FieldsInFront() {
  std::vector<QAccessibleInterface*> fields;
  CollectFields(*QAccessible::queryAccessibleInterface(stage::Windows().back()), fields);
  return fields;
}

// Within `stage::Do`: the control of the window in front that a reader announces by this name.
QAccessibleInterface& Heard(const std::string& name) {
  for (QAccessibleInterface* field : FieldsInFront()) {
    if (TextOf(*field, QAccessible::Name) == name) return *field;
  }
  throw std::runtime_error("No control is announced as \"" + name + '"');
}

// A spin button's number, least and greatest value, as a reader is told them. A greyed one offers no number to set, and
// a reader reads its number as its text, with no limits.
struct Number {
  std::string value;
  std::string low;
  std::string high;

  bool operator==(const Number&) const = default;
};

void PrintTo(const Number& number, std::ostream* out) {
  *out << number.value << " in " << number.low << ".." << number.high;
}

Number NumberOf(QAccessibleInterface& spin) {
  QAccessibleValueInterface* number = spin.valueInterface();
  if (number == nullptr) return {spin.text(QAccessible::Value).toStdString()};
  return {number->currentValue().toString().toStdString(), number->minimumValue().toString().toStdString(),
          number->maximumValue().toString().toStdString()};
}

Number HeardNumber(const std::string& name) {
  Number number;
  stage::Do([&] { number = NumberOf(Heard(name)); });
  return number;
}

// Sets a number as a reader does, through the control's value.
void SetThroughReader(const std::string& name, double number) {
  stage::Do([&] { Heard(name).valueInterface()->setCurrentValue(number); });
}

// What a reader learns of a field.
struct Field {
  QAccessible::Role role;
  std::string name;
  std::string value;
  Number number;
  bool greyed;
  // What a reader can do to it, as Qt offers: its actions, and Increase and Decrease where it has a number to set.
  Texts actions;
  Texts labelledBy;
  // Of a drop-down list: the entry that it shows without the blanks that pad a name, the text that a reader reads of
  // it, and the name of its list.
  std::string entry;
  std::string text;
  std::string list;
};

Field FieldOf(QAccessibleInterface& control) {
  Field field{control.role(), TextOf(control, QAccessible::Name), TextOf(control, QAccessible::Value)};
  if (field.role == QAccessible::SpinBox) field.number = NumberOf(control);
  field.greyed = control.state().disabled;
  if (QAccessibleActionInterface* actions = control.actionInterface()) {
    for (const QString& action : actions->actionNames()) field.actions.push_back(action.toStdString());
  }
  if (control.valueInterface() != nullptr) field.actions.insert(field.actions.end(), {"Increase", "Decrease"});
  for (const auto& [label, relation] : control.relations(QAccessible::Label)) {
    field.labelledBy.push_back(TextOf(*label, QAccessible::Name));
  }
  if (const auto* box = qobject_cast<const QComboBox*>(control.object())) {
    field.entry = box->currentText().toStdString();
    field.entry.erase(field.entry.find_last_not_of(' ') + 1);
    QAccessibleTextInterface* text = control.textInterface();
    field.text = text != nullptr ? text->text(0, text->characterCount()).toStdString() : "";
    field.list = control.childCount() == 1 ? TextOf(*control.child(0), QAccessible::Name) : "";
  }
  return field;
}

// The fields of the dialog in front, on all its pages, and the texts that it shows.
struct Announced {
  std::string title;
  std::map<QObject*, Field> fields;
  Texts texts;
};

Announced AnnouncedInFront(const User& user) {
  Announced dialog{user.Title()};
  int pages = 1;
  stage::Do([&] {
    if (const auto* tabs = stage::Windows().back()->findChild<QTabWidget*>()) pages = tabs->count();
  });
  for (int page = 0; page < pages; ++page) {
    stage::Do([&] {
      if (auto* tabs = stage::Windows().back()->findChild<QTabWidget*>()) tabs->setCurrentIndex(page);
    });
    stage::Do([&] {
      for (QAccessibleInterface* control : FieldsInFront()) dialog.fields.emplace(control->object(), FieldOf(*control));
      for (QLabel* label : stage::Windows().back()->findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        dialog.texts.push_back(TextOf(*QAccessible::queryAccessibleInterface(label), QAccessible::Name));
      }
    });
  }
  return dialog;
}

void ExpectEachFieldAnnouncedByItself(const Announced& dialog) {
  SCOPED_TRACE(dialog.title);
  std::map<std::pair<QAccessible::Role, std::string>, int> alike;
  for (const auto& [object, field] : dialog.fields) {
    SCOPED_TRACE(field.name);
    EXPECT_FALSE(field.name.empty());
    // A reader says what kind of control it is, so a list may share its name with the tab of its page.
    EXPECT_EQ(++alike[std::pair(field.role, field.name)], 1);
    // A text is its own label, and Qt tells no relations of a list.
    const bool labelled = field.role != QAccessible::StaticText && field.role != QAccessible::List;
    if (labelled && std::ranges::find(dialog.texts, field.name) != dialog.texts.end()) {
      EXPECT_THAT(field.labelledBy, Contains(field.name));
    }
    if (field.role == QAccessible::SpinBox) {
      EXPECT_EQ(field.number.value, field.value);
      if (field.greyed) {
        EXPECT_THAT(field.actions, IsEmpty());
      } else {
        EXPECT_LE(std::stod(field.number.low), std::stod(field.number.high));
      }
    }
    if (field.role == QAccessible::ComboBox) {
      EXPECT_EQ(field.value, field.entry);
      EXPECT_EQ(field.text, field.entry);
      EXPECT_EQ(field.list, field.name);
    }
  }
}

using Readers = WithProgram;

TEST_F(Readers, HearTheNumberOfASpinButtonAsItIsTypedOrSteppedAndSetOneAsIfTyped) {
  Open();
  user.Choose(menu::kMoney);
  EXPECT_EQ(HeardNumber("desired capital:"), (Number{"16777215", "0", "16777215"}));
  user.Type("desired capital:", "1200");
  EXPECT_EQ(HeardNumber("desired capital:").value, "1200");
  user.PressKey(Qt::Key_Down);
  EXPECT_EQ(HeardNumber("desired capital:").value, "1199");

  const std::vector<std::pair<double, std::string>> setAndShown{{20000000, "16777215"}, {-5, "0"}, {77.4, "77"}};
  for (const auto& [set, shown] : setAndShown) {
    SetThroughReader("desired capital:", set);
    EXPECT_EQ(user.Value("desired capital:"), shown);
    EXPECT_EQ(HeardNumber("desired capital:").value, shown);
  }
  user.Press("OK");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{365964, {77, 0, 0, 0}}}));
}

// A reader joins the runs of a text that share their attributes to find the line that it reads out, and changes a
// text through the same interface.
TEST_F(Readers, HearEveryCharacterOfATextFieldAndChangeItOnlyAsTypingWould) {
  WriteFile("SHIPS.DBF", "My diary");
  Open();
  stage::Do([] { Heard("Used File:").editableTextInterface()->replaceText(0, 5, "GAME"); });
  EXPECT_EQ(user.Value("Used File:"), "SHIPS.DBF");
  std::filesystem::remove("SHIPS.DBF");
  user.Press("Retry");

  user.Choose(menu::kPlayer);
  stage::Do([] {
    QAccessibleTextInterface& party = *Heard("political party").textInterface();
    const int length = party.characterCount();
    ASSERT_GT(length, 0);
    int joined = 0;
    for (int offset = 0; offset < length; offset = joined) {
      int start = 0;
      party.attributes(offset, &start, &joined);
      ASSERT_LE(start, offset);
      ASSERT_GT(joined, offset);
    }
    EXPECT_EQ(joined, length);

    Heard("political party").editableTextInterface()->replaceText(0, length, QString(40, 'q'));
    Heard("Player").editableTextInterface()->replaceText(0, 5, "J\u20acrg");
    Heard("civilization").editableTextInterface()->deleteText(0, 99);
    Heard("civilization").editableTextInterface()->insertText(0, "Vurrak");
    Heard("civilization").setText(QAccessible::Value, "Zeth");
  });
  user.Press("OK");
  EXPECT_THAT(Saved(), DiffersFrom(game, {{697509, Bytes(32, 'q')}, {359153, Padded("Zeth", 32)}}));
}

// The words of one language that the fields of grids are announced by.
struct Grids {
  const char* name;
  bool german;
  MenuPath warAndPeace;
  MenuPath empire;
  const char* espionage;
  std::array<const char*, 3> espionageColumns;
  MenuPath unit;
  const char* coordinate;
  const char* goingTo;
  std::array<const char*, 2> homeAndOrbit;
};

class GridFields : public WithProgram, public ::testing::WithParamInterface<Grids> {};

TEST_P(GridFields, AreAnnouncedByRowAndColumnOrByPlace) {
  constexpr int kRelations = 6862;
  const Grids words = GetParam();
  if (words.german) SpeakGerman();
  Open();

  // Each relation by the civilization that it is of, and the one that it is towards.
  user.Choose(words.warAndPeace);
  EXPECT_EQ(HeardNumber("Vurrak Empire, Pellans"), (Number{"6", "0", "9"}));
  EXPECT_EQ(HeardNumber("Pellans, Vurrak Empire"), (Number{"4", "0", "9"}));
  SetThroughReader("Vurrak Empire, Pellans", 1);
  SetThroughReader("Rebels, Dominion of Zeth", 12);
  user.Press("OK");

  user.Choose(words.empire);
  user.Press(words.espionage);
  const auto cell = [&](const std::string& row, int column) { return row + ", " + words.espionageColumns[column]; };
  stage::Do([&] { EXPECT_EQ(Heard(cell("Oru", 0)).role(), QAccessible::CheckBox); });
  EXPECT_EQ(HeardNumber(cell("Oru", 1)).value, "30");
  EXPECT_EQ(HeardNumber(cell("Pellans", 2)), (Number{"20", "0", "255"}));
  user.Press(words.german ? "Abbruch" : "Cancel");

  // The four numbers of a coordinate by their places, the home planet and the orbit by their parts of the label.
  user.Choose(words.unit);
  const std::vector<Number> coordinate{{"5", "1", "22"}, {"6", "1", "22"}, {"7", "1", "14"}, {"8", "1", "14"}};
  for (int i = 0; i < 4; ++i) {
    const std::string place = ' ' + std::to_string(i + 1);
    EXPECT_EQ(HeardNumber(words.coordinate + place), coordinate[i]);
    EXPECT_EQ(HeardNumber(words.goingTo + place), (Number{"0", "0", i < 2 ? "22" : "14"}));
  }
  EXPECT_EQ(HeardNumber(words.homeAndOrbit[0]).value, "300");
  EXPECT_EQ(HeardNumber(words.homeAndOrbit[1]).value, "0");
  user.Press(words.german ? "Abbruch" : "Cancel");

  EXPECT_THAT(Held(),
              DiffersFrom(game, {{at::Empire(2) + kRelations + 2, {1}}, {at::Empire(7) + kRelations + 5, {9}}}));
}

const Grids kEnglishGrids{.name = "English",
                          .german = false,
                          .warAndPeace = menu::kWarAndPeace,
                          .empire = menu::Empire("4. Oru"),
                          .espionage = "Espionage",
                          .espionageColumns = {"destabilize", "spend for spying", "revenge"},
                          .unit = menu::kSingleUnit,
                          .coordinate = "Actual Coordinate",
                          .goingTo = "Going To",
                          .homeAndOrbit = {"Home Planet", "Orbitting"}};

const Grids kGermanGrids{.name = "German",
                         .german = true,
                         .warAndPeace = {"Bearbeiten", "and. Zivilisationen ...", "Krieg und Frieden"},
                         .empire = {"Bearbeiten", "and. Zivilisationen ...", "4. Oru"},
                         .espionage = "Spionage",
                         .espionageColumns = {"destabilisieren", "Spionageaufwand", "Rache"},
                         .unit = {"Bearbeiten", "Flotte ...", "einzeln"},
                         .coordinate = "aktuelle Koordinate",
                         .goingTo = "Ziel",
                         .homeAndOrbit = {"Heimatplanet", "Orbit"}};

INSTANTIATE_TEST_SUITE_P(Languages, GridFields, ::testing::Values(kEnglishGrids, kGermanGrids),
                         [](const auto& words) { return words.param.name; });

class InEitherLanguage : public WithProgram, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) SpeakGerman();
  }
};

TEST_P(InEitherLanguage, EveryDialogAnnouncesEachFieldByANameOfItsOwnAndEachSpinButtonByTheNumberThatItShows) {
  const bool german = GetParam();
  Open();
  std::vector<MenuPath> commands = ItemsBelow(user, {german ? "Bearbeiten" : "Edit"});
  commands.push_back(german ? MenuPath{"Optionen", "Sprache"} : MenuPath{"Options", "Language"});
  ASSERT_EQ(commands.size(), 21);
  for (const MenuPath& command : commands) {
    user.Choose(command);
    ExpectEachFieldAnnouncedByItself(AnnouncedInFront(user));
    user.CloseWindow();
    ASSERT_EQ(user.WindowTitles().size(), 1);
  }
}

TEST_P(InEitherLanguage, TheRunModesAreAnnouncedInTheirOwnGroupNotTheOneAroundIt) {
  const bool german = GetParam();
  Open();
  user.Choose(german ? MenuPath{"Bearbeiten", "Planeten ...", "Planeten-Manager"} : menu::kManager);
  int modes = 0;
  for (const auto& [object, field] : AnnouncedInFront(user).fields) {
    if (field.role != QAccessible::RadioButton) continue;
    ++modes;
    EXPECT_THAT(field.labelledBy, ElementsAre(german ? "Verarbeitungsart" : "Run Mode"));
  }
  EXPECT_EQ(modes, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, InEitherLanguage, ::testing::Values(false, true),
                         [](const auto& german) { return german.param ? "German" : "English"; });

// The word that a reader hears with a field's value, where the label that shows it tells readers of the field too, so
// that they do not read the word out on its own. A spin button ends its text with it, which a reader reads out at each
// new number, and tells it nowhere else; another field tells it as its description.
std::string HeardWord(const std::string& name) {
  std::string word;
  stage::Do([&] {
    QAccessibleInterface& field = Heard(name);
    QString heard = field.text(QAccessible::Description);
    if (field.role() == QAccessible::SpinBox) {
      EXPECT_THAT(heard.toStdString(), IsEmpty());
      const QAccessibleTextInterface& text = *field.textInterface();
      const QString number = field.text(QAccessible::Value) + ' ';
      const QString all = text.text(0, text.characterCount());
      heard = all.startsWith(number) ? all.mid(number.size()) : QString();
    }
    for (QLabel* label : stage::Windows().back()->findChildren<QLabel*>()) {
      for (const auto& [labelled, relation] : QAccessible::queryAccessibleInterface(label)->relations()) {
        if (labelled == &field && !heard.isEmpty() && label->text() == heard) word = heard.toStdString();
      }
    }
  });
  return word;
}

// The words of one language that explain the numbers beside them.
struct Explanations {
  const char* name;
  bool german;
  MenuPath manager;
  std::array<const char*, 5> slotWords;  // for -1 to 3
  MenuPath empire;
  const char* character;
  const char* moral;
  std::array<const char*, 3> moralWords;  // for 5, 6 and 126
  MenuPath player;
  const char* government;
  std::array<const char*, 2> governmentWords;  // for 0 and 1
  const char* cancel;
};

class WordsBesideNumbers : public WithProgram, public ::testing::WithParamInterface<Explanations> {};

TEST_P(WordsBesideNumbers, AreHeardWithTheNumberWhenTheFieldIsReachedAndWithEachStep) {
  const Explanations words = GetParam();
  if (words.german) SpeakGerman();
  Open();

  // Each slot by the use of its number.
  user.Choose(words.manager);
  EXPECT_EQ(HeardWord("1."), words.slotWords[1]);
  EXPECT_EQ(HeardWord("9."), words.slotWords[3]);
  user.Focus("9.");
  const std::vector<std::pair<Qt::Key, int>> steps{
      {Qt::Key_Up, 3}, {Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Down, 0}, {Qt::Key_Down, -1}};
  for (const auto& [key, value] : steps) {
    user.PressKey(key);
    EXPECT_EQ(HeardNumber("9.").value, std::to_string(value));
    EXPECT_EQ(HeardWord("9."), words.slotWords[value + 1]);
  }
  user.Press(words.cancel);

  // A typed number has its word once it is stepped.
  user.Choose(words.empire);
  user.Press(words.character);
  user.Type(words.moral, "4");
  user.PressKey(Qt::Key_Up);
  EXPECT_EQ(HeardWord(words.moral), words.moralWords[0]);
  user.PressKey(Qt::Key_Up);
  EXPECT_EQ(HeardWord(words.moral), words.moralWords[1]);
  user.Type(words.moral, "200");
  user.PressKey(Qt::Key_Down);
  EXPECT_EQ(HeardNumber(words.moral).value, "126");
  EXPECT_EQ(HeardWord(words.moral), words.moralWords[2]);
  user.Press(words.cancel);

  user.Choose(words.player);
  EXPECT_EQ(HeardWord(words.government), words.governmentWords[0]);
  user.Focus(words.government);
  user.PressKey(Qt::Key_Up);
  EXPECT_EQ(HeardWord(words.government), words.governmentWords[1]);
  user.Press(words.cancel);
  EXPECT_FALSE(IsChanged());
}

const Explanations kEnglishExplanations{.name = "English",
                                        .german = false,
                                        .manager = menu::kManager,
                                        .slotWords = {"(leave)", "Moral", "Military", "Social", "Research"},
                                        .empire = menu::Empire("4. Oru"),
                                        .character = "Character",
                                        .moral = "Moral",
                                        .moralWords = {"neutral", "-", "evil --"},
                                        .player = menu::kPlayer,
                                        .government = "Government",
                                        .governmentWords = {"Imperial", "Democracy"},
                                        .cancel = "Cancel"};

const Explanations kGermanExplanations{.name = "German",
                                       .german = true,
                                       .manager = {"Bearbeiten", "Planeten ...", "Planeten-Manager"},
                                       .slotWords = {"(belassen)", "Moral", "Militär", "Sozial", "Forschung"},
                                       .empire = {"Bearbeiten", "and. Zivilisationen ...", "4. Oru"},
                                       .character = "Persönlichkeit",
                                       .moral = "Moral",
                                       .moralWords = {"neutral", "-", "böse --"},
                                       .player = {"Bearbeiten", "Spieler"},
                                       .government = "Regierung",
                                       .governmentWords = {"Imperial", "Demokratie"},
                                       .cancel = "Abbruch"};

INSTANTIATE_TEST_SUITE_P(Languages, WordsBesideNumbers, ::testing::Values(kEnglishExplanations, kGermanExplanations),
                         [](const auto& words) { return words.param.name; });

// The words of one language that a file dialog's fields are announced by.
struct FileDialogWords {
  const char* name;
  bool german;
  MenuPath saveAs;
  MenuPath report;
  MenuPath close;
  MenuPath open;
  Texts fields;  // the labelled ones, in reading order
};

// The names of the file dialog in front's fields that take text or entries, and of those without a name, their roles.
Texts FileDialogFields() {
  Texts names;
  stage::Do([&] {
    for (QAccessibleInterface* field : FieldsInFront()) {
      const QAccessible::Role role = field->role();
      const std::string name = TextOf(*field, QAccessible::Name);
      if (name.empty()) names.push_back("nameless " + std::to_string(role));
      if (role == QAccessible::ComboBox || role == QAccessible::EditableText) names.push_back(name);
      if (role == QAccessible::ComboBox) {
        EXPECT_NE(name, TextOf(*field, QAccessible::Value));
      }
    }
  });
  return names;
}

class FileDialogLabels : public WithProgram, public ::testing::WithParamInterface<FileDialogWords> {};

TEST_P(FileDialogLabels, AnnounceEachFieldOfOpenSaveAsAndReportsByItsLabel) {
  const FileDialogWords words = GetParam();
  if (words.german) SpeakGerman();
  Open();
  for (const MenuPath& command : {words.saveAs, words.report, words.close, words.open}) {
    SCOPED_TRACE(command.back());
    user.Choose(command);
    if (command == words.close) continue;
    EXPECT_THAT(FileDialogFields(), ::testing::UnorderedElementsAreArray(words.fields));
    while (user.WindowTitles().size() > 1) user.CloseWindow();
  }
}

const FileDialogWords kEnglishFileDialogs{.name = "English",
                                          .german = false,
                                          .saveAs = {"File", "Save As..."},
                                          .report = menu::Report("Wonders"),
                                          .close = {"File", "Close"},
                                          .open = {"File", "Open..."},
                                          .fields = {"Look in:", "File name:", "Files of type:"}};

const FileDialogWords kGermanFileDialogs{.name = "German",
                                         .german = true,
                                         .saveAs = {"Datei", "Sichern unter..."},
                                         .report = {"Datei", "Berichte", "Wunder"},
                                         .close = {"Datei", "Schließen"},
                                         .open = {"Datei", "Öffnen..."},
                                         .fields = {"Suchen in:", "Dateiname:", "Dateien des Typs:"}};

INSTANTIATE_TEST_SUITE_P(Languages, FileDialogLabels, ::testing::Values(kEnglishFileDialogs, kGermanFileDialogs),
                         [](const auto& words) { return words.param.name; });

// The words of one language that the smaller things that readers are told are found by.
struct SmallerWords {
  const char* name;
  bool german;
  MenuPath empire;
  MenuPath warAndPeace;
  MenuPath unit;
  const char* ship;
  MenuPath planets;
  const char* planet;
};

class ReadersAreTold : public WithProgram, public ::testing::WithParamInterface<SmallerWords> {};

// Every object below `node` that a reader may see, with the roles of the objects around it.
void CollectAll(QAccessibleInterface& node, std::vector<std::pair<QAccessibleInterface*, std::string>>& all,
                const std::string& around = {}) {
  if (node.state().invisible) return;
  all.emplace_back(&node, around);
  for (int i = 0; i < node.childCount(); ++i) {
    if (QAccessibleInterface* child = node.child(i)) {
      CollectAll(*child, all, around + ' ' + std::to_string(node.role()));
    }
  }
}

TEST_P(ReadersAreTold, NoNamelessStopOrPaneAroundTheFieldsOfANotebooksPage) {
  const SmallerWords words = GetParam();
  if (words.german) SpeakGerman();
  Open();
  user.Choose(words.empire);
  for (int page = 0; page < 4; ++page) {
    user.PressKey(Qt::Key_Tab, Qt::ControlModifier);
    stage::Do([&] {
      std::vector<std::pair<QAccessibleInterface*, std::string>> all;
      CollectAll(*QAccessible::queryAccessibleInterface(stage::Windows().back()), all);
      for (const auto& [object, around] : all) {
        SCOPED_TRACE(TextOf(*object, QAccessible::Name) + " in" + around);
        if (object->state().focusable) {
          EXPECT_NE(TextOf(*object, QAccessible::Name), "");
        }
        EXPECT_NE(object->role(), QAccessible::LayeredPane);
      }
    });
  }
}

TEST_P(ReadersAreTold, ThePageInFrontOnceAsItsTabAndNotAgainAsTheRowOfTabs) {
  const SmallerWords words = GetParam();
  if (words.german) SpeakGerman();
  Open();
  user.Choose(words.empire);
  stage::Do([] { stage::Windows().back()->findChild<QTabWidget*>()->tabBar()->setFocus(); });
  for (int page = 0; page < 4; ++page) {
    stage::Do([&] {
      auto* tabs = stage::Windows().back()->findChild<QTabWidget*>()->tabBar();
      ASSERT_TRUE(tabs->hasFocus());
      QAccessibleInterface& row = *QAccessible::queryAccessibleInterface(tabs);
      EXPECT_EQ(row.role(), QAccessible::PageTabList);
      EXPECT_EQ(TextOf(row, QAccessible::Name), "");
      EXPECT_FALSE(row.state().focusable);
      ASSERT_EQ(row.childCount(), 4);
      for (int tab = 0; tab < 4; ++tab) {
        QAccessibleInterface& heard = *row.child(tab);
        EXPECT_EQ(row.indexOfChild(&heard), tab);
        EXPECT_EQ(heard.role(), QAccessible::PageTab);
        EXPECT_EQ(TextOf(heard, QAccessible::Name), tabs->tabText(tab).toStdString());
        EXPECT_EQ(heard.state().selected, tab == page);
        EXPECT_EQ(heard.state().focused, tab == page);
      }
      EXPECT_EQ(row.focusChild(), row.child(page));
    });
    user.PressKey(Qt::Key_Right);
  }
}

TEST_P(ReadersAreTold, WhatTheLabelsOfAGridLabelSoThatNoneIsReadOutOnItsOwn) {
  const SmallerWords words = GetParam();
  if (words.german) SpeakGerman();
  Open();
  user.Choose(words.warAndPeace);
  int labels = 0;
  stage::Do([&] {
    QWidget& dialog = *stage::Windows().back();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      QAccessibleInterface& spoken = *QAccessible::queryAccessibleInterface(label);
      if (!label->isVisible() || TextOf(spoken, QAccessible::Name) == dialog.windowTitle().toStdString()) continue;
      SCOPED_TRACE(TextOf(spoken, QAccessible::Name));
      ++labels;
      // A row and a column, each of six civilizations but the one itself.
      EXPECT_EQ(spoken.relations(QAccessible::Labelled).size(), 6);
    }
  });
  EXPECT_EQ(labels, 14);
}

TEST_P(ReadersAreTold, NamesWithoutTheBlanksThatPadThemAndTheGameKeepsThem) {
  const SmallerWords words = GetParam();
  if (words.german) SpeakGerman();
  Open();
  const auto expectUnpadded = [](const char* field, const std::string& name) {
    stage::Do([&] {
      const Field heard = FieldOf(Heard(field));
      EXPECT_EQ(heard.value, name);
      EXPECT_EQ(heard.text, name);
      const auto* box = qobject_cast<const QComboBox*>(Heard(field).object());
      EXPECT_EQ(box->currentText().toStdString(), name + std::string(32 - name.size(), ' '));
      QAccessibleInterface& list = *Heard(field).child(0);
      for (int entry = 0; entry < list.childCount(); ++entry) {
        EXPECT_THAT(TextOf(*list.child(entry), QAccessible::Name), Not(EndsWith(" ")));
      }
    });
  };
  user.Choose(words.unit);
  expectUnpadded(words.ship, "Anvil");
  user.CloseWindow();
  user.Choose(words.planets);
  expectUnpadded(words.planet, "Ardo 1");
  user.CloseWindow();

  user.Choose(words.empire);
  stage::Do([&] {
    for (QListWidget* list : stage::Windows().back()->findChildren<QListWidget*>()) {
      QAccessibleInterface& spoken = *QAccessible::queryAccessibleInterface(list);
      for (int entry = 0; entry < spoken.childCount(); ++entry) {
        EXPECT_THAT(TextOf(*spoken.child(entry), QAccessible::Name), Not(EndsWith(" ")));
      }
    }
  });
  user.Press("OK");
  EXPECT_THAT(Held(), IsIdenticalTo(game));
}

const SmallerWords kEnglishSmallerWords{.name = "English",
                                        .german = false,
                                        .empire = menu::Empire("4. Oru"),
                                        .warAndPeace = menu::kWarAndPeace,
                                        .unit = menu::kSingleUnit,
                                        .ship = "Starship Name",
                                        .planets = menu::kPlanetInformation,
                                        .planet = "Planet's Name"};

const SmallerWords kGermanSmallerWords{.name = "German",
                                       .german = true,
                                       .empire = {"Bearbeiten", "and. Zivilisationen ...", "4. Oru"},
                                       .warAndPeace = {"Bearbeiten", "and. Zivilisationen ...", "Krieg und Frieden"},
                                       .unit = {"Bearbeiten", "Flotte ...", "einzeln"},
                                       .ship = "Name des Raumschiffs",
                                       .planets = {"Bearbeiten", "Planeten ...", "Informationen"},
                                       .planet = "Einzelplanet"};

INSTANTIATE_TEST_SUITE_P(Languages, ReadersAreTold, ::testing::Values(kEnglishSmallerWords, kGermanSmallerWords),
                         [](const auto& words) { return words.param.name; });

// The words of one language by which help's topics and links are heard.
struct HelpWords {
  const char* name;
  bool german;
  MenuPath generalHelp;
  const char* topic;
  std::array<const char*, 2> links;  // the first two of the topic
  const char* linkedTopic;           // that of the second
};

// What a reader hears of the help window in front: the name of its text, and the link that it stands at, if any.
using HeardHelp = std::pair<std::string, std::string>;

HeardHelp Heard(const char* text, const char* link) { return {text, link}; }

HeardHelp HeardInHelp() {
  HeardHelp heard;
  stage::Do([&] {
    auto* page = stage::Windows().back()->findChild<QTextBrowser*>();
    heard.first = TextOf(*QAccessible::queryAccessibleInterface(page), QAccessible::Name);
    for (QWidget* child : page->viewport()->findChildren<QWidget*>()) {
      QAccessibleInterface& link = *QAccessible::queryAccessibleInterface(child);
      if (link.role() != QAccessible::Link || link.state().invisible) continue;
      EXPECT_TRUE(link.state().focused);
      EXPECT_EQ(heard.second, "");
      heard.second = TextOf(link, QAccessible::Name);
    }
  });
  return heard;
}

class HelpHeard : public WithProgram, public ::testing::WithParamInterface<HelpWords> {};

TEST_P(HelpHeard, NamesItsTextAfterTheTopicAndEachLinkThatTabReaches) {
  const HelpWords words = GetParam();
  if (words.german) SpeakGerman();
  Start();
  user.Choose(words.generalHelp);
  EXPECT_EQ(HeardInHelp(), Heard(words.topic, ""));
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(HeardInHelp(), Heard(words.topic, words.links[0]));
  user.PressKey(Qt::Key_Tab);
  EXPECT_EQ(HeardInHelp(), Heard(words.topic, words.links[1]));
  user.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(HeardInHelp(), Heard(words.topic, words.links[0]));
  user.PressKey(Qt::Key_Tab);
  user.PressKey(Qt::Key_Return);
  EXPECT_EQ(HeardInHelp(), Heard(words.linkedTopic, ""));
  user.PressKey(Qt::Key_Backspace);
  EXPECT_EQ(HeardInHelp(), Heard(words.topic, ""));
}

const HelpWords kEnglishHelp{.name = "English",
                             .german = false,
                             .generalHelp = {"Help", "General Help"},
                             .topic = "General help",
                             .links = {"Reports", "Keys"},
                             .linkedTopic = "Keys"};

const HelpWords kGermanHelp{.name = "German",
                            .german = true,
                            .generalHelp = {"Hilfe", "Erweiterte Hilfe"},
                            .topic = "Erweiterte Hilfe",
                            .links = {"Berichte", "Tasten"},
                            .linkedTopic = "Tasten"};

INSTANTIATE_TEST_SUITE_P(Languages, HelpHeard, ::testing::Values(kEnglishHelp, kGermanHelp),
                         [](const auto& words) { return words.param.name; });

// What a reader hears of an entry of a list: what kind of control it is, its name, and whether it is checked.
struct Entry {
  QAccessible::Role role;
  std::string name;
  bool checked;

  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
  *out << entry.name << (entry.role == QAccessible::CheckBox ? " check box" : " entry")
       << (entry.checked ? " checked" : "");
}

// Of an entry that holds a check box, readers hear the check box.
Entry EntryOf(QAccessibleInterface& entry) {
  if (entry.role() == QAccessible::ListItem && entry.childCount() == 1) return EntryOf(*entry.child(0));
  return {entry.role(), TextOf(entry, QAccessible::Name), static_cast<bool>(entry.state().checked)};
}

std::vector<Entry> HeardEntries(const std::string& list) {
  std::vector<Entry> entries;
  stage::Do([&] {
    QAccessibleInterface& heard = Heard(list);
    for (int i = 0; i < heard.childCount(); ++i) entries.push_back(EntryOf(*heard.child(i)));
  });
  return entries;
}

// The entry of a focused list that a reader is at.
Entry HeardFocusedEntry(const std::string& list) {
  Entry entry{};
  stage::Do([&] {
    QAccessibleInterface* focused = Heard(list).focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->state().focused);
    entry = EntryOf(*focused);
  });
  return entry;
}

TEST_P(InEitherLanguage, EachTechnologyIsHeardAsCheckedWhereItIsHadAndSpaceOrAReaderChangesThat) {
  constexpr int kTechDone = 6636;
  const bool german = GetParam();
  const std::string research = german ? "Forschung" : "Research";
  Open();
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "and. Zivilisationen ..." : "Empires ...", "2. Vurrak Empire"});
  const auto choice = [](const char* name, bool checked) { return Entry{QAccessible::CheckBox, name, checked}; };
  EXPECT_THAT(HeardEntries(research),
              ElementsAre(choice("Artificial Gravity [5]", false), choice("Climate Shaping [6]", false),
                          choice("Fold Drive [3]", false), choice("Fusion Power [2]", true),
                          choice("Mind Probes [8]", false), choice("Particle Lances [7]", false),
                          choice("Shield Fields [4]", false), choice("Water Mining [1]", true)));

  user.Focus(research.c_str());
  user.PressKey(Qt::Key_Home);
  EXPECT_EQ(HeardFocusedEntry(research), choice("Artificial Gravity [5]", false));
  user.PressKey(Qt::Key_Space);
  EXPECT_EQ(HeardFocusedEntry(research), choice("Artificial Gravity [5]", true));
  for (int i = 0; i < 3; ++i) user.PressKey(Qt::Key_Down);
  EXPECT_EQ(HeardFocusedEntry(research), choice("Fusion Power [2]", true));
  user.PressKey(Qt::Key_Space);
  EXPECT_EQ(HeardFocusedEntry(research), choice("Fusion Power [2]", false));

  // A reader checks an entry as Space does, and the list shows it marked.
  stage::Do([&] {
    QAccessibleInterface* probes = Heard(research).child(4)->child(0);
    ASSERT_THAT(probes->actionInterface()->actionNames(), ElementsAre(QAccessibleActionInterface::toggleAction()));
    probes->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  });
  EXPECT_THAT(user.MarkedEntries(research.c_str()),
              ElementsAre("Artificial Gravity [5]", "Mind Probes [8]", "Water Mining [1]"));
  EXPECT_EQ(HeardEntries(research)[4], choice("Mind Probes [8]", true));

  user.Press("OK");
  const int base = at::Empire(2) + kTechDone;
  EXPECT_THAT(Held(), DiffersFrom(game, {{base + 2, {0}}, {base + 5, {1}}, {base + 8, {1}}}));
}

// What a reader finds of a control: its value, its text, and whether it is checked or dropped down.
std::string ShownBy(QAccessibleInterface& control) {
  const QAccessibleTextInterface* text = control.textInterface();
  return TextOf(control, QAccessible::Value) + '|' + (text != nullptr ? text->text(0, -1).toStdString() : "") + '|' +
         (control.state().checked ? "checked" : "") + '|' + (control.state().expanded ? "dropped" : "");
}

// On every greyed control of the window in front, all that a reader can do to a control: set its number, write into
// its text and do each of its actions. Returns how many there were, and expects each to show what it showed before.
int ReaderTriesEveryGreyedControl() {
  int greyed = 0;
  stage::Do([&] {
    for (QAccessibleInterface* control : FieldsInFront()) {
      if (!control->state().disabled) continue;
      SCOPED_TRACE(TextOf(*control, QAccessible::Name));
      ++greyed;
      const std::string before = ShownBy(*control);
      if (QAccessibleValueInterface* number = control->valueInterface()) number->setCurrentValue(5);
      EXPECT_EQ(ShownBy(*control), before);
      if (QAccessibleEditableTextInterface* text = control->editableTextInterface()) {
        text->replaceText(0, control->textInterface()->characterCount(), "7");
        text->insertText(0, "8");
      }
      EXPECT_EQ(ShownBy(*control), before);
      if (QAccessibleActionInterface* actions = control->actionInterface()) {
        for (const QString& action : actions->actionNames()) {
          actions->doAction(action);
          EXPECT_EQ(ShownBy(*control), before) << action.toStdString();
        }
      }
    }
  });
  return greyed;
}

TEST_P(InEitherLanguage, AGreyedControlTakesNothingFromAReaderAndOkSavesNothingOfIt) {
  const bool german = GetParam();
  const std::string edit = german ? "Bearbeiten" : "Edit";
  const std::string empires = german ? "and. Zivilisationen ..." : "Empires ...";
  Open();
  // The player's character, and the espionage on the player and on a dead civilization.
  user.Choose({edit, empires, "1. Humanity"});
  int greyed = 0;
  for (const char* page : {german ? "Persönlichkeit" : "Character", german ? "Spionage" : "Espionage"}) {
    user.Press(page);
    greyed += ReaderTriesEveryGreyedControl();
  }
  user.Press("OK");
  // The relations of a dead civilization.
  user.Choose({edit, empires, german ? "Krieg und Frieden" : "War and Peace"});
  greyed += ReaderTriesEveryGreyedControl();
  user.Press("OK");
  EXPECT_EQ(greyed, 23);
  EXPECT_THAT(Held(), IsIdenticalTo(game));
}

TEST_P(InEitherLanguage, AGameWithoutWondersGreysEveryControlOfTheirDialogButCancelAgainstAReaderToo) {
  const bool german = GetParam();
  game = EmptyGame();
  Open();
  user.Choose({german ? "Bearbeiten" : "Edit", german ? "Wunder" : "Wonders"});
  // The lists of wonders, of two technologies and of makers, seven numbers, three check boxes, OK and the next wonder.
  EXPECT_EQ(ReaderTriesEveryGreyedControl(), 16);
  user.Press(german ? "Abbruch" : "Cancel");
  EXPECT_THAT(Held(), IsIdenticalTo(game));
}

}  // namespace
}  // namespace kv2ed::test
