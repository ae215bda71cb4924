#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// The entries that a list shows, in its one column.
int EntryCount(const QAbstractItemView& list) {
  return list.model() != nullptr ? list.model()->rowCount(list.rootIndex()) : 0;
}

bool IsChoice(const QAbstractItemView& list) { return list.selectionMode() == QAbstractItemView::MultiSelection; }

// An entry of a list, told by its place in the list, whatever entry stands there. In a list of multiple selection it
// holds a check box, checked while the entry is selected, which takes the focus in its place: readers count a list's
// entries only where they are list items, but say an entry's selection neither on arrival nor when Space changes it,
// which they say of a focused check box.
class EntryInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  EntryInterface(QAbstractItemView* list, int row) : list_(list), row_(row) {}
  EntryInterface(const EntryInterface&) = delete;
  EntryInterface& operator=(const EntryInterface&) = delete;
  ~EntryInterface() override {
    if (choice_ != 0) QAccessible::deleteAccessibleInterface(choice_);
  }

  bool isValid() const override { return list_ != nullptr && row_ < EntryCount(*list_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
  QAccessibleInterface* child(int index) const override;
  int childCount() const override { return HoldsChoice() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && choice_ != 0 && child == QAccessible::accessibleInterface(choice_) ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return HoldsChoice() && rect().contains(x, y) ? child(0) : nullptr;
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return {};
    const QVariant spoken = Entry().data(Qt::AccessibleTextRole);
    return spoken.isValid() ? spoken.toString() : Entry().data().toString();
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect place = list_->visualRect(Entry());
    return {list_->viewport()->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state = Shown();
    if (state.invalid || HoldsChoice()) return state;
    state.selectable = state.focusable = true;
    state.selected = list_->selectionModel()->isSelected(Entry());
    state.focused = Focused();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() && !HoldsChoice() && list_->isEnabled() ? QStringList{toggleAction()} : QStringList{};
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

  // As Space does, which a greyed list does not take.
  void doAction(const QString& action) override {
    if (action != toggleAction() || !isValid() || !list_->isEnabled() || HoldsChoice()) return;
    const bool selected = list_->selectionModel()->isSelected(Entry());
    list_->selectionModel()->select(Entry(),
                                    selected ? QItemSelectionModel::Deselect : QItemSelectionModel::ClearAndSelect);
  }

 protected:
  // Whether it can be seen and used.
  QAccessible::State Shown() const {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.disabled = !list_->isEnabled();
    state.invisible = !list_->isVisible() || !list_->viewport()->rect().intersects(list_->visualRect(Entry()));
    return state;
  }
  QAbstractItemView* List() const { return list_; }
  QModelIndex Entry() const { return list_->model()->index(row_, 0, list_->rootIndex()); }
  bool Focused() const { return list_->hasFocus() && list_->currentIndex() == Entry(); }
  // The check box that the entry holds is no such holder itself.
  virtual bool HoldsChoice() const { return isValid() && IsChoice(*list_); }

 private:
  QPointer<QAbstractItemView> list_;
  int row_;
  mutable QAccessible::Id choice_ = 0;
};

// The check box that an entry of a list of multiple selection holds: it is the entry as readers hear it.
class ChoiceInterface : public EntryInterface {
 public:
  ChoiceInterface(EntryInterface& entry, QAbstractItemView* list, int row)
      : EntryInterface(list, row), entry_(&entry) {}

  QAccessibleInterface* parent() const override { return entry_; }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }

  QAccessible::State state() const override {
    QAccessible::State state = Shown();
    if (state.invalid) return state;
    state.checkable = state.focusable = true;
    state.checked = List()->selectionModel()->isSelected(Entry());
    state.focused = Focused();
    return state;
  }

  QStringList actionNames() const override {
    return isValid() && List()->isEnabled() ? QStringList{toggleAction()} : QStringList{};
  }

  void doAction(const QString& action) override {
    if (action != toggleAction() || !isValid() || !List()->isEnabled()) return;
    const bool selected = List()->selectionModel()->isSelected(Entry());
    List()->selectionModel()->select(Entry(), selected ? QItemSelectionModel::Deselect : QItemSelectionModel::Select);
  }

 protected:
  bool HoldsChoice() const override { return false; }

 private:
  // Which deletes this one.
  EntryInterface* entry_;
};

QAccessibleInterface* EntryInterface::child(int index) const {
  if (index != 0 || !HoldsChoice()) return nullptr;
  if (choice_ == 0) {
    choice_ =
        QAccessible::registerAccessibleInterface(new ChoiceInterface(*const_cast<EntryInterface*>(this), list_, row_));
  }
  return QAccessible::accessibleInterface(choice_);
}

// A list that shows its entries in one column: a list box, or the list that a drop-down drops. Its entries are made as
// a reader asks for them. Qt's own account of such a list ends the program where a reader asks for a row past its end
// as a table's; this one is no table, as a list of one column needs none.
class ListInterface : public ShownControlInterface {
 public:
  explicit ListInterface(QAbstractItemView* list) : ShownControlInterface(list, QAccessible::List) {}

  ListInterface(const ListInterface&) = delete;
  ListInterface& operator=(const ListInterface&) = delete;

  ~ListInterface() override {
    for (const QAccessible::Id entry : entries_) {
      if (entry != 0) QAccessible::deleteAccessibleInterface(entry);
    }
  }

  int childCount() const override { return EntryCount(*List()); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (std::cmp_greater_equal(index, entries_.size())) entries_.resize(index + 1, 0);
    QAccessible::Id& entry = entries_[index];
    if (entry == 0) entry = QAccessible::registerAccessibleInterface(new EntryInterface(List(), index));
    return QAccessible::accessibleInterface(entry);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const auto entry = std::ranges::find(entries_, QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)));
    return entry != entries_.end() ? static_cast<int>(entry - entries_.begin()) : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex entry = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return entry.isValid() ? child(entry.row()) : nullptr;
  }

  // The entry's check box, where it holds one.
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* entry = List()->hasFocus() ? child(List()->currentIndex().row()) : nullptr;
    return entry != nullptr && entry->childCount() == 1 ? entry->child(0) : entry;
  }

 private:
  QAbstractItemView* List() const { return static_cast<QAbstractItemView*>(widget()); }

  mutable std::vector<QAccessible::Id> entries_;
};

// A notebook hands the focus on to its tabs, so that Qt tells readers that it takes it: they would find a field there
// that has no name, which the tabs have.
class NotebookInterface : public ShownControlInterface {
 public:
  explicit NotebookInterface(QTabWidget* notebook) : ShownControlInterface(notebook, QAccessible::Client) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.focused = false;
    return state;
  }
};

// One tab of a notebook's row of tabs.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabInterface(QTabBar& tabs, int index) : tabs_(&tabs), index_(index) {}

  bool isValid() const override { return tabs_ != nullptr && index_ < tabs_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? tabs_->window()->windowHandle() : nullptr; }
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
    if (kind != QAccessible::Name || !isValid()) return {};
    QString caption = tabs_->tabText(index_);
    return caption.replace(QRegularExpression("&(.)"), "\\1");
  }

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect place = tabs_->tabRect(index_);
    return {tabs_->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool current = tabs_->currentIndex() == index_;
    state.focusable = state.selectable = true;
    state.selected = current;
    state.focused = current && tabs_->hasFocus();
    state.invisible = !tabs_->isVisible();
    state.disabled = !tabs_->isTabEnabled(index_);
    return state;
  }

  QStringList actionNames() const override { return isValid() ? QStringList{pressAction()} : QStringList{}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid() && tabs_->isTabEnabled(index_)) tabs_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

 private:
  QPointer<QTabBar> tabs_;
  int index_;
};

// A notebook's row of tabs. Qt names it after the page in front, which readers then hear twice, as the row and as its
// tab. The row has no name of its own, and hands the focus on to its tab in front, as the notebook does to the row.
class TabsInterface : public ShownControlInterface {
 public:
  explicit TabsInterface(QTabBar* tabs) : ShownControlInterface(tabs, QAccessible::PageTabList) {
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

}  // namespace

QAccessibleInterface* ListAccount(QAbstractItemView& list) { return new ListInterface(&list); }

QAccessibleInterface* NotebookAccount(QTabWidget& notebook) { return new NotebookInterface(&notebook); }

QAccessibleInterface* NotebookTabsAccount(QTabBar& tabs) { return new TabsInterface(&tabs); }

// The pages of a notebook lie in a container that readers need not hear of.
QAccessibleInterface* NotebookPagesAccount(QStackedWidget& pages) {
  return new ShownControlInterface(&pages, QAccessible::Client);
}

// A page as Qt tells a plain widget.
QAccessibleInterface* NotebookPageAccount(QWidget& page) {
  return new ShownControlInterface(&page, QAccessible::Client);
}

}  // namespace kv2ed::ui
