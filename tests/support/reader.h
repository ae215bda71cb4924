// A screen reader beside the program. Qt's offscreen platform keeps accessibility off, so nothing that tells a
// reader of a change would run; `Reader` turns it on as a reader's arrival does and keeps what the program tells,
// each event together with what a reader asks of its control on hearing it.
#pragma once

#include <QAccessible>

#include <ostream>
#include <string>
#include <vector>

namespace kv2ed::test {

// One event, as a reader takes it in.
struct Told {
  QAccessible::Event event = QAccessible::InvalidEvent;
  QAccessible::Role role = QAccessible::NoRole;
  // Of the control when it was told.
  std::string name;
  std::string description;
  std::string value;
  // All of its text, where it has a text to read, and the part of it that is selected.
  std::string text;
  std::string selected;
  QAccessible::State state;
  // Its parent's role, its place among the parent's children, from 1, and how many they are.
  QAccessible::Role parentRole = QAccessible::NoRole;
  int place = 0;
  int siblings = 0;
  // Where its parent is an entry of a list: that entry's place in the list, from 1, and how many of the list's
  // children are entries, which is what readers count when they tell how long a list is.
  int entry = 0;
  int entries = 0;
  // The names of the labels that name it, and of the controls that it names, where it is a label.
  std::vector<std::string> labels;
  std::vector<std::string> labelled;
  // Of a change of text: what went, what came, and where.
  std::string removed;
  std::string inserted;
  int position = -1;
  // Of a change of value, and of a change of states: which.
  std::string newValue;
  QAccessible::State changed;

  bool Checked() const { return state.checked; }
  bool Selected() const { return state.selected; }
  bool ReadOnly() const { return state.readOnly; }
  bool Editable() const { return state.editable; }
};

// As a reader would say it, for messages: "focus: spin button "desired capital:" 16777215".
std::string Spoken(const Told& told);
void PrintTo(const Told& told, std::ostream* out);

// How readers name a role: "check box", "spin button".
std::string RoleName(QAccessible::Role role);

// Within `stage::Do`, once the program runs. Turns accessibility on for the rest of the test.
class Reader {
 public:
  static void Arrive();

  // What was told since the last call, oldest first; within `stage::Do`.
  static std::vector<Told> Heard();

  // Every object that a reader finds in the window in front, as it looks them over when the window opens; within
  // `stage::Do`. Of each, what it would learn if it were told of it.
  static std::vector<Told> LookOver();
};

}  // namespace kv2ed::test
