#include "platform/ui/accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <utility>

namespace kv2ed::ui {
namespace {

// Qt names a drop-down list on Linux by the entry that it shows, so that every list showing "--without--" would be
// announced alike. Here its name is its label, its one child the list that it drops, and its value the entry, which
// readers on Linux find as its text. A list that nothing labels, as some of Qt's own, is still named by its entry.
class ComboBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ComboBoxInterface(QComboBox* box)
      : QAccessibleWidget(box, QAccessible::ComboBox), entry_(box->currentText()) {
    // Qt lives as long as the box, and deletes the interface with it.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [this](const QString& entry) {
      QAccessibleTextUpdateEvent event(widget(), 0, std::exchange(entry_, entry), entry);
      QAccessible::updateAccessibility(&event);
    });
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->currentText();
    const QString text = QAccessibleWidget::text(kind);
    return kind == QAccessible::Name && text.isEmpty() ? Box()->currentText() : text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    return state;
  }

  int childCount() const override { return 1; }

  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == Box()->view() ? 0 : -1;
  }

  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
    if (Box()->view()->isVisible()) {
      Box()->hidePopup();
    } else {
      Box()->showPopup();
    }
  }

  // The entry as a text that can be read, but neither selected nor changed.
  QString text(int startOffset, int endOffset) const override {
    return Box()->currentText().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

  QString entry_;
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (className == QLatin1String("QComboBox") && box != nullptr && !box->isEditable()) {
    return new ComboBoxInterface(box);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // Qt asks the factories installed last first, and installs its own with the application.
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(Interface), true);
}

}  // namespace kv2ed::ui
