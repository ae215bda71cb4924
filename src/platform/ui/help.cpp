#include "platform/ui/help.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/file.h"
#include "platform/runtime/process.h"
#include "platform/ui/accessible.h"
#include "platform/ui/convert.h"
#include "platform/ui/layout.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr QSize kWindowSize(500, 520);
constexpr QSize kSmallestSize(300, 200);
constexpr int kPageMargin = 14;
constexpr int kHelpIcon = 1;
// Far more than a help file holds; a larger file is none.
constexpr std::size_t kLargestHelpFile = std::size_t{1} << 20;

struct Topic {
  QString key;
  QString title;
  QString text;
};

std::vector<Topic> ParseTopics(const std::string& markdown) {
  static const QRegularExpression heading(R"(^# (.*?)\s*\{#(.+)\}\s*$)");
  std::vector<Topic> topics;
  for (const QString& line : QString::fromStdString(markdown).split('\n')) {
    if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch()) {
      topics.push_back({.key = match.captured(2), .title = match.captured(1)});
    } else if (!topics.empty()) {
      topics.back().text += line + '\n';
    }
  }
  return topics;
}

// The place of a window of at most `wanted`'s size within `free` and clear of `kept`: beside it, below or above, as
// near to `wanted` as it can be, and on the side where it keeps the most of its size. Empty where no side has room
// for the smallest window.
QRect Beside(QRect kept, QRect wanted, QRect free) {
  const std::array<QRect, 4> sides{QRect(QPoint(kept.right() + 1, free.top()), free.bottomRight()),
                                   QRect(free.topLeft(), QPoint(kept.left() - 1, free.bottom())),
                                   QRect(QPoint(free.left(), kept.bottom() + 1), free.bottomRight()),
                                   QRect(free.topLeft(), QPoint(free.right(), kept.top() - 1))};
  QRect place;
  for (const QRect& side : sides) {
    const QRect room = side & free;
    const QSize size = wanted.size().boundedTo(room.size());
    if (room.isEmpty() || size.width() < kSmallestSize.width() || size.height() < kSmallestSize.height()) continue;
    if (size.width() * size.height() <= place.width() * place.height()) continue;
    place = {QPoint(std::clamp(wanted.left(), room.left(), room.right() + 1 - size.width()),
                    std::clamp(wanted.top(), room.top(), room.bottom() + 1 - size.height())),
             size};
  }
  return place;
}

// -1 for a key that goes back in the history, 1 for one that goes forward, else 0.
int HistoryStep(QKeyCombination key) {
  if (key == QKeyCombination(Qt::AltModifier, Qt::Key_Left) || key == QKeyCombination(Qt::Key_Backspace)) return -1;
  return key == QKeyCombination(Qt::AltModifier, Qt::Key_Right) ? 1 : 0;
}

class Page : public QTextBrowser {
 public:
  Page(QWidget* parent, std::function<void(int)> step) : QTextBrowser(parent), step_(std::move(step)) {
    GiveAccount(*this, Account::HelpPage);
    setOpenLinks(false);
    document()->setDocumentMargin(kPageMargin);
  }

  void Show(const QString& markdown, int scrolled) {
    document()->setMarkdown(markdown, {QTextDocument::MarkdownDialectGitHub, QTextDocument::MarkdownNoHTML});
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(scrolled);
    FocusNewText(*this);
  }

  void ShowMessage(const QString& text) {
    setPlainText(text);
    FocusNewText(*this);
  }

  // An empty resource, not a missing one: for that Qt would go on to look on the disk.
  QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return QByteArray(""); }

 protected:
  // Tab and Shift+Tab go from link to link, and on from the last to the first. Qt would stop between them at the page
  // with no link selected, of which readers hear nothing; the page has no other control to go to.
  bool focusNextPrevChild(bool next) override {
    bool moved = QTextBrowser::focusNextPrevChild(next);
    if (!textCursor().hasSelection()) moved = QTextBrowser::focusNextPrevChild(next);
    if (moved && hasFocus()) FocusSelectedLink(*this);
    return moved;
  }

  // The history is the viewer's, since the pages are made from the file and have no address.
  void keyPressEvent(QKeyEvent* event) override {
    if (const int step = HistoryStep(event->keyCombination())) {
      step_(step);
    } else {
      QTextBrowser::keyPressEvent(event);
    }
  }

 private:
  std::function<void(int)> step_;
};

}  // namespace

class HelpWindow::Viewer {
 public:
  explicit Viewer(const Setup& setup) : setup_(setup) {}
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;
  ~Viewer() { delete window_; }

  // The empty key stands for the index. A topic other than the one shown goes into the history after it, in place of
  // those that Back has left; the one shown starts again at the top.
  void Show(const QString& key) {
    if (!window_) CreateWindow();
    if (shown_ >= 0 && history_[shown_].key == key) {
      history_[shown_].scrolled = 0;
    } else {
      if (shown_ >= 0) Leave();
      history_.resize(shown_ + 1);
      history_.push_back({.key = key});
      ++shown_;
    }
    Read(history_[shown_]);
    // Made smaller to stand beside a dialog, the window takes its own place again, unless it has been resized since.
    if (window_->size() == givenSize_) Place(ownPlace_);
    givenSize_ = {};
    const QWidget* asking = QApplication::activeWindow();
    if (asking != nullptr && asking->isVisible() && asking->windowType() == Qt::Dialog) LeaveFree(*asking);
    if (asking != nullptr && asking == QApplication::activeModalWidget()) StayWith(*asking);
    BringToFront(*window_);
  }

 private:
  struct Visit {
    QString key;
    int scrolled = 0;
  };

  void Step(int step) {
    if (shown_ + step < 0 || shown_ + step >= std::ssize(history_)) return;
    Leave();
    shown_ += step;
    Read(history_[shown_]);
  }

  // Keeps the place in the topic, for coming back to it.
  void Leave() { history_[shown_].scrolled = page_->verticalScrollBar()->value(); }

  void Read(const Visit& visit) {
    const std::filesystem::path file =
        TrustedFileExists(setup_.file) ? setup_.file : DataFolder() / "help" / setup_.ownFile;
    if (const std::optional<std::string> markdown = ReadSharedFile(file, kLargestHelpFile)) {
      const std::vector<Topic> topics = ParseTopics(*markdown);
      page_->Show(visit.key.isEmpty() ? IndexPage(topics) : TopicPage(topics, visit.key), visit.scrolled);
    } else {
      page_->ShowMessage(ToQt(setup_.missingFileMessage) + ' ' + PathToQt(file));
    }
  }

  // Where the screen has room, help stands beside the window that asked for it, below or above, and else at least
  // clear of its buttons, so that the user can go on there at once.
  void LeaveFree(const QWidget& asking) {
    QRect buttons;
    for (const QPushButton* button : asking.findChildren<QPushButton*>()) {
      if (button->isVisible()) buttons |= QRect(button->mapToGlobal(QPoint()), button->size());
    }
    for (const QRect& kept : {asking.frameGeometry(), buttons}) {
      if (!QRect(window_->pos(), OutsideFrame(window_->size())).intersects(kept)) return;
      if (const QRect place = Beside(kept, UsualPlace(), FreeArea()); !place.isEmpty()) return StandAside(place);
    }
  }

  // A window that takes all input, as a file dialog does, blocks every other, and the window manager keeps it in front
  // of them. Help that it asks for is one of its windows, which can be read and used, until it has gone.
  void StayWith(const QWidget& modal) {
    window_->winId();
    QWindow& own = *window_->windowHandle();
    if (own.transientParent() == modal.windowHandle()) return;
    QObject::connect(&modal, &QObject::destroyed, window_,
                     [&own, before = QPointer(own.transientParent())] { own.setTransientParent(before); });
    own.setTransientParent(modal.windowHandle());
  }

  void StandAside(QRect place) {
    const QRect own(window_->pos(), OutsideFrame(window_->size()));
    Place(place);
    if (place.size() == own.size()) return;
    ownPlace_ = own;
    givenSize_ = window_->size();
  }

  // At the right edge of the screen, since dialogs stand on the left; one that finds no room keeps to the left edge.
  // Below the main window's menu bar where the screen has room, so that a click can always reach the menu.
  QRect UsualPlace() const {
    const QRect screen = window_->screen()->availableGeometry();
    const int middle = screen.center().y() - kWindowSize.height() / 2;
    return {QPoint(std::max(screen.left(), screen.right() + 1 - (setup_.column + 1) * kWindowSize.width()),
                   std::max(FreeArea().top(), middle)),
            kWindowSize};
  }

  QRect FreeArea() const {
    QRect free = window_->screen()->availableGeometry();
    free.setTop(std::max(free.top(), std::min(BelowMenuBar(), free.bottom() + 1 - kWindowSize.height())));
    return free;
  }

  // `place` includes the frame.
  void Place(QRect place) {
    window_->resize(InsideFrame(place.size()));
    window_->move(place.topLeft());
  }

  void CreateWindow() {
    // A window of its own, not a dialog of the main window, which the window manager would keep in front of it.
    window_ = new QDialog(MainWidget(), Qt::Window);
    window_->setWindowTitle(ToQt(setup_.title));
    window_->setWindowIcon(LoadIcon(kHelpIcon));
    Place(UsualPlace());
    page_ = new Page(window_, [this](int step) { Step(step); });
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins({});
    layout->addWidget(page_);
    QObject::connect(page_, &QTextBrowser::anchorClicked, [this](const QUrl& link) {
      if (link.toString().startsWith('#')) Show(link.fragment());
    });
  }

  QString IndexPage(std::vector<Topic> topics) const {
    std::ranges::sort(topics, std::less(), [](const Topic& topic) { return topic.title.toLower(); });
    QString page = "# " + ToQt(setup_.indexCaption) + "\n\n";
    for (const Topic& topic : topics) page += "- [" + topic.title + "](#" + topic.key + ")\n";
    return page;
  }

  QString TopicPage(const std::vector<Topic>& topics, const QString& key) const {
    const auto topic = std::ranges::find(topics, key, &Topic::key);
    const QString page =
        topic != topics.end() ? "# " + topic->title + '\n' + topic->text : ToQt(setup_.missingTopicMessage) + ' ' + key;
    return page + "\n\n[" + ToQt(setup_.indexCaption) + "](#)";
  }

  const Setup& setup_;
  QPointer<QDialog> window_;
  Page* page_ = nullptr;
  std::vector<Visit> history_;
  std::ptrdiff_t shown_ = -1;  // in `history_`
  // Where the window stood aside in a size not its own: the place that it had before, and the size that it was given.
  QRect ownPlace_;
  QSize givenSize_;
};

HelpWindow::HelpWindow(Setup setup) : setup_(std::move(setup)), viewer_(std::make_unique<Viewer>(setup_)) {}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowHelp(std::string_view topic) { viewer_->Show(ToQt(topic)); }

void HelpWindow::ShowIndex() { viewer_->Show({}); }

void HelpLabel::Show() const {
  if (topic.empty()) {
    helpObject->ShowGeneralHelp();
  } else {
    helpObject->ShowHelp(topic);
  }
}

}  // namespace kv2ed::ui
