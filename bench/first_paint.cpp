// Preloaded into a Qt program, this prints the peak memory in KiB and exits once the main window has been painted. So
// the editor is measured as it is shipped, and in the same way as the yardstick.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void ReportAndExit() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word == "VmHWM:" && status >> word) std::cout << word << std::endl;
  }
  // A message box means that the program did not get as far as it should.
  std::_Exit(QApplication::activeModalWidget() == nullptr ? EXIT_SUCCESS : EXIT_FAILURE);
}

class PaintWatcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(receiver) != nullptr) {
      QTimer::singleShot(0, ReportAndExit);
    }
    return false;
  }
};

void Watch() { QApplication::instance()->installEventFilter(new PaintWatcher(QApplication::instance())); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
