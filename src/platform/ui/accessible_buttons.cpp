#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>

#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// The caption as it reads, without the marks of its mnemonic.
QString Unmarked(const QString& caption) {
  QString unmarked;
  for (qsizetype at = 0; at < caption.size(); ++at) {
    if (caption[at] == '&' && at + 1 < caption.size()) ++at;
    unmarked += caption[at];
  }
  return unmarked;
}

// A push button, a check box or a radio button, told as Qt tells them, and found only while its window is shown: a
// dialog checks its boxes and names them while it is filled.
class ButtonInterface : public ShownControlInterface {
 public:
  explicit ButtonInterface(QAbstractButton* button) : ShownControlInterface(button) {}

  QAccessible::Role role() const override {
    if (!Button()->isCheckable()) return QAccessible::Button;
    return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Unmarked(Button()->text());
    if (kind == QAccessible::Accelerator) {
      if (IsDefault()) return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
      return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    }
    return ShownControlInterface::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = ShownControlInterface::state();
    state.checkable = Button()->isCheckable();
    state.checked = Button()->isChecked();
    state.pressed = Button()->isDown();
    state.defaultButton = IsDefault();
    return state;
  }

  // A greyed button does nothing.
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << (Button()->isCheckable() ? toggleAction() : pressAction());
    return names + ShownControlInterface::actionNames();
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == pressAction()) return Button()->animateClick();
    if (action == toggleAction()) return Button()->toggle();
    ShownControlInterface::doAction(action);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{Button()->shortcut().toString()} : QStringList{};
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

  bool IsDefault() const {
    const auto* push = qobject_cast<const QPushButton*>(Button());
    return push != nullptr && push->isDefault();
  }
};

}  // namespace

QAccessibleInterface* ButtonAccount(QAbstractButton& button) { return new ButtonInterface(&button); }

}  // namespace kv2ed::ui
