#include "platform/ui/layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/ui/accessible.h"
#include "platform/ui/dialog.h"

namespace kv2ed::ui {
namespace {

using Peer = Window::Peer;
using Kind = Peer::Kind;

// The real frame is the window manager's, and unknown until the window is on the screen.
constexpr QSize kFrame(8, 30);

constexpr int kLabelGap = 4;

// Controls whose top edges are this close stand in one row.
constexpr int kRowTolerance = 12;

bool InOneRow(Rect a, Rect b) { return a.y < b.Top() && b.y < a.Top(); }
bool InOneColumn(Rect a, Rect b) { return a.x < b.Right() && b.x < a.Right(); }

int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

double NeededScale(const Peer& peer) {
  double scale = 1;
  if (peer.neededSize) {
    const QSizeF needed = peer.neededSize();
    scale = std::max({scale, needed.width() / peer.place.width, needed.height() / peer.place.height});
  }
  for (const Peer* child : peer.children) scale = std::max(scale, NeededScale(*child));
  return scale;
}

Rect WidenedToNeighbour(const Peer& label) {
  std::optional<int> neighbour;
  for (const Peer* other : label.parent->children) {
    if (other->place.x < label.place.Right() || !InOneRow(label.place, other->place)) continue;
    neighbour = std::min(neighbour.value_or(other->place.x), other->place.x);
  }
  Rect place = label.place;
  if (neighbour) place.width = std::max(place.width, *neighbour - kLabelGap - place.x);
  return place;
}

void PlaceChildren(const Peer& parent, int parentHeight, double scale) {
  for (const Peer* child : parent.children) {
    if (child->kind == Kind::Page) {
      // Qt places the pages itself, but only once they are shown.
      const auto* notebook = parent.As<QTabWidget>();
      const int border = notebook->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
      notebook->tabBar()->setFixedWidth(notebook->width());
      PlaceChildren(*child, parentHeight - notebook->tabBar()->sizeHint().height() - 2 * border, scale);
      continue;
    }
    const Rect place = child->kind == Kind::NameLabel ? WidenedToNeighbour(*child) : child->place;
    child->widget->setGeometry(Flip(place, parentHeight, scale));
    PlaceChildren(*child, child->widget->height(), scale);
  }
}

std::vector<Peer*> InReadingOrder(std::vector<Peer*> peers) {
  std::ranges::stable_sort(peers, std::greater(), [](const Peer* peer) { return peer->place.Top(); });
  for (auto row = peers.begin(); row != peers.end();) {
    const int lowest = (*row)->place.Top() - kRowTolerance;
    const auto next = std::find_if(row, peers.end(), [&](const Peer* peer) { return peer->place.Top() < lowest; });
    std::stable_sort(row, next, [](const Peer* a, const Peer* b) { return a->place.x < b->place.x; });
    row = next;
  }
  return peers;
}

// The labels nearest to a control: on its left in its row, and above it in its column.
struct Labels {
  const Peer* left = nullptr;
  const Peer* above = nullptr;
};

Labels LabelsOf(const Peer& control) {
  Labels labels;
  for (const Peer* label : control.parent->children) {
    if (label->kind != Kind::Label && label->kind != Kind::NameLabel) continue;
    const Rect place = label->place;
    if (InOneRow(place, control.place) && place.x < control.place.x) {
      if (labels.left == nullptr || place.x > labels.left->place.x) labels.left = label;
    } else if (InOneColumn(place, control.place) && place.y >= control.place.Top()) {
      if (labels.above == nullptr || place.y < labels.above->place.y) labels.above = label;
    }
  }
  return labels;
}

QString Spoken(const Peer& label) { return SpokenName(*label.As<QLabel>()); }

// The caption of a button as a reader says it; empty for other controls.
QString CaptionOf(const QWidget& control) {
  const auto* button = qobject_cast<const QAbstractButton*>(&control);
  return button != nullptr ? QString(button->text()).replace("&&", "&") : QString();
}

// A control that takes input, and what a screen reader announces it by. A button with a caption is announced by it,
// and needs no labels.
struct Field {
  Peer* peer;
  Labels labels;
  QString name;
};

// The controls that Tab may reach, in reading order: those that take input, the notebooks, and the labels, of which
// those that show a value are reached too.
void CollectControls(const Peer& parent, std::vector<Peer*>& controls) {
  for (Peer* child : InReadingOrder(parent.children)) {
    if (child->kind == Kind::Input || child->kind == Kind::Notebook || child->kind == Kind::Label) {
      controls.push_back(child);
    }
    CollectControls(*child, controls);
  }
}

std::vector<Field> FieldsAmong(const std::vector<Peer*>& controls) {
  std::vector<Field> fields;
  for (Peer* control : controls) {
    if (control->kind != Kind::Input) continue;
    const QString caption = CaptionOf(*control->widget);
    fields.push_back({control, caption.isEmpty() ? LabelsOf(*control) : Labels{}, caption});
  }
  return fields;
}

// A control without a caption is announced by its label: on its left, else above it, else by the caption of the group
// or page that it lies in. A label that names one control is its buddy, from which readers learn what it labels. The
// controls that share the label on their left are told apart by the labels above them, as the cells of a table by
// their columns, or else by the parts of the label between slashes, one for each of them.
void NameFields(std::vector<Field>& fields, std::set<const Peer*>& naming) {
  std::map<const Peer*, std::vector<const Field*>> labelled;
  for (const Field& field : fields) {
    if (const Peer* label = field.labels.left != nullptr ? field.labels.left : field.labels.above) {
      labelled[label].push_back(&field);
    }
  }
  for (Field& field : fields) {
    if (!field.name.isEmpty()) continue;
    const auto [left, above] = field.labels;
    const Peer* label = left != nullptr ? left : above;
    naming.insert(label);
    if (label == nullptr) {
      field.name = field.peer->parent->widget->accessibleName();
    } else if (const std::vector<const Field*>& sharing = labelled[label]; sharing.size() == 1) {
      field.name = Spoken(*label);
      label->As<QLabel>()->setBuddy(field.peer->widget);
    } else if (label == left && above != nullptr) {
      field.name = Spoken(*left) + ", " + Spoken(*above);
      naming.insert(above);
      ShareLabel(*left->As<QLabel>(), *field.peer->widget);
      ShareLabel(*above->As<QLabel>(), *field.peer->widget);
    } else {
      ShareLabel(*label->As<QLabel>(), *field.peer->widget);
      const QStringList parts = Spoken(*label).split('/');
      const auto place = std::ranges::find(sharing, &field) - sharing.begin();
      field.name = std::ssize(parts) == std::ssize(sharing) ? parts[place].trimmed() : Spoken(*label);
    }
  }
}

// Controls that would still be announced alike are numbered in reading order, as a person tells them apart by place.
void NumberAlikeFields(std::vector<Field>& fields) {
  std::map<QString, int> uses;
  for (const Field& field : fields) ++uses[field.name];
  std::map<QString, int> numbered;
  for (Field& field : fields) {
    if (!field.name.isEmpty() && uses[field.name] > 1) field.name += ' ' + QString::number(++numbered[field.name]);
  }
}

// A drop-down list gives its name to the list that it drops.
void Announce(const Field& field) {
  QWidget* widget = field.peer->widget;
  // Qt tells readers of every name set, though it be the one that the control has.
  if (const QString name = field.name != CaptionOf(*widget) ? field.name : QString();
      name != widget->accessibleName()) {
    widget->setAccessibleName(name);
  }
  if (auto* box = qobject_cast<QComboBox*>(widget)) box->view()->setAccessibleName(field.name);
}

// The label on a field's right, in its row and before any other control, where it labels no field: the word that
// explains the field's value, as "Research" the 2 beside it, and that the program changes with the value.
Peer* WordOf(const Peer& field, const std::set<const Peer*>& labels) {
  Peer* word = nullptr;
  int nearest = 0;
  for (Peer* other : field.parent->children) {
    if (other == &field || other->place.x < field.place.Right() || !InOneRow(other->place, field.place)) continue;
    if (word == nullptr || other->place.x < nearest) {
      word = other;
      nearest = other->place.x;
    }
  }
  return word != nullptr && word->kind == Kind::Label && !labels.contains(word) ? word : nullptr;
}

// Readers hear the word with the field's value, when they reach the field and whenever the program sets it: a spin
// button ends its text with it, and any other field tells it as its description.
void DescribeByWords(const std::vector<Field>& fields) {
  std::set<const Peer*> labels;
  for (const Field& field : fields) labels.insert({field.labels.left, field.labels.above});
  for (const Field& field : fields) {
    if (Peer* word = WordOf(*field.peer, labels)) {
      word->explained = field.peer->widget;
      field.peer->widget->setAccessibleDescription(Spoken(*word));
      ShareLabel(*word->As<QLabel>(), *field.peer->widget);
    }
  }
}

// The control nearest on a control's left, in its row.
const Peer* LeftNeighbour(const Peer& control) {
  const Peer* nearest = nullptr;
  for (const Peer* other : control.parent->children) {
    if (other == &control || other->place.Right() > control.place.x || !InOneRow(other->place, control.place)) continue;
    if (nearest == nullptr || other->place.Right() > nearest->place.Right()) nearest = other;
  }
  return nearest;
}

// A label that names nothing and explains nothing, as "actual capital:", and the label on its right, in its row, shows
// a value, as the capital itself. Readers would never hear of it by Tab, so Tab reaches it as a field that only shows:
// named by that label, with the word on its right that explains the value, as "16" and "%".
std::set<const Peer*> ShowValues(const std::vector<Peer*>& controls, const std::set<const Peer*>& naming) {
  std::set<const Peer*> values;
  const auto loose = [&](const Peer* label) {
    return label != nullptr && label->kind == Kind::Label && !naming.contains(label) && !label->explained &&
           !values.contains(label);
  };
  for (Peer* value : controls) {
    const Peer* caption = LeftNeighbour(*value);
    if (!loose(value) || !loose(caption)) continue;
    values.insert(value);
    GiveAccount(*value->widget, Account::ShownValue);
    caption->As<QLabel>()->setBuddy(value->widget);
    value->widget->setAccessibleName(Spoken(*caption));
    value->widget->setFocusPolicy(Qt::TabFocus);
    if (Peer* word = WordOf(*value, naming)) {
      word->explained = value->widget;
      value->widget->setAccessibleDescription(Spoken(*word));
      ShareLabel(*word->As<QLabel>(), *value->widget);
    }
  }
  return values;
}

// What is left of the labels that lie in the dialog itself, that name nothing, explain nothing and show no value, is a
// text of the dialog's own, as the heading "Colony Ships" that says what the dialog changes. Readers hear it as the
// dialog's description as it opens; of a dialog's own texts they would read out only those of three words or more. A
// label in a group or on a page is heard with it, and one that says the title again not at all.
void DescribeDialog(const Peer& dialog, const std::vector<Peer*>& controls, const std::set<const Peer*>& naming,
                    const std::set<const Peer*>& values) {
  QStringList texts;
  for (const Peer* label : controls) {
    if (label->kind != Kind::Label || label->parent != &dialog || naming.contains(label) || label->explained ||
        values.contains(label)) {
      continue;
    }
    // A heading that repeats the title would be heard twice.
    const QString text = Spoken(*label);
    if (label->As<QLabel>()->buddy() != nullptr || text.isEmpty() || text == dialog.widget->windowTitle()) continue;
    texts.push_back(text);
  }
  if (!texts.isEmpty()) dialog.widget->setAccessibleDescription(texts.join('\n'));
}

}  // namespace

QRect Flip(Rect place, int parentHeight, double scale) {
  const auto length = [&](int units) { return static_cast<int>(std::ceil(units * scale)); };
  return {Scaled(place.x, scale), parentHeight - Scaled(place.Top(), scale), length(place.width), length(place.height)};
}

QSize InsideFrame(QSize outer) { return outer - kFrame; }

QSize OutsideFrame(QSize inner) { return inner + kFrame; }

bool FitDialog(Peer& dialog) {
  const double scale = NeededScale(dialog);
  if (scale <= dialog.scale) return false;
  dialog.scale = scale;
  dialog.widget->setFixedSize(InsideFrame({dialog.place.width, dialog.place.height}) * scale);
  PlaceChildren(dialog, dialog.widget->height(), scale);
  return true;
}

void PositionDialog(const Peer& dialog) {
  const QWidget* main = MainWidget();
  const QRect screen = (main != nullptr ? main->screen() : QApplication::primaryScreen())->availableGeometry();
  const QRect desktop = main != nullptr ? main->frameGeometry() : screen;
  const QSize outer = dialog.widget->size() + kFrame;
  const QRect place = Flip(dialog.place, desktop.height(), dialog.scale).translated(desktop.topLeft());
  dialog.widget->move(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - outer.width())),
                      std::max(screen.top(), std::min(place.bottom(), screen.bottom()) + 1 - outer.height()));
}

QWidget* ConnectControls(const Peer& dialog) {
  std::vector<Peer*> controls;
  CollectControls(dialog, controls);
  std::vector<Field> fields = FieldsAmong(controls);
  std::set<const Peer*> naming;
  NameFields(fields, naming);
  NumberAlikeFields(fields);
  for (const Field& field : fields) Announce(field);
  DescribeByWords(fields);
  const std::set<const Peer*> values = ShowValues(controls, naming);
  DescribeDialog(dialog, controls, naming, values);
  std::vector<QWidget*> stops;
  QWidget* first = nullptr;
  for (const Peer* control : controls) {
    QWidget* stop = nullptr;
    if (control->kind == Kind::Notebook) stop = control->As<QTabWidget>()->tabBar();
    if (control->kind == Kind::Input || values.contains(control)) stop = control->widget;
    if (stop == nullptr) continue;
    stops.push_back(stop);
    // The dialog opens at the first control that takes input.
    if (first == nullptr && !values.contains(control) && stop->isEnabled()) first = stop;
  }
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
  return first;
}

void Peer::ContentChanged() const {
  Peer& top = dialog->GetPeer();
  if (top.widget->isVisible() && FitDialog(top)) PositionDialog(top);
}

}  // namespace kv2ed::ui
