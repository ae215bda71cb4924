#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <map>
#include <vector>

#include "platform/ui/accessible.h"
#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// The text without the blanks that pad it at its end, as a name in the game.
QString Unpadded(const QString& text) {
  auto end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.left(end);
}

// The fields that a label names together with other labels, as a row and a column name a cell.
std::map<const QObject*, std::vector<QPointer<QWidget>>>& SharedLabels() {
  static std::map<const QObject*, std::vector<QPointer<QWidget>>> labels;
  return labels;
}

// A label of the program's own. It tells readers the fields that it shares with other labels, which Qt's relations
// cannot, and which a reader would otherwise take for a text of its own, and read out as the dialog opens. A name
// reaches it with the blanks that pad it in the game, and a reader hears it without them.
class LabelInterface : public ShownControlInterface {
 public:
  explicit LabelInterface(QLabel* label) : ShownControlInterface(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? SpokenName(*Label()) : QAccessibleWidget::text(kind);
  }

  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    if (!match.testFlag(QAccessible::Labelled)) return relations;
    std::vector<QWidget*> fields;
    if (QWidget* buddy = Label()->buddy()) fields.push_back(buddy);
    if (const auto shared = SharedLabels().find(object()); shared != SharedLabels().end()) {
      for (QWidget* field : shared->second) {
        if (field != nullptr) fields.push_back(field);
      }
    }
    for (QWidget* field : fields)
      relations.append({QAccessible::queryAccessibleInterface(field), QAccessible::Labelled});
    return relations;
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

}  // namespace

QAccessibleInterface* LabelAccount(QLabel& label) { return new LabelInterface(&label); }

QString SpokenName(const QLabel& label) {
  return Unpadded(label.accessibleName().isEmpty() ? label.text() : label.accessibleName());
}

void ShareLabel(QLabel& label, QWidget& field) {
  auto [shared, added] = SharedLabels().try_emplace(&label);
  if (added) QObject::connect(&label, &QObject::destroyed, [&label] { SharedLabels().erase(&label); });
  shared->second.emplace_back(&field);
}

void ReadEntriesUnpadded(QAbstractItemModel& entries) {
  // Nothing that a list shows changes, and a reader would be told of each entry.
  const QSignalBlocker quiet(entries);
  for (int row = 0; row < entries.rowCount(); ++row) {
    const QModelIndex entry = entries.index(row, 0);
    const QString shown = entry.data().toString();
    if (const QString name = Unpadded(shown); name != shown) entries.setData(entry, name, Qt::AccessibleTextRole);
  }
}

}  // namespace kv2ed::ui
