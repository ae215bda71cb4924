#include "platform/ui/lists.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/ui/accessible.h"
#include "platform/ui/convert.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr int kComboBoxHeight = 26;
constexpr int kDroppedEntries = 15;

// Some styles drop a menu as tall as the screen and without a scroll bar, which is no way to find one of 3,000 ships.
class ScrollingListStyle : public QProxyStyle {
 public:
  static QStyle* Instance() {
    static QPointer<QStyle> style;
    if (!style) {
      style = new ScrollingListStyle;
      style->setParent(QApplication::instance());
    }
    return style;
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, result);
  }
};

class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(QWidget* parent) : QComboBox(parent) {
    setStyle(ScrollingListStyle::Instance());
    setMaxVisibleItems(kDroppedEntries);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    GiveAccount(*this, Account::DropDown);
    GiveAccount(*view(), Account::List);
  }

  // The list is as wide as its entries, even where the box is not.
  void showPopup() override {
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width() +
                            2 * view()->frameWidth());
    QComboBox::showPopup();
  }
};

class ListWidget : public QListWidget {
 public:
  explicit ListWidget(QWidget* parent) : QListWidget(parent) { GiveAccount(*this, Account::List); }

  // False when selecting means nothing in this list.
  std::function<bool()> selectCurrent;

 protected:
  // The styles mark a focused field by its frame, but a focused list at most by a faint line around its current entry,
  // which a selected entry hides. So its frame is drawn as that of a focused field.
  bool event(QEvent* event) override {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
      QStyleOptionFrame frame;
      initStyleOption(&frame);
      frame.state |= QStyle::State_HasFocus;
      QPainter painter(this);
      style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    }
    return handled;
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !selectCurrent()) QListWidget::keyPressEvent(event);
  }
};

// A list of multiple selection, whose every mark is a choice. Readers are told of each entry by the check box that it
// holds, checked while the entry is selected, and of each change of that: they would say nothing of a selection, so
// Qt's own word of it is left out. A list that is filled before it is shown tells them nothing: they read it once it
// is shown.
class ChoiceList : public ListWidget {
 public:
  explicit ChoiceList(QWidget* parent) : ListWidget(parent) { setSelectionMode(MultiSelection); }

 protected:
  // Qt tells readers of the entry that becomes current as the list takes the focus, and then of the list itself, so
  // that they take the list for the focus and their first Down for the first step: they are told of the entry again.
  void focusInEvent(QFocusEvent* event) override {
    ListWidget::focusInEvent(event);
    if (!QAccessible::isActive()) return;
    QMetaObject::invokeMethod(
        this, [this] { TellFocus(); }, Qt::QueuedConnection);
  }

  // Qt would tell readers of the entry, where the focus is its check box's.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
    if (QAccessible::isActive()) TellFocus();
  }

  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
    QAbstractItemView::selectionChanged(selected, deselected);  // NOLINT(bugprone-parent-virtual-call)
    if (!isVisible() || !QAccessible::isActive()) return;
    QAccessible::State checked;
    checked.checked = true;
    for (const QItemSelection& changed : {selected, deselected}) {
      for (const QModelIndex& entry : changed.indexes()) {
        if (QAccessibleInterface* choice = Choice(entry.row())) {
          QAccessibleStateChangeEvent event(choice, checked);
          QAccessible::updateAccessibility(&event);
        }
      }
    }
  }

 private:
  // The check box that an entry holds.
  QAccessibleInterface* Choice(int row) {
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(this)->child(row);
    return entry != nullptr ? entry->child(0) : nullptr;
  }

  void TellFocus() {
    if (!hasFocus() || currentRow() < 0) return;
    if (QAccessibleInterface* choice = Choice(currentRow())) {
      QAccessibleEvent focus(choice, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
  }
};

QStringList ToQtList(std::span<const std::string> items) {
  QStringList list;
  for (const std::string& item : items) list += ToQt(item);
  return list;
}

}  // namespace

ComboBoxWindow::ComboBoxWindow(Window& parent, Rect place)
    : Control(parent, {place.x, place.Top() - kComboBoxHeight, place.width, kComboBoxHeight}) {
  auto* combo = GetPeer().Create<ComboWidget>();
  GetPeer().neededSize = [combo] { return QSize(0, combo->minimumSizeHint().height()); };
  QObject::connect(combo, &QComboBox::activated, [this] { GetPeer().Post(ItemMarked); });
}

void ComboBoxWindow::SetItems(std::span<const std::string> items) {
  auto* combo = GetPeer().As<QComboBox>();
  combo->clear();
  {
    // The entry is marked once readers can hear it without its padding, and they are told of it then.
    const QSignalBlocker quiet(combo);
    combo->addItems(ToQtList(items));
    ReadEntriesUnpadded(*combo->model());
    combo->setCurrentIndex(-1);
  }
  if (!items.empty()) combo->setCurrentIndex(0);
}

void ComboBoxWindow::SetData(std::optional<std::size_t> entry) {
  GetPeer().As<QComboBox>()->setCurrentIndex(entry ? static_cast<int>(*entry) : -1);
}

std::optional<std::size_t> ComboBoxWindow::GetData() const {
  const int entry = GetPeer().As<QComboBox>()->currentIndex();
  if (entry < 0) return std::nullopt;
  return entry;
}

ListBoxWindow::ListBoxWindow(Window& parent, Rect place, Selection selection) : Control(parent, place) {
  auto* list = selection == Selection::Multiple ? GetPeer().Create<ChoiceList>() : GetPeer().Create<ListWidget>();
  list->selectCurrent = [this, list] {
    if (!ItemSelected) return false;
    GetPeer().Post([this, list] {
      if (list->currentRow() >= 0) ItemSelected(list->currentRow());
    });
    return true;
  };
  QObject::connect(list, &QListWidget::itemDoubleClicked, [list] { list->selectCurrent(); });
}

void ListBoxWindow::SetItems(std::span<const std::string> items) {
  auto* list = GetPeer().As<QListWidget>();
  list->clear();
  list->addItems(ToQtList(items));
  ReadEntriesUnpadded(*list->model());
}

void ListBoxWindow::SetData(std::size_t entry, bool marked) {
  GetPeer().As<QListWidget>()->item(static_cast<int>(entry))->setSelected(marked);
}

bool ListBoxWindow::IsMarked(std::size_t entry) const {
  return GetPeer().As<QListWidget>()->item(static_cast<int>(entry))->isSelected();
}

}  // namespace kv2ed::ui
