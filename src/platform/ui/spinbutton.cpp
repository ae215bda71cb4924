#include "platform/ui/spinbutton.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/accessible.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

// What a line edit keeps free around its text: two margins and the cursor.
constexpr QSize kTextPadding(5, 6);

// QSpinBox will not do: it refuses the digit that takes a typed number past a limit, and clamps what the program sets.
class SpinWidget : public QAbstractSpinBox {
  Q_OBJECT
  // Screen readers ask Qt for a spin button's number and limits by these names, and set the number through `value`.
  Q_PROPERTY(double value READ Value WRITE SetTypedValue)
  Q_PROPERTY(double minimum READ Low)
  Q_PROPERTY(double maximum READ High)

 public:
  explicit SpinWidget(QWidget* parent) : QAbstractSpinBox(parent) {
    GiveAccount(*this, Account::SpinButton);
    // The line edit holds the first number from the start: set later, each spin button would tell a reader of it
    // while its dialog is filled. Its account and Qt's name for a spin button's line edit, which leaves it out of the
    // spin button's children, are given before it is put into the spin button, where readers would be told of it.
    auto* field = new QLineEdit(QString::number(value_));
    field->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
    GiveAccount(*field, Account::SpinField);
    setLineEdit(field);
    connect(lineEdit(), &QLineEdit::textEdited, [this] {
      edited = typed_ = true;
      TellValue();
    });
    connect(this, &QAbstractSpinBox::editingFinished, [this] { Commit(); });
  }

  void Display(int value) {
    value_ = value;
    typed_ = false;
    lineEdit()->setText(QString::number(value));
    update();
    TellValue();
  }

  int Commit() {
    if (typed_) Display(Value());
    return value_;
  }

  QSize NeededSize() const {
    constexpr int kAnyWidth = 200;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    option.rect.setWidth(kAnyWidth);
    const int arrowsAndFrame =
        kAnyWidth - style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this).width();

    const auto widthOf = [this](int number) { return fontMetrics().horizontalAdvance(QString::number(number)); };
    const int widest =
        limits ? std::max({widthOf(value_), widthOf(limits->low), widthOf(limits->high)}) : widthOf(value_);
    return QSize(widest + arrowsAndFrame, fontMetrics().height()) + kTextPadding;
  }

  QValidator::State validate(QString& text, int& /*position*/) const override {
    const bool number = std::ranges::all_of(Digits(text), [](QChar c) { return c >= '0' && c <= '9'; });
    return number ? QValidator::Acceptable : QValidator::Invalid;
  }

  void stepBy(int steps) override {
    Display(Limited(static_cast<double>(Value()) + steps));
    edited = true;
    selectAll();
    stepped();
  }

  std::optional<NvpSpinButton::Limits> limits;
  bool edited = false;
  Action stepped;

 protected:
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    enabled.setFlag(StepUpEnabled, Limited(Value() + 1.0) > Value());
    enabled.setFlag(StepDownEnabled, Limited(Value() - 1.0) < Value());
    return enabled;
  }

 private:
  static QString Digits(const QString& text) { return text.mid(text.startsWith('-') || text.startsWith('+') ? 1 : 0); }

  NvpSpinButton::Limits Bounds() const {
    using Range = std::numeric_limits<int>;
    return limits.value_or(NvpSpinButton::Limits{Range::min(), Range::max()});
  }

  int Low() const { return Bounds().low; }
  int High() const { return Bounds().high; }

  // A double holds every 32-bit number exactly, and cannot overflow however many digits are typed.
  int Limited(double number) const {
    const auto [low, high] = Bounds();
    return static_cast<int>(number < low ? low : std::min<double>(number, high));
  }

  // A field that holds no digit keeps its last value.
  int Value() const { return typed_ && !Digits(text()).isEmpty() ? Limited(text().toDouble()) : value_; }

  // What a screen reader sets lands as if it had been typed, and a greyed spin button takes nothing.
  void SetTypedValue(double number) {
    if (std::isnan(number) || !isEnabled()) return;
    Display(Limited(std::round(number)));
    edited = true;
  }

  // A reader reads the number as the spin button is shown, and would ask back about each one told before, while the
  // dialog is filled.
  void TellValue() {
    if (!isVisible() || !QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, Value());
    QAccessible::updateAccessibility(&event);
  }

  int value_ = 0;
  bool typed_ = false;
};

}  // namespace

NvpSpinButton::NvpSpinButton(Window& parent, Rect place) : Control(parent, place) {
  auto* spin = GetPeer().Create<SpinWidget>();
  spin->stepped = [this] { GetPeer().Post(Stepped); };
  GetPeer().neededSize = [spin] { return spin->NeededSize(); };
}

NvpSpinButton::NvpSpinButton(Window& parent, Rect place, Limits limits, Spin spin) : NvpSpinButton(parent, place) {
  NvpSpinButton::SetNumLimits(limits);
  GetPeer().As<SpinWidget>()->setAccelerated(spin == Spin::Fast);
}

void NvpSpinButton::SetNumLimits(Limits limits) { GetPeer().As<SpinWidget>()->limits = limits; }

void NvpSpinButton::SetData(int value) {
  auto* spin = GetPeer().As<SpinWidget>();
  spin->edited = false;
  if (spin->Commit() == value) return;
  spin->Display(value);
  GetPeer().ContentChanged();
}

int NvpSpinButton::GetData() { return GetPeer().As<SpinWidget>()->Commit(); }

bool NvpSpinButton::IsEdited() const { return GetPeer().As<SpinWidget>()->edited; }

}  // namespace kv2ed::ui

#include "spinbutton.moc"
