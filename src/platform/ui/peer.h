// Private to the window layer: the Qt side of a window.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/window.h"

namespace kv2ed::ui {

class NvpDialog;

struct Window::Peer : std::enable_shared_from_this<Peer> {
  enum class Kind { Input, Label, NameLabel, Frame, Notebook, Page };

  // Makes the control's widget inside its parent's.
  template <class Widget>
  Widget* Create(Kind as = Kind::Input) {
    auto* created = new Widget(parent->widget);
    widget = created;
    kind = as;
    return created;
  }

  template <class Widget>
  Widget* As() const {
    return static_cast<Widget*>(widget.data());
  }

  // Queues an action of this window; an empty one is dropped.
  void Post(Action action);

  // Queues the help of the focused control within this window.
  void PostHelpRequest();

  // Lets the dialog grow if what this control now shows needs more room.
  void ContentChanged() const;

  QPointer<QWidget> widget;
  Kind kind = Kind::Input;
  Rect place;
  std::function<QSize()> neededSize;  // in pixels; empty for a control that fits anywhere
  std::optional<HelpLabel> helpLink;
  // Of a label: the field whose value it explains in a word, if any.
  QPointer<QWidget> explained;

  NvpDialog* dialog = nullptr;
  Peer* parent = nullptr;
  std::vector<Peer*> children;

  // Of a dialog.
  double scale = 0;
  QPointer<QAbstractButton> okButton;
  QPointer<QAbstractButton> cancelButton;
  QPointer<QWidget> formerlyActive;
};

// Null before there is a main window.
QWidget* MainWidget();

// What F1 shows in the main window; nothing before there is one.
std::optional<HelpLabel> MainWindowHelp();

// The first line of the screen below the main window's menu bar; the lowest possible before there is a main window.
int BelowMenuBar();

void BringToFront(QWidget& window);

}  // namespace kv2ed::ui
