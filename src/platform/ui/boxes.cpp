#include "platform/ui/boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <array>

#include "platform/ui/convert.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

constexpr int kTitleBarButtonsWidth = 100;

struct ButtonMeaning {
  QMessageBox::StandardButton button;
  Answer answer;
};

constexpr std::array<ButtonMeaning, 4> kMeanings{{{QMessageBox::Ok, Answer::Ok},
                                                  {QMessageBox::Cancel, Answer::Cancel},
                                                  {QMessageBox::Yes, Answer::Yes},
                                                  {QMessageBox::No, Answer::No}}};

class Box : public QMessageBox {
 public:
  Box(QWidget* parent, bool needsButton) : QMessageBox(parent), needsButton_(needsButton) {}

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

std::filesystem::path ChooseFile(FileUse use, std::string_view title, std::string_view mask) {
  static QString lastFolder = QDir::currentPath();

  // Qt's own dialog, because the desktops' dialogs differ on case and on overwriting.
  QFileDialog dialog(Owner());
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setWindowTitle(ToQt(title));
  dialog.setNameFilter(ToQt(mask));
  dialog.setAcceptMode(use == FileUse::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(lastFolder);
  if (dialog.exec() != QDialog::Accepted) return {};

  lastFolder = dialog.directory().path();
  return PathFromQt(dialog.selectedFiles().value(0));
}

}  // namespace kv2ed::ui
