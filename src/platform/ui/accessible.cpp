#include "platform/ui/accessible.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace kv2ed::ui {
namespace {

// The text that a control tells readers, with no attributes: one run, the whole text. Qt tells a run of no characters
// at each offset, from which a reader that joins the runs of a line leaves out its last character.
class TextOfOneRun : public QAccessibleTextInterface {
 public:
  QString text(int startOffset, int endOffset) const override {
    return Told().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Told().size()); }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 protected:
  virtual QString Told() const = 0;
};

// Qt names a drop-down list on Linux by the entry that it shows, so that every list showing "--without--" would be
// announced alike. Here its name is its label, its one child the list that it drops, and its value the entry, which
// readers on Linux find as its text. A list that nothing labels, as some of Qt's own, is still named by its entry.
class ComboBoxInterface : public QAccessibleWidget, public TextOfOneRun {
 public:
  using TextOfOneRun::text;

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

  // The entry as a text that can be read, but neither selected nor changed.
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
};

// The program's labels, which Qt asks for their interface before the layout knows what they label.
constexpr const char* kProgramLabel = "kv2edLabel";

// The fields that a label names together with other labels, as a row and a column name a cell.
std::map<const QObject*, std::vector<QPointer<QWidget>>>& SharedLabels() {
  static std::map<const QObject*, std::vector<QPointer<QWidget>>> labels;
  return labels;
}

// A label of the program's own. It tells readers the fields that it shares with other labels, which Qt's relations
// cannot, and which a reader would otherwise take for a text of its own, and read out as the dialog opens. A name
// reaches it with the blanks that pad it in the game, and a reader hears it without them.
class LabelInterface : public QAccessibleWidget {
 public:
  explicit LabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    const QString& name = widget()->accessibleName().isEmpty() ? Label()->text() : widget()->accessibleName();
    return Unpadded(name);
  }

  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    if (!match.testFlag(QAccessible::Labelled)) return relations;
    std::vector<QWidget*> fields;
    if (QWidget* buddy = Label()->buddy()) fields.push_back(buddy);
    if (const auto shared = SharedLabels().find(object()); shared != SharedLabels().end()) {
      for (QWidget* field : shared->second) {
        if (field != nullptr) fields.push_back(field);
      }
    }
    for (QWidget* field : fields)
      relations.append({QAccessible::queryAccessibleInterface(field), QAccessible::Labelled});
    return relations;
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// A notebook hands the focus on to its tabs, so that Qt tells readers that it takes it: they would find a field there
// that has no name, which the tabs have.
class NotebookInterface : public QAccessibleWidget {
 public:
  explicit NotebookInterface(QTabWidget* notebook) : QAccessibleWidget(notebook, QAccessible::Client) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.focused = false;
    return state;
  }
};

// Stands in the page for the link that its cursor selects. Qt tells readers of the text alone, which they do not read
// out where the cursor moves to a link, so that the links that Tab reaches were silent. It draws nothing and lets the
// mouse through to the text.
constexpr const char* kSelectedLink = "kv2edSelectedLink";

class LinkInterface : public QAccessibleWidget {
 public:
  explicit LinkInterface(QWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.linked = true;
    state.focused = Page() != nullptr && Page()->hasFocus();
    return state;
  }

 private:
  QWidget* Page() const {
    QWidget* viewport = widget()->parentWidget();
    return viewport != nullptr ? viewport->parentWidget() : nullptr;
  }
};

QWidget* SelectedLinkOf(const QTextBrowser& page) {
  return page.viewport()->findChild<QWidget*>(kSelectedLink, Qt::FindDirectChildrenOnly);
}

// One tab of a notebook's row of tabs.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabInterface(QTabBar& tabs, int index) : tabs_(&tabs), index_(index) {}

  bool isValid() const override { return tabs_ != nullptr && index_ < tabs_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return tabs_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tabs_); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    QString caption = tabs_->tabText(index_);
    return caption.replace(QRegularExpression("&(.)"), "\\1");
  }

  QRect rect() const override {
    const QRect place = tabs_->tabRect(index_);
    return {tabs_->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    const bool current = tabs_->currentIndex() == index_;
    state.focusable = state.selectable = true;
    state.selected = current;
    state.focused = current && tabs_->hasFocus();
    state.invisible = !tabs_->isVisible();
    state.disabled = !tabs_->isTabEnabled(index_);
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && tabs_->isTabEnabled(index_)) tabs_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

 private:
  QPointer<QTabBar> tabs_;
  int index_;
};

// A notebook's row of tabs. Qt names it after the page in front, which readers then hear twice, as the row and as its
// tab. The row has no name of its own, and hands the focus on to its tab in front, as the notebook does to the row.
class TabsInterface : public QAccessibleWidget {
 public:
  explicit TabsInterface(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {
    // Readers hear the tab in front when the row takes the focus, as they do when it turns to another.
    tabs->installEventFilter(&tellFocus_);
  }
  TabsInterface(const TabsInterface&) = delete;
  TabsInterface& operator=(const TabsInterface&) = delete;
  ~TabsInterface() override {
    for (const QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(kind);
  }

  // The focus is the tab's.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.focused = false;
    return state;
  }

  int childCount() const override { return Tabs()->count(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (std::ssize(tabs_) <= index) {
      tabs_.push_back(
          QAccessible::registerAccessibleInterface(new TabInterface(*Tabs(), static_cast<int>(tabs_.size()))));
    }
    return QAccessible::accessibleInterface(tabs_[index]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t index = 0; index < tabs_.size(); ++index) {
      if (QAccessible::accessibleInterface(tabs_[index]) == child) return static_cast<int>(index);
    }
    return -1;
  }

  QAccessibleInterface* focusChild() const override {
    return Tabs()->hasFocus() ? child(Tabs()->currentIndex()) : nullptr;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = Tabs()->tabAt(Tabs()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }

 private:
  class TellFocus : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
      // After Qt has told of the row itself.
      QMetaObject::invokeMethod(
          watched,
          [tabs = QPointer(static_cast<QTabBar*>(watched))] {
            if (tabs == nullptr || !tabs->hasFocus() || tabs->currentIndex() < 0) return;
            QAccessibleEvent focus(tabs, QAccessible::Focus);
            focus.setChild(tabs->currentIndex());
            QAccessible::updateAccessibility(&focus);
          },
          Qt::QueuedConnection);
      return false;
    }
  };

  QTabBar* Tabs() const { return static_cast<QTabBar*>(widget()); }

  mutable std::vector<QAccessible::Id> tabs_;
  TellFocus tellFocus_;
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

// A line edit whose text is one run, which Qt's interface tells readers as "Trade & Growt" for "Trade & Growth". A
// reader changes the text only where the user could, and as typing would: within the field's length and its character
// set, and never in a field that is greyed or only shows.
class LineEditInterface : public QAccessibleWidget, public TextOfOneRun, public QAccessibleEditableTextInterface {
 public:
  using TextOfOneRun::text;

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

 protected:
  QString Told() const override { return Field()->text(); }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

  void Select(int startOffset, int endOffset) const { Field()->setSelection(startOffset, endOffset - startOffset); }
};

// A spin button as Qt tells it, but that ends its text with the word that explains its number, as "3 Research": a
// reader that is told of a new number reads the spin button's text, and nothing else of it. The word is told in the
// text alone, so that it is heard once as the field is reached.
class SpinBoxInterface : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public TextOfOneRun,
                         public QAccessibleEditableTextInterface {
 public:
  using TextOfOneRun::text;

  explicit SpinBoxInterface(QAbstractSpinBox* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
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
  QAccessibleInterface& FieldInterface() const {
    return *QAccessible::queryAccessibleInterface(Spin()->findChild<QLineEdit*>());
  }
  QAccessibleTextInterface& Field() const { return *FieldInterface().textInterface(); }
  QAccessibleEditableTextInterface& Editable() const { return *FieldInterface().editableTextInterface(); }

  QString Told() const override {
    const QString word = widget()->accessibleDescription();
    return word.isEmpty() ? Spin()->text() : Spin()->text() + ' ' + word;
  }
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String("QTabBar") && qobject_cast<QTabWidget*>(object->parent()) != nullptr) {
    return new TabsInterface(static_cast<QTabBar*>(object));
  }
  if (className == QLatin1String("QTabWidget")) return new NotebookInterface(static_cast<QTabWidget*>(object));
  if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(kSelectedLink)) {
    return new LinkInterface(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("QLabel") && object->property(kProgramLabel).toBool()) {
    return new LabelInterface(static_cast<QLabel*>(object));
  }
  // The pages of a notebook lie in a container that readers need not hear of.
  if (className == QLatin1String("QStackedWidget") && qobject_cast<QTabWidget*>(object->parent()) != nullptr) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
  }
  auto* box = qobject_cast<QComboBox*>(object);
  if (className == QLatin1String("QComboBox") && box != nullptr && !box->isEditable()) {
    return new ComboBoxInterface(box);
  }
  auto* list = qobject_cast<QListWidget*>(object);
  if (className == QLatin1String("QListWidget") && list != nullptr &&
      list->selectionMode() == QAbstractItemView::MultiSelection) {
    return new ChoiceListInterface(list);
  }
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(object); className == QLatin1String("QAbstractSpinBox") && spin) {
    return new SpinBoxInterface(spin);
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

QString Unpadded(const QString& text) {
  auto end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.left(end);
}

void ServeProgramLabel(QLabel& label) { label.setProperty(kProgramLabel, true); }

void ShareLabel(QLabel& label, QWidget& field) {
  auto [shared, added] = SharedLabels().try_emplace(&label);
  if (added) QObject::connect(&label, &QObject::destroyed, [&label] { SharedLabels().erase(&label); });
  shared->second.emplace_back(&field);
}

void ReadEntriesUnpadded(QAbstractItemModel& entries) {
  // Nothing that a list shows changes, and a reader would be told of each entry.
  const QSignalBlocker quiet(entries);
  for (int row = 0; row < entries.rowCount(); ++row) {
    const QModelIndex entry = entries.index(row, 0);
    const QString shown = entry.data().toString();
    if (const QString name = Unpadded(shown); name != shown) entries.setData(entry, name, Qt::AccessibleTextRole);
  }
}

void FocusSelectedLink(QTextBrowser& page) {
  const QTextCursor cursor = page.textCursor();
  QTextCursor start = cursor;
  start.setPosition(cursor.selectionStart());
  QTextCursor end = cursor;
  end.setPosition(cursor.selectionEnd());
  if (!cursor.hasSelection() || !end.charFormat().isAnchor()) return;
  // Each link is a new object, since readers keep what they have learnt of one.
  if (QWidget* former = SelectedLinkOf(page)) delete former;
  auto* link = new QWidget(page.viewport());
  link->setObjectName(kSelectedLink);
  link->setAttribute(Qt::WA_TransparentForMouseEvents);
  link->setAccessibleName(cursor.selectedText());
  link->setGeometry(QRect(page.cursorRect(start).topLeft(), page.cursorRect(end).bottomRight()).normalized());
  link->show();
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(link, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void FocusNewText(QTextBrowser& page) {
  page.setAccessibleName(page.document()->firstBlock().text());
  if (QWidget* link = SelectedLinkOf(page)) delete link;
  if (!page.hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(&page, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace kv2ed::ui
