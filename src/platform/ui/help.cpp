#include "platform/ui/help.h"

#include <QDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/file.h"
#include "platform/runtime/process.h"
#include "platform/ui/convert.h"
#include "platform/ui/layout.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr QSize kWindowSize(500, 520);
constexpr int kPageMargin = 14;
constexpr int kHelpIcon = 1;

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

class Page : public QTextBrowser {
 public:
  explicit Page(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    document()->setDocumentMargin(kPageMargin);
  }

  void Show(const QString& markdown) {
    document()->setMarkdown(markdown, {QTextDocument::MarkdownDialectGitHub, QTextDocument::MarkdownNoHTML});
    moveCursor(QTextCursor::Start);
  }

  // An empty resource, not a missing one: for that Qt would go on to look on the disk.
  QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return QByteArray(""); }
};

}  // namespace

class HelpWindow::Viewer {
 public:
  explicit Viewer(const Setup& setup) : setup_(setup) {}
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;
  ~Viewer() { delete window_; }

  // The empty key stands for the index.
  void Show(const QString& key) {
    if (!window_) CreateWindow();
    const std::filesystem::path file = FileExists(setup_.file) ? setup_.file : DataFolder() / "help" / setup_.ownFile;
    if (const std::optional<std::string> markdown = ReadSharedFile(file)) {
      const std::vector<Topic> topics = ParseTopics(*markdown);
      page_->Show(key.isEmpty() ? IndexPage(topics) : TopicPage(topics, key));
    } else {
      page_->setPlainText(ToQt(setup_.missingFileMessage) + ' ' + PathToQt(file));
    }
    BringToFront(*window_);
  }

 private:
  void CreateWindow() {
    window_ = new QDialog(MainWidget());
    window_->setWindowTitle(ToQt(setup_.title));
    window_->setWindowIcon(LoadIcon(kHelpIcon));
    // At the right edge of the screen, since dialogs stand on the left; one that finds no room keeps to the left edge.
    const QRect screen = window_->screen()->availableGeometry();
    window_->resize(InsideFrame(kWindowSize));
    window_->move(std::max(screen.left(), screen.right() + 1 - (setup_.column + 1) * kWindowSize.width()),
                  screen.center().y() - kWindowSize.height() / 2);
    page_ = new Page(window_);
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
