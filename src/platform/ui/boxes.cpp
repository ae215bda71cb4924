#include "platform/ui/boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/runtime/error.h"
#include "platform/ui/accessible.h"
#include "platform/ui/convert.h"
#include "platform/ui/layout.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr int kTitleBarButtonsWidth = 100;

// The file dialog's side bar takes at most this share of its width.
constexpr int kSidebarShare = 4;

struct ButtonMeaning {
  QMessageBox::StandardButton button;
  Answer answer;
};

constexpr std::array<ButtonMeaning, 4> kMeanings{{{QMessageBox::Ok, Answer::Ok},
                                                  {QMessageBox::Cancel, Answer::Cancel},
                                                  {QMessageBox::Yes, Answer::Yes},
                                                  {QMessageBox::No, Answer::No}}};

// What F1 shows in every message box.
std::optional<HelpLabel> boxHelp;

// A box or a dialog that takes all input keeps every key to its buttons, fields and lists, F1 too. Its help is shown at
// once, since the program's events wait until it has ended.
void ShowHelpOnF1(QWidget& window, std::function<std::optional<HelpLabel>()> help) {
  QObject::connect(new QShortcut(Qt::Key_F1, &window), &QShortcut::activated, &window, [help = std::move(help)] {
    if (const std::optional<HelpLabel> label = help()) RunGuarded([&] { label->Show(); });
  });
}

class Box : public QMessageBox {
 public:
  Box(QWidget* parent, bool needsButton) : QMessageBox(parent), needsButton_(needsButton) {
    ShowHelpOnF1(*this, [] { return boxHelp; });
  }

  // Qt sizes a box by its text alone, which cuts off a title that is longer.
  void MakeRoomForTitle() {
    QFont titleFont = font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtonsWidth;
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!needsButton_ || !event->matches(QKeySequence::Cancel)) QMessageBox::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    if (needsButton_) {
      event->ignore();
    } else {
      QMessageBox::closeEvent(event);
    }
  }

 private:
  bool needsButton_;
};

enum FileColumn { kName, kSize, kType, kDate, kFileColumns };

// Qt's file list writes sizes and dates in the system's locale; these follow the program's language. A name's tooltip
// shows it whole, for where its column is too narrow.
class FileTexts : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  static QString Size(const QFileInfo& file) { return QLocale().formattedDataSize(file.size()); }
  static QString Date(const QFileInfo& file) { return QLocale().toString(file.lastModified(), QLocale::ShortFormat); }

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source = mapToSource(index);
    if (role == Qt::DisplayRole && index.column() == kSize && !files->isDir(source)) {
      return Size(files->fileInfo(source));
    }
    if (role == Qt::DisplayRole && index.column() == kDate) return Date(files->fileInfo(source));
    if (role == Qt::ToolTipRole && index.column() == kName) return files->fileName(source);
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt's own dialog, because the desktops' dialogs differ on case and on overwriting. Qt opens it with columns too narrow
// for their texts, or as wide as they were when a dialog last closed, in any folder, and with the side bar as wide as
// it was then, on whatever screen, or too narrow for its entries where none was kept.
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, std::optional<HelpLabel> help) : QFileDialog(parent), help_(std::move(help)) {
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    setProxyModel(new FileTexts(this));
    LabelDropDownLists();
    connect(findChild<QFileSystemModel*>(), &QFileSystemModel::rootPathChanged, this, [this](const QString& folder) {
      if (isVisible()) Fit(folder);
    });
    ShowHelpOnF1(*this, [this] { return help_ ? help_ : MainWindowHelp(); });
  }

 protected:
  // Only now are the list's width and its columns' known, and the dialog is not yet on screen.
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    Fit(directory().path());
  }

 private:
  // Qt leaves its drop-down lists without their labels, so that readers would announce them by their entries, and
  // tells them and the name of the file as it does, where the program's own are told better.
  void LabelDropDownLists() {
    for (const auto& [label, list] :
         {std::pair("lookInLabel", "lookInCombo"), std::pair("fileTypeLabel", "fileTypeCombo")}) {
      auto* caption = findChild<QLabel*>(label);
      auto* box = findChild<QComboBox*>(list);
      if (box == nullptr) continue;
      GiveAccount(*box, Account::DropDown);
      GiveAccount(*box->view(), Account::List);
      if (caption != nullptr && caption->buddy() == nullptr) caption->setBuddy(box);
    }
    if (auto* name = findChild<QLineEdit*>("fileNameEdit")) GiveAccount(*name, Account::TextField);
    // Qt's account of a list ends the program where a reader asks for a row past its end. Those of one column take the
    // program's; the files in detail, in four columns, keep Qt's, and such requests of it are refused on the bus.
    for (const char* list : {"sidebar", "listView"}) {
      if (auto* entries = findChild<QListView*>(list)) GiveAccount(*entries, Account::List);
    }
  }

  // Qt's own names for the parts of its dialog. A Qt that names a part otherwise leaves it as Qt sizes it.
  QTreeView* List() const { return findChild<QTreeView*>("treeView"); }
  QSplitter* Splitter() const { return findChild<QSplitter*>("splitter"); }  // of the side bar and the rest
  QListView* Sidebar() const { return findChild<QListView*>("sidebar"); }

  // The style keeps a margin on either side of a cell's text twice: once in placing the text and again in drawing it.
  int TextMargins(const QTreeView& list) const {
    return 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
  }

  // Fits the side bar to what its entries need to be shown whole, within its share of the dialog's `width`. Returns
  // the width that it gave the rest.
  int FitSidebar(int width) {
    QSplitter* splitter = Splitter();
    const QListView* sidebar = Sidebar();
    if (splitter == nullptr || sidebar == nullptr) return 0;
    const int needs = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth();
    QList<int> parts = splitter->sizes();
    const int given = parts.front() - std::min(std::max(parts.front(), needs), width / kSidebarShare);
    parts.front() -= given;
    parts.back() += given;
    splitter->setSizes(parts);
    return given;
  }

  // Fits the side bar, and widens the dialog to the columns as far as the screen's free area lets it, and no further;
  // where the room is still short, the names give way, since a tooltip shows them whole.
  void Fit(const QString& folder) {
    const QRect screen = this->screen()->availableGeometry();
    const QSize most = InsideFrame(screen.size());
    QSize size = this->size().boundedTo(most);
    QTreeView* list = List();
    if (list == nullptr) {
      FitSidebar(size.width());
      return;
    }
    int room = list->viewport()->width() + size.width() - width();
    room += FitSidebar(size.width());

    const std::array<int, kFileColumns> widths = ColumnWidths(*list, folder);
    QHeaderView& header = *list->header();
    int others = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = kSize; column < kFileColumns; ++column) {
      header.resizeSection(column, widths.at(column));
      if (!header.isSectionHidden(column)) others += widths.at(column);
    }
    const int grown = std::clamp(others + widths.at(kName) - room, 0, most.width() - size.width());
    size.rwidth() += grown;
    room += grown;
    header.resizeSection(kName, std::max(room - others, header.sectionSizeHint(kName)));

    const QSize outer = OutsideFrame(size);
    const auto within = [](int start, int length, int first, int end) {
      return std::max(first, std::min(start, end - length));
    };
    move(within(x() - grown / 2, outer.width(), screen.left(), screen.right() + 1),
         within(y(), outer.height(), screen.top(), screen.bottom() + 1));
    resize(size);
  }

  // What the texts of the folder need, and those of a large file of a late date.
  std::array<int, kFileColumns> ColumnWidths(const QTreeView& list, const QString& folder) const {
    constexpr qint64 kLargeSize = 1023 * 1024;
    const QDateTime lateDate(QDate(1999, 12, 28), QTime(22, 48));
    const QFileIconProvider types;
    const QFontMetricsF font(list.font());
    std::array<qreal, kFileColumns> texts{};
    const auto fit = [&](FileColumn column, const QString& text) {
      texts.at(column) = std::max(texts.at(column), font.horizontalAdvance(text));
    };
    fit(kSize, QLocale().formattedDataSize(kLargeSize));
    fit(kDate, QLocale().toString(lateDate, QLocale::ShortFormat));
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(nameFilters(), QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot)) {
      fit(kName, entry.fileName());
      if (!entry.isDir()) fit(kSize, FileTexts::Size(entry));
      fit(kType, types.type(entry));
      fit(kDate, FileTexts::Date(entry));
    }

    const QHeaderView& header = *list.header();
    const int icon = list.iconSize().width() + list.indentation();
    std::array<int, kFileColumns> widths{};
    for (int column = kName; column < kFileColumns; ++column) {
      const int text = static_cast<int>(std::ceil(texts.at(column))) + TextMargins(list) + (column == kName ? icon : 0);
      widths.at(column) = std::max(header.sectionSizeHint(column), text);
    }
    return widths;
  }

  std::optional<HelpLabel> help_;
};

QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::Ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(Symbol symbol) {
  switch (symbol) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Question: return QMessageBox::Question;
    case Symbol::Warning: return QMessageBox::Warning;
    case Symbol::Critical: return QMessageBox::Critical;
    case Symbol::None: break;
  }
  return QMessageBox::NoIcon;
}

QWidget* Owner() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : MainWidget();
}

}  // namespace

Answer ShowBox(std::string_view text, std::string_view title, BoxStyle style) {
  Box box(Owner(), style.needsButton);
  box.setWindowTitle(PlainTitle(ToQt(title)));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQt(text).replace('\r', '\n'));
  box.setIcon(ToQtIcon(style.symbol));
  box.setStandardButtons(ToQtButtons(style.buttons));
  const auto* preselected = std::ranges::find(kMeanings, style.preselected, &ButtonMeaning::answer);
  const auto first = style.buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::Ok;
  box.setDefaultButton(preselected != kMeanings.end() ? preselected->button : first);
  box.MakeRoomForTitle();

  box.exec();
  const auto* pressed = std::ranges::find(kMeanings, box.standardButton(box.clickedButton()), &ButtonMeaning::button);
  return pressed != kMeanings.end() ? pressed->answer : Answer::None;
}

void SetBoxHelp(HelpLabel help) { boxHelp = std::move(help); }

std::filesystem::path ChooseFile(FileUse use, std::string_view title, std::string_view mask,
                                 std::optional<HelpLabel> help) {
  static QString lastFolder = QDir::currentPath();

  FileDialog dialog(Owner(), std::move(help));
  dialog.setWindowTitle(ToQt(title));
  dialog.setNameFilter(ToQt(mask));
  dialog.setAcceptMode(use == FileUse::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(lastFolder);
  if (dialog.exec() != QDialog::Accepted) return {};

  // The next dialog starts in the chosen file's folder, whether it was browsed to or named in a path typed whole. Qt
  // starts in the folder shown before where that folder is not there, as one in a name to save under may not be.
  const QString chosen = dialog.selectedFiles().value(0);
  lastFolder = QFileInfo(chosen).absolutePath();
  return PathFromQt(chosen);
}

}  // namespace kv2ed::ui
