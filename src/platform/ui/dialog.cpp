#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/ui/convert.h"
#include "platform/ui/events.h"
#include "platform/ui/layout.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr Qt::WindowFlags kCloseButtonOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

std::vector<QPointer<QWidget>> runningDialogs;
std::vector<std::unique_ptr<NvpDialog>> detachedDialogs;

// The radio buttons of one parent, of which at most one is on, are one group to the keys.
using RadioGroup = std::vector<QRadioButton*>;

// The groups of the dialog, each with those of its buttons that can take the focus, in tab order.
std::vector<RadioGroup> RadioGroups(QWidget& dialog) {
  std::vector<RadioGroup> groups;
  for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog; widget = widget->nextInFocusChain()) {
    auto* button = qobject_cast<QRadioButton*>(widget);
    if (button == nullptr || !button->isEnabled() || !button->isVisibleTo(&dialog)) continue;
    const auto group = std::ranges::find(groups, button->parentWidget(),
                                         [](const RadioGroup& members) { return members.front()->parentWidget(); });
    if (group != groups.end()) {
      group->push_back(button);
    } else {
      groups.push_back({button});
    }
  }
  return groups;
}

void SetTabStop(QWidget& widget, bool stop) {
  const int policy = widget.focusPolicy();
  widget.setFocusPolicy(static_cast<Qt::FocusPolicy>(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

// Right and Down step to the next button of a group, Left and Up to the one before.
int GroupStep(int key) {
  if (key == Qt::Key_Right || key == Qt::Key_Down) return 1;
  if (key == Qt::Key_Left || key == Qt::Key_Up) return -1;
  return 0;
}

// Leaves every decision to the dialog's buttons, where QDialog would hide itself.
class DialogWidget : public QDialog {
 public:
  explicit DialogWidget(Window::Peer& peer) : QDialog(MainWidget(), kCloseButtonOnly), peer_(peer) {}

  void reject() override { Press(peer_.cancelButton ? peer_.cancelButton : peer_.okButton); }

 protected:
  // Tab passes a group of radio buttons as one stop: it enters the group at its checked button, or at its first where
  // none is checked, and leaves it from whichever button has the focus. Qt would enter at the button that last had the
  // focus, and at first at the group's first, so that the checked button might never be reached.
  bool focusNextPrevChild(bool next) override {
    for (const RadioGroup& group : RadioGroups(*this)) {
      const bool left = std::ranges::find(group, focusWidget()) == group.end();
      const auto checked = std::ranges::find_if(group, &QAbstractButton::isChecked);
      const QRadioButton* entry = checked != group.end() ? *checked : group.front();
      for (QRadioButton* button : group) SetTabStop(*button, left && button == entry);
    }
    return QDialog::focusNextPrevChild(next);
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    reject();
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) {
      peer_.PostHelpRequest();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      const QList<QPushButton*> buttons = findChildren<QPushButton*>();
      const auto chosen = std::ranges::find_if(buttons, &QPushButton::isDefault);
      Press(chosen != buttons.end() ? *chosen : nullptr);
    } else if (auto* radio = qobject_cast<QRadioButton*>(focusWidget());
               radio != nullptr && GroupStep(event->key()) != 0) {
      StepInGroup(*radio, GroupStep(event->key()));
    } else {
      QDialog::keyPressEvent(event);
    }
  }

 private:
  static void Press(QAbstractButton* button) {
    if (button != nullptr) button->click();
  }

  // The arrow keys move the focus and the check together within a group, and from its last button to its first.
  void StepInGroup(QRadioButton& from, int step) {
    for (const RadioGroup& group : RadioGroups(*this)) {
      const auto at = std::ranges::find(group, &from);
      if (at == group.end()) continue;
      const auto count = std::ssize(group);
      QRadioButton* to = group[((at - group.begin()) + step + count) % count];
      to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      to->click();
      return;
    }
  }

  Window::Peer& peer_;
};

// The main window and the dialogs are the program's own. Help windows are not: they never take the focus back.
bool IsProgramWindow(const QWidget* window) {
  return window == MainWidget() || dynamic_cast<const DialogWidget*>(window) != nullptr;
}

QWidget* NewestRunningDialog(const QWidget* besides = nullptr) {
  const auto newest = std::find_if(
      runningDialogs.rbegin(), runningDialogs.rend(),
      [besides](const QPointer<QWidget>& dialog) { return dialog && dialog != besides && dialog->isVisible(); });
  return newest != runningDialogs.rend() ? newest->data() : nullptr;
}

// Where the focus goes when a dialog ends: back to the window that had it, unless that is not the program's own or has
// gone since; else to the dialog beneath, or the main window.
QWidget* Successor(const Window::Peer& dialog) {
  QWidget* former = dialog.formerlyActive;
  if (former != nullptr && former->isVisible() && IsProgramWindow(former)) return former;
  QWidget* beneath = NewestRunningDialog(dialog.widget);
  return beneath != nullptr ? beneath : MainWidget();
}

// The focus that an ended dialog handed on, until it has arrived.
struct Handover {
  QPointer<QWidget> from;
  QPointer<QWidget> to;
  std::vector<QPointer<QWidget>> bystanders;  // the other windows that were on the screen
};

Handover handover;

// A click into a dialog that is not active makes Qt ask the window manager for the dialog. The answer may come after
// the dialog has handed the focus on, and once the dialog has gone the window manager gives the focus to whichever
// window had it before, often a help window. So the focus is handed on again, until it arrives, goes to a window that
// was not on the screen, or leaves the program.
void FollowHandover() {
  const QWidget* active = QApplication::activeWindow();
  if (!handover.to || (active != nullptr && active == handover.from)) return;
  if (handover.to->isVisible() && std::ranges::find(handover.bystanders, active) != handover.bystanders.end()) {
    handover.to->activateWindow();
  } else {
    handover = {};
  }
}

void HandFocusOn(QWidget& from, QWidget& to) {
  static const QMetaObject::Connection watching =
      QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [] { PostEvent(FollowHandover); });
  handover = {};
  if (QApplication::activeWindow() == &to) return;
  handover = {.from = &from, .to = &to};
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &from && window != &to && window->isVisible()) handover.bystanders.emplace_back(window);
  }
  to.activateWindow();
}

void DisableInputs(const Window::Peer& parent, const QWidget* spared) {
  for (const Window::Peer* child : parent.children) {
    if (child->kind == Window::Peer::Kind::Input && child->widget != spared) child->widget->setEnabled(false);
    DisableInputs(*child, spared);
  }
}

}  // namespace

NvpDialog::NvpDialog(Rect place, int icon, std::string_view title) {
  Peer& peer = GetPeer();
  peer.widget = new DialogWidget(peer);
  peer.widget->setWindowIcon(LoadIcon(icon));
  peer.place = place;
  peer.dialog = this;
  SetTitle(title);
}

void NvpDialog::SetTitle(std::string_view title) { GetPeer().widget->setWindowTitle(PlainTitle(ToQt(title))); }

void NvpDialog::TakeAllInput() { GetPeer().widget->setWindowModality(Qt::ApplicationModal); }

void NvpDialog::DisableAllButCancel() { DisableInputs(GetPeer(), GetPeer().cancelButton); }

void NvpDialog::Show(Control* focus) {
  Peer& peer = GetPeer();
  if (!peer.widget->isVisible()) {
    peer.formerlyActive = QApplication::activeWindow();
    peer.widget->ensurePolished();
    FitDialog(peer);
    PositionDialog(peer);
    QWidget* first = ConnectControls(peer);
    if (focus != nullptr) first = focus->GetPeer().widget;
    if (first != nullptr) first->setFocus(Qt::TabFocusReason);
  }
  BringToFront(*peer.widget);
}

void NvpDialog::Run() {
  Peer& peer = GetPeer();
  std::erase(runningDialogs, nullptr);
  runningDialogs.push_back(peer.widget);
  RunLoop([&] { return peer.widget->isVisible(); });
  End();
}

void NvpDialog::End() {
  const Peer& peer = GetPeer();
  if (!peer.widget->isVisible()) return;
  // The focus is handed on before the dialog goes: once it has gone, the window manager gives it to whichever window
  // had it last, often a help window. It is never taken from another program.
  QWidget* successor = Successor(peer);
  if (QApplication::activeWindow() != nullptr && successor != nullptr) HandFocusOn(*peer.widget, *successor);
  peer.widget->hide();
}

void RaiseRunningDialog() {
  if (QWidget* newest = NewestRunningDialog()) BringToFront(*newest);
}

void ShowDetached(std::unique_ptr<NvpDialog> dialog) { detachedDialogs.emplace_back(std::move(dialog))->Show(); }

void DestroyWindowOf(const Control& control) {
  NvpDialog* dialog = control.GetPeer().dialog;
  dialog->End();
  std::erase_if(detachedDialogs, [dialog](const auto& detached) { return detached.get() == dialog; });
}

}  // namespace kv2ed::ui
