#include "platform/ui/application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "platform/runtime/process.h"
#include "platform/ui/convert.h"

namespace kv2ed::ui {
namespace {

// Without a display Qt prints a page about its plugins and aborts.
void FailPlainly(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/) {
  if (type == QtFatalMsg) FailToStart("cannot open a display");
}

// How wide the ring round the focused control is, and how far its colour stands out at least from what lies beneath.
constexpr int kRingWidth = 2;
constexpr double kRingContrast = 3;

// The relative luminance of sRGB colours, and their contrast ratio, as accessibility guidelines measure them.
double Luminance(const QColor& color) {
  const auto linear = [](float channel) {
    return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const auto [darker, lighter] = std::minmax({Luminance(a), Luminance(b)});
  return (lighter + 0.05) / (darker + 0.05);
}

// The first colour of `roles` that stands out by kRingContrast from every colour of `beneath`, which the ring lies on
// or borders on, or else black or white.
QColor RingColor(const QPalette& palette, std::initializer_list<QPalette::ColorRole> roles,
                 std::initializer_list<QPalette::ColorRole> beneath) {
  const auto leastContrast = [&](const QColor& color) {
    double least = std::numeric_limits<double>::infinity();
    for (const QPalette::ColorRole under : beneath) least = std::min(least, Contrast(color, palette.color(under)));
    return least;
  };
  for (const QPalette::ColorRole role : roles) {
    if (leastContrast(palette.color(role)) >= kRingContrast) return palette.color(role);
  }
  return leastContrast(Qt::black) >= leastContrast(Qt::white) ? Qt::black : Qt::white;
}

// The ring round a control lies on the window, and on a neighbouring field or button. The highlight is the palette's
// own colour for it; a palette whose highlight is too close to one of these gives the ring its text colour.
QColor RingColor(const QPalette& palette) {
  return RingColor(palette, {QPalette::Highlight, QPalette::WindowText, QPalette::Text},
                   {QPalette::Window, QPalette::Base, QPalette::Button});
}

// The ring of a list's current entry lies on the entry and borders on its neighbours, selected or not. The highlight
// marks the selected entries, so the ring takes the colour of the text.
QColor EntryRingColor(const QPalette& palette) {
  return RingColor(palette, {QPalette::Text, QPalette::WindowText},
                   {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight});
}

// A link within a text lies on the page.
QColor LinkRingColor(const QPalette& palette) {
  return RingColor(palette, {QPalette::Highlight, QPalette::WindowText, QPalette::Text}, {QPalette::Base});
}

// The styles mark a list's current entry by a faint frame, or by none; it gets a ring just inside its edges, beneath
// its text, which a ring over it would cut into.
void DrawEntryRing(const QStyleOptionViewItem& entry, QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(EntryRingColor(entry.palette), kRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(
      QRectF(entry.rect).adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0, -kRingWidth / 2.0));
  painter.restore();
}

// Where the entries of a list are drawn as the style draws them, their ring stands in for the style's own mark. A list
// that drops down, as a combo box's does, highlights its current entry already.
bool RingsItsEntries(const QWidget* widget) {
  const auto* list = qobject_cast<const QAbstractItemView*>(widget);
  return list != nullptr && list->window()->windowType() != Qt::Popup &&
         qobject_cast<const QStyledItemDelegate*>(list->itemDelegate()) != nullptr;
}

// What the user sees of a control, in its own coordinates: of a check box or a radio button its indicator and caption,
// which may end far short of its place; of any other control the whole of it.
QRect SeenPart(const QWidget& control) {
  QStyle::SubElement element{};
  if (qobject_cast<const QCheckBox*>(&control) != nullptr) {
    element = QStyle::SE_CheckBoxClickRect;
  } else if (qobject_cast<const QRadioButton*>(&control) != nullptr) {
    element = QStyle::SE_RadioButtonClickRect;
  } else {
    return control.rect();
  }
  const auto& toggle = static_cast<const QAbstractButton&>(control);
  QStyleOptionButton option;
  option.initFrom(&toggle);
  option.text = toggle.text();
  option.icon = toggle.icon();
  option.iconSize = toggle.iconSize();
  return control.style()->subElementRect(element, &option, &control);
}

// A ring round what the user sees of the focused control, outside it so that it hides nothing of it. QFocusFrame
// follows the control wherever it moves, and screen readers pass it over; it spans the control's place and the ring's
// width round it.
class FocusRing : public QFocusFrame {
 public:
  using QFocusFrame::QFocusFrame;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (widget() == nullptr) return;
    const QRectF seen = SeenPart(*widget()).translated(kRingWidth, kRingWidth);
    QPainter painter(this);
    painter.setPen(QPen(RingColor(widget()->palette()), kRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(seen.adjusted(-kRingWidth / 2.0, -kRingWidth / 2.0, kRingWidth / 2.0, kRingWidth / 2.0));
  }
};

// Help and the main window have no ring: each is filled by its one control, which the ring would lie outside of.
QWidget* RingedControl(QWidget* focused) {
  return focused != nullptr && focused->window()->windowType() == Qt::Dialog ? focused : nullptr;
}

void MoveRing(QWidget* focused) {
  static QPointer<FocusRing> ring;
  QWidget* control = RingedControl(focused);
  if (control != nullptr && !ring) ring = new FocusRing(control->window());
  if (ring) ring->setWidget(control);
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

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const bool ring = dynamic_cast<const FocusRing*>(widget) != nullptr;
    if (ring && (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)) return kRingWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    if (dynamic_cast<const FocusRing*>(widget) != nullptr) {
      if (hint == SH_FocusFrame_AboveWidget) return 1;
      // The style's mask keeps a band at the edge of the ring's widget, and would cut away a ring round less than the
      // control's place. The ring paints nothing but itself.
      if (hint == SH_FocusFrame_Mask) return 0;
    }
    // A link that the keys have reached in a text, as in help, is ringed as a control is, where the text's own mark is
    // a dotted line. The ring lies along the edges of the link's line, beneath its text.
    if (hint == SH_TextControl_FocusIndicatorTextCharFormat && option != nullptr) {
      if (auto* format = qstyleoption_cast<QStyleHintReturnVariant*>(result)) {
        QTextCharFormat ringed;
        ringed.setProperty(QTextFormat::OutlinePen, QPen(LinkRingColor(option->palette), kRingWidth, Qt::SolidLine,
                                                         Qt::SquareCap, Qt::MiterJoin));
        format->variant = ringed;
        return 1;
      }
    }
    return QProxyStyle::styleHint(hint, option, widget, result);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect && option->state.testFlag(State_Item) && RingsItsEntries(widget)) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const auto* entry = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (element == PE_PanelItemViewItem && entry != nullptr && entry->state.testFlag(State_HasFocus) &&
        RingsItsEntries(widget)) {
      DrawEntryRing(*entry, *painter);
    }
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
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* /*old*/, QWidget* now) { MoveRing(now); });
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
