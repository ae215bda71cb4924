/*
 * Keeps one queue of actions and one quit flag, which nested loops share. A loop runs the queued
 * actions in order and waits on Qt only once none is left. An action posted through a `Peer` is
 * dropped if by its turn the window has gone or takes no events.
 */
#include "platform/ui/events.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <algorithm>
#include <deque>
#include <utility>

#include "platform/runtime/clock.h"
#include "platform/runtime/error.h"
#include "platform/ui/dialog.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr std::chrono::milliseconds kPauseSlice(20);

std::deque<Action> queue;
bool quitPosted = false;

// An event may have waited while its window was ended, disabled or locked out.
bool TakesEvents(const Window::Peer& peer) {
  const QWidget* modal = QApplication::activeModalWidget();
  const QWidget* window = peer.widget->window();
  return peer.widget->isEnabled() && window->isVisible() && (modal == nullptr || modal == window);
}

void Deliver(const std::weak_ptr<Window::Peer>& target, const Action& action) {
  if (target.expired() || !TakesEvents(*target.lock())) return;
  // The target is checked again, since the action may have destroyed it.
  if (RunGuarded(action) || target.expired()) return;
  // The action was given up, and with it the command whose dialog this is.
  if (NvpDialog* dialog = target.lock()->dialog) dialog->End();
}

void WaitForEvents() {
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // `processEvents` leaves deferred deletions alone, so without this line objects given to
  // `deleteLater` could pile up.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class InputBlocker : public QObject {
 public:
  InputBlocker() { QApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
    const bool input = event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::Close;
    if (input) event->ignore();
    return input;
  }
};

}  // namespace

void RunLoop(const std::function<bool()>& goOn) {
  // The exchange clears the flag as it reads it, so one quit ends one loop and the loops around it
  // go on.
  while (!std::exchange(quitPosted, false) && goOn()) {
    if (queue.empty()) {
      WaitForEvents();
      continue;
    }
    // Taken off before it runs, because the action may itself post, or start a loop that works on
    // this queue.
    const Action action = std::move(queue.front());
    queue.pop_front();
    RunGuarded(action);
  }
}

void PostEvent(Action action) {
  queue.push_back(std::move(action));
  QAbstractEventDispatcher::instance()->wakeUp();
}

void PostQuitEvent() { quitPosted = true; }

void Window::Peer::Post(Action action) {
  if (action) PostEvent([target = weak_from_this(), action = std::move(action)] { Deliver(target, action); });
}

void Pause(std::chrono::milliseconds duration) {
  const InputBlocker blocker;
  QApplication::processEvents();
  // For 50 ms the sleeps are 20, 20 and 10, with Qt's events handled after each.
  for (auto left = duration; left.count() > 0; left -= kPauseSlice) {
    GetClock().Sleep(std::min(left, kPauseSlice));
    QApplication::processEvents();
  }
}

}  // namespace kv2ed::ui
