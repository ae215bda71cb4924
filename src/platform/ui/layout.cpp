#include "platform/ui/layout.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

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

// The nearest label on the left, else the nearest above, else the name of what the control lies on.
QString LabelOf(const Peer& control) {
  const Peer* left = nullptr;
  const Peer* above = nullptr;
  for (const Peer* label : control.parent->children) {
    if (label->kind != Kind::Label && label->kind != Kind::NameLabel) continue;
    const Rect place = label->place;
    if (InOneRow(place, control.place) && place.x < control.place.x) {
      if (left == nullptr || place.x > left->place.x) left = label;
    } else if (InOneColumn(place, control.place) && place.y >= control.place.Top()) {
      if (above == nullptr || place.y < above->place.y) above = label;
    }
  }
  const Peer* label = left != nullptr ? left : above;
  return label != nullptr ? label->As<QLabel>()->text() : control.parent->widget->accessibleName();
}

void CollectInputs(const Peer& parent, std::vector<QWidget*>& inputs) {
  for (const Peer* child : InReadingOrder(parent.children)) {
    if (child->kind == Kind::Notebook) inputs.push_back(child->As<QTabWidget>()->tabBar());
    if (child->kind == Kind::Input) {
      inputs.push_back(child->widget);
      const auto* button = qobject_cast<const QAbstractButton*>(child->widget);
      if (button == nullptr || button->text().isEmpty()) child->widget->setAccessibleName(LabelOf(*child));
    }
    CollectInputs(*child, inputs);
  }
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
  std::vector<QWidget*> inputs;
  CollectInputs(dialog, inputs);
  for (std::size_t i = 1; i < inputs.size(); ++i) QWidget::setTabOrder(inputs[i - 1], inputs[i]);
  const auto first = std::ranges::find_if(inputs, &QWidget::isEnabled);
  return first != inputs.end() ? *first : nullptr;
}

void Peer::ContentChanged() const {
  Peer& top = dialog->GetPeer();
  if (top.widget->isVisible() && FitDialog(top)) PositionDialog(top);
}

}  // namespace kv2ed::ui
