/*
 * Stands in for a screen reader, so that tests can check what one would be told. Reader::Arrive
 * turns accessibility on and has Qt pass its events to Take, which asks the control about itself
 * through Learn and keeps the answer in a list. Reader::Heard hands that list over and empties it.
 * Reader::LookOver needs no event: it walks through a window and learns of each visible control in
 * the same way. Spoken turns either kind of result into one line of text.
 */
#include "support/reader.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessibleValueInterface>
#include <QWidget>
#include <map>
#include <stdexcept>
#include <utility>

#include "support/stage.h"

namespace kv2ed::test {
namespace {

// The one list that Take fills and Reader::Heard empties. It is a static because the handler that
// Qt calls is a plain function with no object to keep it in.
std::vector<Told>& Kept() {
  static std::vector<Told> kept;
  return kept;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

std::vector<std::string> NamesRelated(QAccessibleInterface& control, QAccessible::Relation relation) {
  std::vector<std::string> names;
  for (const auto& [other, found] : control.relations(relation)) names.push_back(Utf8(other->text(QAccessible::Name)));
  return names;
}

// What a reader learns of a control when it is told of an event of this kind.
Told Learn(QAccessibleInterface& control, QAccessible::Event event) {
  Told told{.event = event, .role = control.role()};
  told.name = Utf8(control.text(QAccessible::Name));
  told.description = Utf8(control.text(QAccessible::Description));
  told.value = Utf8(control.text(QAccessible::Value));
  if (QAccessibleTextInterface* text = control.textInterface()) {
    told.text = Utf8(text->text(0, text->characterCount()));
    // A control without a text interface, or with nothing selected, leaves these fields as they
    // were. Of several selections only the first is read.
    if (text->selectionCount() > 0) {
      int start = 0;
      int end = 0;
      text->selection(0, &start, &end);
      told.selected = Utf8(text->text(start, end));
    }
  }
  told.state = control.state();
  if (QAccessibleInterface* parent = control.parent()) {
    told.parentRole = parent->role();
    // Counted from 1, as it is read out. A control that its parent doesn't list has the index -1
    // and so gets 0, which Spoken leaves out.
    told.place = parent->indexOfChild(&control) + 1;
    told.siblings = parent->childCount();
    QAccessibleInterface* list = parent->parent();
    // For a control inside a list item, the place of that item in its list is learned too, one
    // level further up. Children of other roles, such as a scroll bar, don't count among the
    // entries.
    if (parent->role() == QAccessible::ListItem && list != nullptr) {
      told.entry = list->indexOfChild(parent) + 1;
      for (int i = 0; i < list->childCount(); ++i) {
        const QAccessibleInterface* child = list->child(i);
        if (child != nullptr && child->role() == QAccessible::ListItem) ++told.entries;
      }
    }
  }
  told.labels = NamesRelated(control, QAccessible::Label);
  told.labelled = NamesRelated(control, QAccessible::Labelled);
  return told;
}

void LookOverBelow(QAccessibleInterface& node, std::vector<Told>& found) {
  // Leaves out the whole branch, not just this node. Otherwise a control comes before its
  // children, in their order.
  if (node.state().invisible) return;
  found.push_back(Learn(node, QAccessible::InvalidEvent));
  for (int i = 0; i < node.childCount(); ++i) {
    if (QAccessibleInterface* child = node.child(i)) LookOverBelow(*child, found);
  }
}

// A reader asks at once of the control that it is told of; what it learns then is what it says.
void Take(QAccessibleEvent* event) {
  QAccessibleInterface* control = event->accessibleInterface();
  // An event may concern an object that has no interface, or one that is no longer valid; there is
  // nothing to ask then.
  if (control == nullptr || !control->isValid()) return;
  Told told = Learn(*control, event->type());
  // The type tells which class the event has, as Qt sends changes of text, value and state in
  // classes of their own. A cast under the wrong type would read fields that aren't there.
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* change = static_cast<const QAccessibleTextInsertEvent*>(event);
      told.inserted = Utf8(change->textInserted());
      told.position = change->changePosition();
      break;
    }
    case QAccessible::TextRemoved: {
      const auto* change = static_cast<const QAccessibleTextRemoveEvent*>(event);
      told.removed = Utf8(change->textRemoved());
      told.position = change->changePosition();
      break;
    }
    case QAccessible::TextUpdated: {
      const auto* change = static_cast<const QAccessibleTextUpdateEvent*>(event);
      told.removed = Utf8(change->textRemoved());
      told.inserted = Utf8(change->textInserted());
      told.position = change->changePosition();
      break;
    }
    case QAccessible::ValueChanged:
      told.newValue = Utf8(static_cast<const QAccessibleValueChangeEvent*>(event)->value().toString());
      break;
    case QAccessible::StateChanged:
      told.changed = static_cast<const QAccessibleStateChangeEvent*>(event)->changedStates();
      break;
    default: break;
  }
  Kept().push_back(std::move(told));
}

std::string EventName(QAccessible::Event event) {
  static const std::map<QAccessible::Event, std::string> names{
      {QAccessible::InvalidEvent, "found"},
      {QAccessible::Focus, "focus"},
      {QAccessible::NameChanged, "name"},
      {QAccessible::DescriptionChanged, "description"},
      {QAccessible::ValueChanged, "value"},
      {QAccessible::StateChanged, "state"},
      {QAccessible::TextInserted, "inserted"},
      {QAccessible::TextRemoved, "removed"},
      {QAccessible::TextUpdated, "updated"},
      {QAccessible::TextCaretMoved, "caret"},
      {QAccessible::TextSelectionChanged, "text selection"},
      {QAccessible::ObjectShow, "shown"},
      {QAccessible::ObjectHide, "hidden"},
      {QAccessible::ObjectCreated, "created"},
      {QAccessible::ObjectDestroyed, "destroyed"},
      {QAccessible::ObjectReorder, "reordered"},
      {QAccessible::DialogStart, "dialog"},
      {QAccessible::Selection, "selection"},
      {QAccessible::SelectionAdd, "selection added"},
      {QAccessible::SelectionRemove, "selection removed"},
      {QAccessible::ActiveDescendantChanged, "active descendant"},
      {QAccessible::TableModelChanged, "table"},
      {QAccessible::Alert, "alert"},
  };
  const auto name = names.find(event);
  // An event without a name here still shows up, by its number.
  return name != names.end() ? name->second : "event " + std::to_string(event);
}

}  // namespace

// Client and Grouping both become "panel", so the text alone doesn't tell them apart. A role
// without a name shows its number.
std::string RoleName(QAccessible::Role role) {
  static const std::map<QAccessible::Role, std::string> names{
      {QAccessible::CheckBox, "check box"},
      {QAccessible::SpinBox, "spin button"},
      {QAccessible::ComboBox, "combo box"},
      {QAccessible::List, "list"},
      {QAccessible::ListItem, "list item"},
      {QAccessible::PageTab, "page tab"},
      {QAccessible::PageTabList, "page tab list"},
      {QAccessible::EditableText, "text"},
      {QAccessible::StaticText, "label"},
      {QAccessible::Dialog, "dialog"},
      {QAccessible::Window, "frame"},
      {QAccessible::Button, "push button"},
      {QAccessible::RadioButton, "radio button"},
      {QAccessible::Link, "link"},
      {QAccessible::MenuItem, "menu item"},
      {QAccessible::PopupMenu, "menu"},
      {QAccessible::Client, "panel"},
      {QAccessible::Grouping, "panel"},
      {QAccessible::Document, "document"},
      {QAccessible::AlertMessage, "alert"},
      {QAccessible::ScrollBar, "scroll bar"},
      {QAccessible::Table, "table"},
      {QAccessible::Cell, "table cell"},
      {QAccessible::MenuBar, "menu bar"},
  };
  const auto name = names.find(role);
  return name != names.end() ? name->second : "role " + std::to_string(role);
}

// Adds only what there is to tell, for example: focus: check box "Alive" checked (2 of 5).
// Description, value and labels are not part of the line, so a test has to look at those fields
// themselves.
std::string Spoken(const Told& told) {
  std::string spoken = EventName(told.event) + ": " + RoleName(told.role) + " \"" + told.name + '"';
  if (told.state.checkable) spoken += told.state.checked ? " checked" : " not checked";
  if (told.state.readOnly) spoken += " read only";
  if (!told.text.empty()) spoken += " \"" + told.text + '"';
  if (!told.selected.empty()) spoken += " selected \"" + told.selected + '"';
  if (!told.removed.empty()) spoken += " -\"" + told.removed + '"';
  if (!told.inserted.empty()) spoken += " +\"" + told.inserted + '"';
  // 0 is a real position, the start of the text, so only a negative number means none.
  if (told.position >= 0) spoken += " at " + std::to_string(told.position);
  if (!told.newValue.empty()) spoken += " = " + told.newValue;
  if (told.place > 0) spoken += " (" + std::to_string(told.place) + " of " + std::to_string(told.siblings) + ')';
  if (told.entry > 0) spoken += " (entry " + std::to_string(told.entry) + " of " + std::to_string(told.entries) + ')';
  return spoken;
}

// GoogleTest finds this by its name and prints a Told with it when an expectation fails.
void PrintTo(const Told& told, std::ostream* out) { *out << Spoken(told); }

void Reader::Arrive() {
  QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (accessibility == nullptr) throw std::logic_error("The platform has no accessibility to turn on");
  // Installed before accessibility is turned on, so that no event goes past it. Qt sends no events
  // while accessibility is off, and with a handler in place it calls that instead of the platform.
  QAccessible::installUpdateHandler(Take);
  accessibility->setActive(true);
}

// Each call gives only what came since the last one; calling it before an action drops what was
// heard until then.
std::vector<Told> Reader::Heard() { return std::exchange(Kept(), {}); }

// Starts at the last of the stage's windows, so one has to be there. What it finds doesn't go into
// the list for Heard.
std::vector<Told> Reader::LookOver() {
  std::vector<Told> found;
  LookOverBelow(*QAccessible::queryAccessibleInterface(stage::Windows().back()), found);
  return found;
}

}  // namespace kv2ed::test
