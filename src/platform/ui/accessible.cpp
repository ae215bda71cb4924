#include "platform/ui/accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <utility>
#include <vector>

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

  // A greyed list drops nothing, as Qt's buttons do nothing when greyed.
  QStringList actionNames() const override {
    if (!Box()->isEnabled()) return {};
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!Box()->isEnabled()) return;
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

// An entry of a list of choices, told as a check box that is checked while the entry is selected. Readers say an
// entry's selection neither on arrival nor when Space changes it, but they say a check box's state at both.
class ChoiceInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ChoiceInterface(QListWidget* list, int row) : list_(list), row_(row) {}

  bool isValid() const override { return list_ != nullptr && row_ < list_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && isValid() ? Entry()->text() : QString();
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect place = list_->visualItemRect(Entry());
    return {list_->viewport()->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.checkable = true;
    state.checked = Entry()->isSelected();
    state.focusable = true;
    state.focused = list_->hasFocus() && list_->currentRow() == row_;
    state.disabled = !list_->isEnabled();
    state.invisible = !list_->isVisible() || !list_->viewport()->rect().intersects(list_->visualItemRect(Entry()));
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() && list_->isEnabled() ? QStringList{toggleAction()} : QStringList{};
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

  // As Space does, which a greyed list does not take.
  void doAction(const QString& action) override {
    if (action == toggleAction() && isValid() && list_->isEnabled()) Entry()->setSelected(!Entry()->isSelected());
  }

 private:
  QListWidgetItem* Entry() const { return list_->item(row_); }

  QPointer<QListWidget> list_;
  int row_;
};

// A list of multiple selection, whose entries are choices. They are made as a reader asks for them, and each keeps its
// place in the list, whatever entry stands there.
class ChoiceListInterface : public QAccessibleWidget {
 public:
  explicit ChoiceListInterface(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

  ChoiceListInterface(const ChoiceListInterface&) = delete;
  ChoiceListInterface& operator=(const ChoiceListInterface&) = delete;

  ~ChoiceListInterface() override {
    for (const QAccessible::Id entry : entries_) {
      if (entry != 0) QAccessible::deleteAccessibleInterface(entry);
    }
  }

  int childCount() const override { return List()->count(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (std::cmp_greater_equal(index, entries_.size())) entries_.resize(index + 1, 0);
    QAccessible::Id& entry = entries_[index];
    if (entry == 0) entry = QAccessible::registerAccessibleInterface(new ChoiceInterface(List(), index));
    return QAccessible::accessibleInterface(entry);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const auto entry = std::ranges::find(entries_, QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)));
    return entry != entries_.end() ? static_cast<int>(entry - entries_.begin()) : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QListWidgetItem* entry = List()->itemAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return entry != nullptr ? child(List()->row(entry)) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
  }

 private:
  QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

  mutable std::vector<QAccessible::Id> entries_;
};

// Qt tells readers that no character of a line edit has attributes by a run of no characters at each offset, from
// which a reader that joins the runs of a line leaves out its last character: "Trade & Growt" for "Trade & Growth".
// Here the one run is the whole text. A reader changes the text only where the user could, and as typing would: within
// the field's length and its character set, and never in a field that is greyed or only shows.
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit LineEditInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Field()->text() : QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
    replaceText(0, characterCount(), text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Field()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
  }

  QString text(int startOffset, int endOffset) const override {
    return Field()->text().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Field()->text().size()); }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = Field()->selectionEnd();
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { Select(startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Field()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Select(startOffset, endOffset);
  }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
  }

  // Where a character stands, as far as the font tells; a field scrolled sideways is taken as if it were not.
  QRect characterRect(int offset) const override {
    const QString text = Field()->text();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics font(Field()->font());
    const QRect area = Field()->contentsRect() - Field()->textMargins();
    const QPoint left(area.left() + font.horizontalAdvance(text.left(offset)), area.center().y() - font.height() / 2);
    return {Field()->mapToGlobal(left), QSize(font.horizontalAdvance(text.at(offset)), font.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
  }

  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (!Field()->isEnabled() || Field()->isReadOnly()) return;
    Select(startOffset, endOffset);
    if (text.isEmpty()) {
      Field()->del();
    } else {
      Field()->insert(text);
    }
  }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

  void Select(int startOffset, int endOffset) const { Field()->setSelection(startOffset, endOffset - startOffset); }
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (className == QLatin1String("QComboBox") && box != nullptr && !box->isEditable()) {
    return new ComboBoxInterface(box);
  }
  auto* list = qobject_cast<QListWidget*>(object);
  if (className == QLatin1String("QListWidget") && list != nullptr &&
      list->selectionMode() == QAbstractItemView::MultiSelection) {
    return new ChoiceListInterface(list);
  }
  if (auto* field = qobject_cast<QLineEdit*>(object); className == QLatin1String("QLineEdit") && field != nullptr) {
    return new LineEditInterface(field);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // Qt asks the factories installed last first, and installs its own with the application.
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(Interface), true);
}

}  // namespace kv2ed::ui
