/*
 * Runs the program's main window: a menu bar over an area that shows at most one drawing, a framed
 * text box. A menu choice, F1 or a request to close is not acted on inside Qt's event handler but
 * handed to the window's peer with Post or PostHelpRequest. Drawings take the opposite way and are
 * painted at once where possible, so that they appear while the program is still busy. The
 * constructor records the widget in mainWidget, which the free functions at the end read for the
 * dialogs and the help.
 */
#include "platform/ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <utility>

#include "platform/ui/convert.h"
#include "platform/ui/layout.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr int kFrameMilliseconds = 16;
constexpr int kExposureMilliseconds = 1000;

// Becomes null by itself when Qt destroys the widget, so the functions that read it must allow for
// null.
QPointer<QWidget> mainWidget;

class DrawingArea : public QWidget {
 public:
  explicit DrawingArea(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
  }

  // Returns the drawing that was shown before, so a caller can put it back when its own box
  // closes.
  std::optional<Drawing> Draw(std::optional<Drawing> drawing) {
    std::swap(drawing, drawing_);
    // Clearing waits, so that the area does not flash white between a box that closes and the next that opens.
    if (drawing_) {
      Paint();
    } else {
      // Takes effect when events are next handled; a Draw before then paints the new box straight
      // over the old one.
      update();
    }
    return drawing;
  }

  // Paints at once if the last immediate paint is more than 16 ms old. With calls at 0, 5 and 20
  // ms, the first and third paint directly; the second stores its drawing and leaves the painting
  // to the event loop, which merges such requests.
  void Redraw(Drawing drawing) {
    drawing_ = std::move(drawing);
    if (!sincePainted_.isValid() || sincePainted_.hasExpired(kFrameMilliseconds)) {
      Paint();
    } else {
      update();
    }
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (!drawing_) return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(Flip(drawing_->frame, height()));
    painter.drawText(Flip(drawing_->textBox, height()), Qt::TextDontClip, ToQt(drawing_->text));
  }

 private:
  void Paint() {
    // Unlike update(), repaint() paints before it returns, even if the caller does not get back to
    // the event loop soon.
    repaint();
    sincePainted_.start();
  }

  std::optional<Drawing> drawing_;
  QElapsedTimer sincePainted_;
};

class MainWindowWidget : public QMainWindow {
 public:
  explicit MainWindowWidget(MainWindow& window) : window_(window) { setCentralWidget(new DrawingArea(this)); }

  DrawingArea& Area() const { return *static_cast<DrawingArea*>(centralWidget()); }

  const std::optional<HelpLabel>& HelpLink() const { return window_.GetPeer().helpLink; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Qt would hide the window if the event were accepted; CloseRequest decides instead.
    event->ignore();
    window_.GetPeer().Post(window_.CloseRequest);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) {
      window_.GetPeer().PostHelpRequest();
    } else {
      QMainWindow::keyPressEvent(event);
    }
  }

 private:
  MainWindow& window_;
};

class MenuWidget : public QMenu {
 public:
  MenuWidget(QWidget* parent, Window::Peer& window) : QMenu(parent), window_(window) {}

  std::optional<HelpLabel> helpLink;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) {
      QMenu::keyPressEvent(event);
      return;
    }
    // The cast holds because AddMenu makes every submenu a MenuWidget. A marked submenu's own link
    // goes before that of the menu it lies in.
    const auto* marked = activeAction() != nullptr ? static_cast<MenuWidget*>(activeAction()->menu()) : nullptr;
    const std::optional<HelpLabel>& link = marked != nullptr && marked->helpLink ? marked->helpLink : helpLink;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (link) {
      window_.Post([label = *link] { label.Show(); });
    } else {
      window_.PostHelpRequest();
    }
  }

 private:
  Window::Peer& window_;
};

}  // namespace

struct MenuItem::Entry {
  Window::Peer& window;
  const Entry* parent = nullptr;
  QAction* item = nullptr;  // null for the menu bar
  QWidget* menu = nullptr;  // null for a plain item
  Action action;

  // The menu bar has no parent and a null item, so the parent is tested first. An enabled item in
  // a disabled menu is not reachable.
  bool IsReachable() const { return parent == nullptr || (item->isEnabled() && parent->IsReachable()); }
};

MenuItem::MenuItem(std::unique_ptr<Entry> entry) : entry_(std::move(entry)) {}

// Defined here, where Entry is complete, as unique_ptr needs to delete it.
MenuItem::~MenuItem() = default;

MenuItem& MenuItem::AddItem(std::string_view caption, Action action) {
  QAction* item = entry_->menu->addAction(MnemonicCaption(caption));
  // The entry stays at its heap address when the pointer moves into the new MenuItem, so the
  // reference that the handler captures remains good, as do the parent pointers of entries below
  // it.
  auto entry = std::make_unique<Entry>(Entry{entry_->window, entry_.get(), item, nullptr, std::move(action)});
  QObject::connect(item, &QAction::triggered, [&chosen = *entry] {
    // An event ahead of this one in the queue may still disable the item.
    chosen.window.Post([&chosen] {
      if (chosen.IsReachable()) chosen.action();
    });
  });
  return *items_.emplace_back(std::make_unique<MenuItem>(std::move(entry)));
}

MenuItem& MenuItem::AddMenu(std::string_view caption) {
  auto* menu = new MenuWidget(entry_->menu, entry_->window);
  menu->setTitle(MnemonicCaption(caption));
  entry_->menu->addAction(menu->menuAction());
  auto entry = std::make_unique<Entry>(Entry{entry_->window, entry_.get(), menu->menuAction(), menu});
  return *items_.emplace_back(std::make_unique<MenuItem>(std::move(entry)));
}

void MenuItem::AddSeparator() { entry_->menu->addAction(QString())->setSeparator(true); }

// Not for the menu bar, whose item is null. Disabling a menu also stops choices already queued
// from the items below it.
void MenuItem::Enable(bool enabled) { entry_->item->setEnabled(enabled); }

void MenuItem::SetPlainCaption(std::string_view caption) { entry_->item->setText(PlainCaption(caption)); }

// Valid just for what AddMenu returned: a plain item has no menu, and the menu bar is no
// MenuWidget.
void MenuItem::SetHelpLink(HelpLabel label) { static_cast<MenuWidget*>(entry_->menu)->helpLink = std::move(label); }

MainWindow::MainWindow(Rect place, int icon) {
  auto* widget = new MainWindowWidget(*this);
  mainWidget = GetPeer().widget = widget;
  widget->setWindowIcon(LoadIcon(icon));
  widget->setContextMenuPolicy(Qt::NoContextMenu);

  const QRect desktop = widget->screen()->availableGeometry();
  const QRect outer = Flip(place, desktop.height()).translated(desktop.topLeft());
  widget->move(outer.topLeft());
  // move() counts the frame but resize() does not, so an outer size of 800 by 600 becomes 792 by
  // 570 inside.
  widget->resize(InsideFrame(outer.size()));
  menuBar_ = std::make_unique<MenuItem>(
      std::make_unique<MenuItem::Entry>(MenuItem::Entry{.window = GetPeer(), .menu = widget->menuBar()}));
}

void MainWindow::SetTitle(std::string_view text, const std::filesystem::path& path) {
  GetPeer().widget->setWindowTitle(PlainTitle(ToQt(text) + PathToQt(path)));
}

void MainWindow::Show() {
  QWidget& widget = *GetPeer().widget;
  BringToFront(widget);

  // Nothing can be painted before the window system has put the window on screen, and the game named on the command
  // line is opened, with its info boxes, before the program first waits for the user.
  QTimer deadline;
  // The timeout is itself an event, so it wakes the wait below and ends the loop after a second
  // even if the window is never exposed.
  deadline.setSingleShot(true);
  deadline.start(kExposureMilliseconds);
  while (!widget.windowHandle()->isExposed() && deadline.isActive()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

Size MainWindow::DrawingAreaSize() const {
  const QSize size = GetPeer().As<MainWindowWidget>()->Area().size();
  return {size.width(), size.height()};
}

Size MainWindow::TextSize(std::string_view text) const {
  // Measures with the area's font, which its painter uses too, and gives the height of a single
  // line.
  const QFontMetrics font = GetPeer().As<MainWindowWidget>()->Area().fontMetrics();
  return {font.horizontalAdvance(ToQt(text)), font.height()};
}

std::optional<Drawing> MainWindow::Draw(std::optional<Drawing> drawing) {
  return GetPeer().As<MainWindowWidget>()->Area().Draw(std::move(drawing));
}

void MainWindow::Redraw(Drawing drawing) { GetPeer().As<MainWindowWidget>()->Area().Redraw(std::move(drawing)); }

QWidget* MainWidget() { return mainWidget; }

std::optional<HelpLabel> MainWindowHelp() {
  // MainWindowWidget has no Q_OBJECT, so qobject_cast cannot tell it from other main windows. A
  // null pointer passes through as null.
  const auto* window = dynamic_cast<const MainWindowWidget*>(mainWidget.data());
  return window != nullptr ? window->HelpLink() : std::nullopt;
}

int BelowMenuBar() {
  const auto* window = qobject_cast<const QMainWindow*>(mainWidget.data());
  // The smallest int leaves any other y unchanged when a caller takes the larger of the two.
  if (window == nullptr) return std::numeric_limits<int>::min();
  return window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y();
}

}  // namespace kv2ed::ui
