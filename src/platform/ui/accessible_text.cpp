#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// Whether the offsets lie in a text of this length, the first not after the second.
bool IsRange(int startOffset, int endOffset, qsizetype length) {
  return 0 <= startOffset && startOffset <= endOffset && endOffset <= length;
}

// The text that a control tells readers, with no attributes: one run, the whole text. Qt tells a run of no characters
// at each offset, from which a reader that joins the runs of a line leaves out its last character. An offset or a
// range outside the text finds nothing; an end of -1 stands for the end of the text.
class TextOfOneRun : public QAccessibleTextInterface {
 public:
  QString text(int startOffset, int endOffset) const override {
    const QString told = Told();
    if (endOffset == -1) endOffset = static_cast<int>(told.size());
    return IsRange(startOffset, endOffset, told.size()) ? told.sliced(startOffset, endOffset - startOffset) : QString();
  }
  int characterCount() const override { return static_cast<int>(Told().size()); }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // Qt's own search for the unit at an offset runs on for good at the end of a text, where the caret stands after
  // typing.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    return UnitAt(Told(), offset == kCaret ? cursorPosition() : offset, boundary, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    const QString told = Told();
    UnitAt(told, offset == kCaret ? cursorPosition() : offset, boundary, startOffset, endOffset);
    if (*startOffset <= 0) return Nothing(startOffset, endOffset);
    return UnitAt(told, *startOffset - 1, boundary, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    const QString told = Told();
    UnitAt(told, offset == kCaret ? cursorPosition() : offset, boundary, startOffset, endOffset);
    if (*endOffset < 0 || *endOffset >= told.size()) return Nothing(startOffset, endOffset);
    return UnitAt(told, *endOffset, boundary, startOffset, endOffset);
  }

 protected:
  virtual QString Told() const = 0;

 private:
  // The offset by which a reader asks at the caret.
  static constexpr int kCaret = -2;

  static QString Nothing(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
  }

  // The text has a single line. A word runs on over the blanks after it, as readers take it; a sentence, a line and a
  // paragraph are the whole text. At the end of the text stands no character, and the last word.
  static QString UnitAt(const QString& told, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                        int* endOffset) {
    const auto length = static_cast<int>(told.size());
    if (offset < 0 || offset > length) return Nothing(startOffset, endOffset);
    int start = 0;
    int end = length;
    if (boundary == QAccessible::CharBoundary) {
      start = offset;
      end = std::min(offset + 1, length);
    } else if (boundary == QAccessible::WordBoundary && length > 0) {
      const auto startsWord = [&](int at) { return at == 0 || (told[at - 1].isSpace() && !told[at].isSpace()); };
      start = std::min(offset, length - 1);
      while (!startsWord(start)) --start;
      end = start + 1;
      while (end < length && !startsWord(end)) ++end;
    }
    *startOffset = start;
    *endOffset = end;
    return told.sliced(start, end - start);
  }
};

// A text that a reader reads, with no caret to move and nothing to select or change in it.
class TextToReadOnly : public TextOfOneRun {
 public:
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
};

// Qt names a drop-down list on Linux by the entry that it shows, so that every list showing "--without--" would be
// announced alike. Here its name is its label, its one child the list that it drops, and its value the entry, which
// readers on Linux find as its text. A list that nothing labels, as some of Qt's own, is still named by its entry.
class ComboBoxInterface : public ShownControlInterface, public TextToReadOnly {
 public:
  using TextOfOneRun::text;

  explicit ComboBoxInterface(QComboBox* box) : ShownControlInterface(box, QAccessible::ComboBox), entry_(Entry()) {
    // As the text reads after the change, which is the entry without the blanks that pad it. A reader says an inserted
    // text where it is selected, as the entry is, and one that goes while selected as the selection deleted: so the
    // new entry comes before the old one goes.
    tellEntry_ = QObject::connect(box, &QComboBox::currentTextChanged, box, [this] {
      const QString entry = Entry();
      const QString former = std::exchange(entry_, entry);
      QAccessibleTextInsertEvent inserted(widget(), 0, entry);
      QAccessible::updateAccessibility(&inserted);
      QAccessibleTextRemoveEvent removed(widget(), static_cast<int>(entry.size()), former);
      QAccessible::updateAccessibility(&removed);
    });
  }
  ComboBoxInterface(const ComboBoxInterface&) = delete;
  ComboBoxInterface& operator=(const ComboBoxInterface&) = delete;
  ~ComboBoxInterface() override { QObject::disconnect(tellEntry_); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Entry();
    const QString text = QAccessibleWidget::text(kind);
    return kind == QAccessible::Name && text.isEmpty() ? Entry() : text;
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

  // The entry is selected as the one that the list shows.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
  }
  int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }

 protected:
  QString Told() const override { return Entry(); }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

  // The entry as its list tells it to readers.
  QString Entry() const {
    const QVariant spoken = Box()->currentData(Qt::AccessibleTextRole);
    return spoken.isValid() ? spoken.toString() : Box()->currentText();
  }

  QString entry_;
  QMetaObject::Connection tellEntry_;
};

// A line edit whose text is one run, which Qt's interface tells readers as "Trade & Growt" for "Trade & Growth". A
// reader changes the text only where the user could, and as typing would: within the field's length and its character
// set, and never in a field that is greyed or only shows.
class LineEditInterface : public ShownControlInterface, public TextOfOneRun, public QAccessibleEditableTextInterface {
 public:
  using TextOfOneRun::text;

  explicit LineEditInterface(QLineEdit* field) : ShownControlInterface(field, QAccessible::EditableText) {}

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
  void setCursorPosition(int position) override {
    if (IsRange(position, position, Field()->text().size())) Field()->setCursorPosition(position);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    if (!IsRange(startIndex, endIndex, Field()->text().size())) return;
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
  }

  // Where a character stands, as far as the font tells; a field scrolled sideways is taken as if it were not.
  QRect characterRect(int offset) const override {
    // Qt asks for each character of a range whose extents a reader asks for, however long: an offset past the longest
    // text that the field takes is answered before its text is looked at.
    if (offset < 0 || offset >= Field()->maxLength()) return {};
    const QString text = Field()->text();
    if (offset >= text.size()) return {};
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
  // A change outside the text, or of nothing, is refused, where Qt would act at the caret. Qt tells readers of a change
  // before the field's validator refuses it, and then of nothing: a change that the field would refuse is not begun.
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (!Field()->isEnabled() || Field()->isReadOnly()) return;
    const QString before = Field()->text();
    if (!IsRange(startOffset, endOffset, before.size())) return;
    const QString taken =
        text.left(std::max<qsizetype>(0, Field()->maxLength() - before.size() + endOffset - startOffset));
    if (taken.isEmpty() && startOffset == endOffset) return;
    QString after = QString(before).replace(startOffset, endOffset - startOffset, taken);
    int position = startOffset + static_cast<int>(taken.size());
    if (Field()->validator() != nullptr && Field()->validator()->validate(after, position) == QValidator::Invalid) {
      return;
    }
    Select(startOffset, endOffset);
    if (taken.isEmpty()) {
      Field()->del();
    } else {
      Field()->insert(taken);
    }
  }

 protected:
  QString Told() const override { return Field()->text(); }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

  void Select(int startOffset, int endOffset) const {
    if (IsRange(startOffset, endOffset, Field()->text().size())) {
      Field()->setSelection(startOffset, endOffset - startOffset);
    }
  }
};

// A spin button as Qt tells it, but that ends its text with the word that explains its number, as "3 Research": a
// reader that is told of a new number reads the spin button's text, and nothing else of it. The word is told in the
// text alone, so that it is heard once as the field is reached. The line edit where the number stands is the spin
// button's own text: given an account of its own, it would tell readers of its selection as each number is shown,
// and they would say each number twice.
class SpinBoxInterface : public ShownControlInterface,
                         public QAccessibleValueInterface,
                         public TextOfOneRun,
                         public QAccessibleEditableTextInterface {
 public:
  using TextOfOneRun::text;

  explicit SpinBoxInterface(QAbstractSpinBox* spin)
      : ShownControlInterface(spin, QAccessible::SpinBox), field_(spin->findChild<QLineEdit*>()) {}

  // Qt offers readers Increase and Decrease wherever it offers a value, which a greyed spin button would not do: its
  // number is read from its text alone.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return Spin()->isEnabled() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Spin()->text();
    if (kind == QAccessible::Description) return {};
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Spin()->property("value"); }
  void setCurrentValue(const QVariant& value) override { Spin()->setProperty("value", value); }
  QVariant maximumValue() const override { return Spin()->property("maximum"); }
  QVariant minimumValue() const override { return Spin()->property("minimum"); }
  QVariant minimumStepSize() const override { return {}; }

  // The rest is the field's own, where its number stands.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    Field().selection(selectionIndex, startOffset, endOffset);
  }
  int selectionCount() const override { return Field().selectionCount(); }
  void addSelection(int startOffset, int endOffset) override { Field().addSelection(startOffset, endOffset); }
  void removeSelection(int selectionIndex) override { Field().removeSelection(selectionIndex); }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    Field().setSelection(selectionIndex, startOffset, endOffset);
  }
  int cursorPosition() const override { return Field().cursorPosition(); }
  void setCursorPosition(int position) override { Field().setCursorPosition(position); }
  QRect characterRect(int offset) const override { return Field().characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return Field().offsetAtPoint(point); }
  void scrollToSubstring(int startIndex, int endIndex) override { Field().scrollToSubstring(startIndex, endIndex); }

  void deleteText(int startOffset, int endOffset) override { Editable().deleteText(startOffset, endOffset); }
  void insertText(int offset, const QString& text) override { Editable().insertText(offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Editable().replaceText(startOffset, endOffset, text);
  }

 private:
  QAbstractSpinBox* Spin() const { return static_cast<QAbstractSpinBox*>(widget()); }
  QAccessibleTextInterface& Field() const { return field_; }
  QAccessibleEditableTextInterface& Editable() const { return field_; }

  QString Told() const override {
    const QString word = widget()->accessibleDescription();
    return word.isEmpty() ? Spin()->text() : Spin()->text() + ' ' + word;
  }

  // Of the field, made here and known to no reader.
  mutable LineEditInterface field_;
};

// A label that shows a value, as the capital beside "actual capital:", told as the program's other fields that only
// show: named by its label, and with the value as its text, which ends with the word that explains it, as "16 %".
class ShownValueInterface : public ShownControlInterface, public TextToReadOnly {
 public:
  using TextOfOneRun::text;

  explicit ShownValueInterface(QLabel* label) : ShownControlInterface(label, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Told();
    if (kind == QAccessible::Description) return {};
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

 protected:
  QString Told() const override {
    const QString value = static_cast<QLabel*>(widget())->text();
    const QString word = widget()->accessibleDescription();
    return word.isEmpty() ? value : value + ' ' + word;
  }
};

// The line edit inside a spin button, whose text readers are told as the spin button's. An account that is never valid
// is no object to them: Qt's own would tell them of the line edit as a widget of its own, each time it is shown or
// greyed, and a dialog of many spin buttons would hold them up while it opens.
class SpinFieldInterface : public QAccessibleWidget {
 public:
  explicit SpinFieldInterface(QLineEdit* field) : QAccessibleWidget(field) {}

  bool isValid() const override { return false; }
};

}  // namespace

QAccessibleInterface* SpinFieldAccount(QLineEdit& field) { return new SpinFieldInterface(&field); }

QAccessibleInterface* ShownValueAccount(QLabel& label) { return new ShownValueInterface(&label); }

QAccessibleInterface* TextFieldAccount(QLineEdit& field) { return new LineEditInterface(&field); }

QAccessibleInterface* SpinButtonAccount(QAbstractSpinBox& spin) { return new SpinBoxInterface(&spin); }

QAccessibleInterface* DropDownAccount(QComboBox& box) { return new ComboBoxInterface(&box); }

}  // namespace kv2ed::ui
