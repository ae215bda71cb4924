/*
 * Passes a turn back and forth between the program's thread and the script's. The script puts a
 * job into the shared slot through HandOver and sleeps; the main thread takes it through AwaitJob,
 * either in RunScript's loop or, while the program runs, in Watcher when Qt's event loop is about
 * to block. RunScript must be at work on the main thread before StartProgram or Do can return.
 */
#include "support/stage.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "shell/startup.h"

namespace kv2ed::test::stage {
namespace {

using Job = std::function<void()>;

// Showing a window takes Qt a few rounds through its queue.
constexpr int kRoundsToRest = 3;

std::mutex mutex;
std::condition_variable turnChanged;
bool scriptsTurn = false;
Job nextJob;

// Both threads use these without taking the lock: the turns keep them apart, and the mutex taken
// at each handover makes one side's writes visible to the other.
bool running = false;
std::optional<int> exitCode;
std::vector<QPointer<QWidget>> shownWindows;

// On the main thread: gives the script its turn, and returns what it asks for. Empty when it has finished.
Job AwaitJob() {
  std::unique_lock lock(mutex);
  scriptsTurn = true;
  turnChanged.notify_all();
  turnChanged.wait(lock, [] { return !scriptsTurn; });
  return std::exchange(nextJob, {});
}

// On the script's thread.
void HandOver(Job job) {
  const bool last = !job;
  std::unique_lock lock(mutex);
  turnChanged.wait(lock, [] { return scriptsTurn; });
  nextJob = std::move(job);
  scriptsTurn = false;
  turnChanged.notify_all();
  // After the empty job the main thread leaves RunScript's loop and gives no further turn, so
  // waiting here would block the join.
  if (!last) turnChanged.wait(lock, [] { return scriptsTurn; });
}

class Watcher : public QObject {
 public:
  Watcher() : QObject(QApplication::instance()) {
    parent()->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &Watcher::OnIdle);
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (qobject_cast<QDialog*>(receiver) != nullptr || qobject_cast<QMainWindow*>(receiver) != nullptr) {
      Raise(*static_cast<QWidget*>(receiver));
    }
    return false;
  }

 private:
  void OnIdle() {
    // While a window is not yet on screen, the program waits for the window system, not for the user; the window system
    // wakes it.
    if (!std::ranges::all_of(Windows(), [](const QWidget* window) { return window->windowHandle()->isExposed(); })) {
      rounds_ = 0;
      return;
    }
    if (++rounds_ == kRoundsToRest) {
      AwaitJob()();
      rounds_ = 0;
    }
    // Keeps the loop from blocking, so that the count can go on to three and, after a job, the
    // events it caused are handled.
    QAbstractEventDispatcher::instance()->wakeUp();
  }

  int rounds_ = 0;
};

}  // namespace

int RunScript(const std::function<int()>& script) {
  int result = 0;
  std::thread thread([&] {
    // Returns once the main thread waits again, so the script's first lines do not run beside it.
    HandOver([] {});
    result = script();
    HandOver({});
  });
  while (const Job job = AwaitJob()) job();
  thread.join();
  return result;
}

void StartProgram(const std::vector<std::string>& parameters) {
  if (running || exitCode) throw std::logic_error("The program can be started only once per process");
  HandOver([parameters] {
    qAddPreRoutine([] { new Watcher; });
    running = true;
    exitCode = RunProgram(parameters);
    running = false;
  });
}

bool IsRunning() { return running; }

std::optional<int> ExitCode() { return exitCode; }

void Do(const std::function<void()>& act) {
  if (!running) throw std::logic_error("The program is not running");
  std::exception_ptr failure;
  HandOver([&] {
    try {
      act();
    } catch (...) {
      // Kept from unwinding through Qt's event loop, and thrown again on the script's thread.
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

void Raise(QWidget& window) {
  // With main, B and C on the list, raising B leaves main, C, B; entries of destroyed windows go
  // at the same time.
  std::erase_if(shownWindows, [&window](const QPointer<QWidget>& known) { return !known || known == &window; });
  shownWindows.emplace_back(&window);
}

std::vector<QWidget*> Windows() {
  std::vector<QWidget*> visible;
  for (const QPointer<QWidget>& window : shownWindows) {
    if (window && window->isVisible()) visible.push_back(window);
  }
  return visible;
}

}  // namespace kv2ed::test::stage
