// What a screen reader asks of a control, which must neither hang the program nor change more than typing could.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <climits>
#include <optional>

#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using Asked = WithProgram;

// Within `stage::Do`: the control of the window in front that a reader hears by this name and that has a text.
QAccessibleInterface& WithText(const std::string& name) {
  for (QWidget* widget : stage::Windows().back()->findChildren<QWidget*>()) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    if (control->text(QAccessible::Name).toStdString() == name && control->textInterface() != nullptr) {
      return *control;
    }
  }
  throw std::runtime_error("No text is heard as \"" + name + '"');
}

// The unit that a reader asks for at the end of a text, where the caret stands after typing, and before and after it.
struct Unit {
  std::string at;
  std::string before;
  std::string after;

  bool operator==(const Unit&) const = default;
};

void PrintTo(const Unit& unit, std::ostream* out) {
  *out << '"' << unit.before << "\" \"" << unit.at << "\" \"" << unit.after << '"';
}

Unit AtTheEnd(const std::string& name, QAccessible::TextBoundaryType boundary) {
  Unit unit;
  stage::Do([&] {
    QAccessibleTextInterface& text = *WithText(name).textInterface();
    const int end = text.characterCount();
    int start = 0;
    int stop = 0;
    unit.at = text.textAtOffset(end, boundary, &start, &stop).toStdString();
    unit.before = text.textBeforeOffset(end, boundary, &start, &stop).toStdString();
    unit.after = text.textAfterOffset(end, boundary, &start, &stop).toStdString();
  });
  return unit;
}

TEST_F(Asked, ForAWordASentenceOrALineAtTheEndOfAFieldAReaderIsAnsweredAtOnce) {
  Open();
  user.Choose(menu::kPlayer);
  EXPECT_EQ(AtTheEnd("Player", QAccessible::CharBoundary), (Unit{"", "s", ""}));
  EXPECT_EQ(AtTheEnd("Player", QAccessible::WordBoundary), (Unit{"Reyes", "Admiral ", ""}));
  for (const auto whole : {QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary, QAccessible::LineBoundary,
                           QAccessible::NoBoundary}) {
    EXPECT_EQ(AtTheEnd("Player", whole), (Unit{"Admiral Reyes", "", ""}));
  }
  user.CloseWindow();
  user.Choose(menu::kMoney);
  EXPECT_EQ(AtTheEnd("desired capital:", QAccessible::WordBoundary), (Unit{"16777215", "", ""}));
  EXPECT_EQ(AtTheEnd("desired capital:", QAccessible::LineBoundary), (Unit{"16777215", "", ""}));
  user.CloseWindow();
  user.Choose(menu::kSingleUnit);
  EXPECT_EQ(AtTheEnd("Starship Name", QAccessible::SentenceBoundary), (Unit{"Anvil", "", ""}));
  EXPECT_EQ(AtTheEnd("Starship Name", QAccessible::CharBoundary), (Unit{"", "l", ""}));
}

// Every offset and range is checked, and one outside the text, or of no characters, is refused where Qt would act at
// the caret.
TEST_F(Asked, OffsetsOutsideTheTextAndRangesOfNothingChangeNoFieldAndOkSavesNothing) {
  Open();
  const auto tryEverything = [](const std::string& name) {
    stage::Do([&] {
      QAccessibleInterface& field = WithText(name);
      QAccessibleTextInterface& text = *field.textInterface();
      QAccessibleEditableTextInterface& edit = *field.editableTextInterface();
      const int end = text.characterCount();
      edit.deleteText(1, 1);
      edit.deleteText(-1, 1);
      edit.deleteText(end, end + 1);
      edit.deleteText(2, 1);
      edit.deleteText(INT_MIN, INT_MAX);
      edit.insertText(-1, "1");
      edit.insertText(end + 1, "1");
      edit.insertText(INT_MAX, "1");
      edit.insertText(1, "");
      edit.replaceText(INT_MIN, 1, "1");
      edit.replaceText(1, INT_MAX, "1");
      text.setSelection(0, INT_MIN, INT_MAX);
      text.addSelection(INT_MAX, INT_MIN);
      text.setCursorPosition(INT_MAX);
      text.scrollToSubstring(INT_MIN, INT_MAX);
      EXPECT_EQ(text.text(INT_MIN, INT_MAX), "");
      EXPECT_EQ(text.text(end, end + 1), "");
      EXPECT_EQ(text.characterRect(INT_MAX), QRect());
      int start = 0;
      int stop = 0;
      EXPECT_EQ(text.textAtOffset(INT_MAX, QAccessible::WordBoundary, &start, &stop), "");
      EXPECT_EQ(text.textBeforeOffset(INT_MIN, QAccessible::CharBoundary, &start, &stop), "");
      EXPECT_EQ(text.textAfterOffset(end + 1, QAccessible::LineBoundary, &start, &stop), "");
    });
  };
  user.Choose(menu::kMoney);
  tryEverything("desired capital:");
  EXPECT_EQ(user.Value("desired capital:"), "16777215");
  user.Press("OK");
  user.Choose(menu::kPlayer);
  tryEverything("Player");
  EXPECT_EQ(user.Value("Player"), "Admiral Reyes");
  user.Press("OK");
  // The dialog offers the largest capital, which OK gives.
  EXPECT_THAT(Held(), DiffersFrom(game, {{365964, {0xFF, 0xFF, 0xFF, 0x00}}}));
}

// The keyboard types neither tabs nor line ends nor escapes into a name, and a reader and the clipboard cannot either.
TEST_F(Asked, ANameTakesFromAReaderAndFromTheClipboardOnlyWhatTypingCould) {
  Open();
  user.Choose(menu::kPlayer);
  stage::Do([] {
    QAccessibleInterface& field = WithText("Player");
    for (const char* untyped : {"\t", "\n", "\r", "\x1b", "x\ty"})
      field.editableTextInterface()->insertText(2, untyped);
    field.setText(QAccessible::Value, "Admiral\nReyes");
  });
  EXPECT_EQ(user.Value("Player"), "Admiral Reyes");
  user.Focus("Player");
  for (const char* pasted : {"\tZeth", "Zeth\n", "Ze\x1bth"}) {
    stage::Do([&] { QGuiApplication::clipboard()->setText(pasted); });
    user.PressKey(Qt::Key_End);
    user.PressKey(Qt::Key_V, Qt::ControlModifier);
  }
  EXPECT_EQ(user.Value("Player"), "Admiral Reyes");
  stage::Do([&] { QGuiApplication::clipboard()->setText(" Zeth"); });
  user.PressKey(Qt::Key_V, Qt::ControlModifier);
  stage::Do([] { WithText("Player").editableTextInterface()->insertText(0, "Old "); });
  user.Press("OK");
  EXPECT_THAT(Held(), DiffersFrom(game, {{697445, Padded("Old Admiral Reyes Zeth", 32)}}));
}

// Whether a row of a list is selected, asked as the accessibility bus asks a list that offers a table, which takes the
// table's cell at the row for granted: where there is none, the program ends.
std::optional<bool> AskedWhetherSelected(QAccessibleInterface& list, int row) {
  QAccessibleTableInterface* table = list.tableInterface();
  if (table == nullptr) return std::nullopt;
  QAccessibleInterface* cell = table->cellAt(row, 0);
  if (cell == nullptr || cell->tableCellInterface() == nullptr) {
    ADD_FAILURE() << "Asked past its rows, " << list.text(QAccessible::Name).toStdString() << " ends the program";
    return std::nullopt;
  }
  return cell->tableCellInterface()->isSelected();
}

// A reader may ask a list of any row, however many it has, and learns nothing of one outside the list.
TEST_F(Asked, ForARowBeforeOrPastTheEndOfAListAReaderIsToldNothing) {
  Open();
  for (const MenuPath& dialog : {MenuPath{"Options", "Language"}, menu::kTree}) {
    SCOPED_TRACE(dialog.back());
    user.Choose(dialog);
    stage::Do([] {
      int lists = 0;
      for (QWidget* widget : stage::Windows().back()->findChildren<QWidget*>()) {
        QAccessibleInterface& list = *QAccessible::queryAccessibleInterface(widget);
        if (list.role() != QAccessible::List) continue;
        SCOPED_TRACE(list.text(QAccessible::Name).toStdString());
        ++lists;
        const int rows = list.childCount();
        for (const int row : {-1, rows, rows + 1, INT_MAX, INT_MIN}) {
          EXPECT_EQ(list.child(row), nullptr);
          EXPECT_NE(AskedWhetherSelected(list, row), true);
        }
      }
      EXPECT_GE(lists, 1);
    });
    user.CloseWindow();
  }
}

// The units of a kind, from the first on by each that follows, and from the end back by each before.
std::pair<QString, QString> UnitByUnit(const QAccessibleTextInterface& text, QAccessible::TextBoundaryType boundary) {
  QString forwards;
  int start = 0;
  int end = 0;
  for (QString unit = text.textAtOffset(0, boundary, &start, &end); end > 0 && forwards.size() <= text.characterCount();
       unit = text.textAfterOffset(start, boundary, &start, &end)) {
    forwards += unit;
  }
  QString backwards;
  for (QString unit = text.textBeforeOffset(text.characterCount(), boundary, &start, &end);
       end > 0 && backwards.size() <= text.characterCount();
       unit = text.textBeforeOffset(start, boundary, &start, &end)) {
    backwards.prepend(unit);
  }
  return {forwards, backwards};
}

// A help page says that it is read-only, and so it is to a reader too, who reads it unit by unit to its end.
TEST_F(Asked, AHelpPageIsReadUnitByUnitToItsEndAndTakesNoTextFromAReader) {
  Open();
  user.Choose({"Help", "General Help"});
  stage::Do([] {
    QAccessibleInterface& page = WithText("General help");
    EXPECT_TRUE(page.state().readOnly);
    const QAccessibleTextInterface& text = *page.textInterface();
    const QString shown = text.text(0, text.characterCount());
    ASSERT_THAT(shown.toStdString(), StartsWith("General help\nThe editor changes saved games"));
    if (QAccessibleEditableTextInterface* edit = page.editableTextInterface()) {
      edit->insertText(0, "Not ");
      edit->deleteText(0, 7);
      edit->replaceText(0, 7, "General");
    }
    page.setText(QAccessible::Value, "Nothing");
    EXPECT_EQ(text.text(0, text.characterCount()).toStdString(), shown.toStdString());
    for (const auto unit : {QAccessible::WordBoundary, QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                            QAccessible::ParagraphBoundary}) {
      SCOPED_TRACE(unit);
      const auto [forwards, backwards] = UnitByUnit(text, unit);
      EXPECT_EQ(forwards.toStdString(), shown.toStdString());
      EXPECT_EQ(backwards.toStdString(), shown.toStdString());
      int start = 0;
      int end = 0;
      EXPECT_EQ(text.textAtOffset(text.characterCount(), unit, &start, &end), "");
      EXPECT_EQ(text.textAfterOffset(INT_MAX, unit, &start, &end), "");
      EXPECT_EQ(text.textBeforeOffset(INT_MIN, unit, &start, &end), "");
    }
    EXPECT_EQ(text.text(INT_MIN, INT_MAX), "");
    EXPECT_EQ(text.characterRect(INT_MAX), QRect());
  });
}

}  // namespace
}  // namespace kv2ed::test
