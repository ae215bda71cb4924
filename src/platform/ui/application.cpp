#include "platform/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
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

// Qt marks the focus only once a key has moved it within a window, and forgets that whenever the window is shown, so
// that a dialog would open with its focus unmarked. Here it is marked however it came. A focused button is marked as a
// focused tab is, since the frame that the style gives it marks the default button too.
class FocusMarks : public QProxyStyle {
 public:
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    if (widget->isWindow()) widget->installEventFilter(this);
  }

  void unpolish(QWidget* widget) override {
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus)) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(*option);
      focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
      drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
  }
};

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
  QApplication::setStyle(new FocusMarks);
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
