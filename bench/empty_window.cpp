// The yardstick: an empty Qt main window as large as the editor's.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QMainWindow window;
  window.resize(window.screen()->availableSize() * 0.6);
  window.show();
  return QApplication::exec();
}
