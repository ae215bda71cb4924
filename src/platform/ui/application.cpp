#include "platform/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <array>
#include <string>

#include "platform/runtime/process.h"
#include "platform/ui/convert.h"

namespace kv2ed::ui {
namespace {

// Without a display Qt prints a page about its plugins and aborts.
void FailPlainly(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/) {
  if (type == QtFatalMsg) FailToStart("cannot open a display");
}

}  // namespace

// Qt is not shown the command line, whose "-D..." parameters are ours.
struct Application::Toolkit {
  std::string name = "kv2ed";
  int argc = 1;
  std::array<char*, 2> argv{name.data(), nullptr};
  QApplication application{argc, argv.data()};
  QTranslator translator;
};

Application::Application() {
  const QtMessageHandler usual = qInstallMessageHandler(FailPlainly);
  toolkit_ = std::make_unique<Toolkit>();
  qInstallMessageHandler(usual);
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

void Application::SetLanguage(std::string_view language) {
  // Qt's own dates, sizes and file types follow the default locale, which would otherwise be the system's.
  QLocale::setDefault(QLocale(ToQt(language)));
  if (toolkit_->translator.load("qtbase_" + ToQt(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&toolkit_->translator);
  }
}

Size DesktopSize() {
  const QSize size = QApplication::primaryScreen()->availableSize();
  return {size.width(), size.height()};
}

}  // namespace kv2ed::ui
