#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/ui/accessible.h"
#include "platform/ui/convert.h"
#include "platform/ui/dialog.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

using Kind = Window::Peer::Kind;

// Room around a text for a frame. Qt's own hints are more generous, and would blow the dialogs up.
constexpr QSize kFramePadding(12, 6);

// The steps in which a label that breaks its words tries larger scales.
constexpr double kScaleStep = 0.01;

QSize FramedSize(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text) + kFramePadding;
}

// The room that a label which breaks its words needs: its place, at the smallest scale at which every word fits into a
// line and every line into the place. On one line the caption fits at the latest.
QSize BrokenLinesSize(const QLabel& label, Rect place) {
  const QFontMetrics font = label.fontMetrics();
  const QSize oneLine = font.size(0, label.text());
  int widestWord = 0;
  for (const QString& word : label.text().split(' ')) widestWord = std::max(widestWord, font.horizontalAdvance(word));
  const double oneLineScale = std::max(static_cast<double>(oneLine.width()) / place.width,
                                       static_cast<double>(oneLine.height()) / place.height);
  for (double scale = 1; scale < oneLineScale; scale += kScaleStep) {
    const QSize room(static_cast<int>(std::ceil(place.width * scale)),
                     static_cast<int>(std::ceil(place.height * scale)));
    if (widestWord <= room.width() && label.heightForWidth(room.width()) <= room.height()) return room;
  }
  return oneLine;
}

// A label that may show a value, which Tab then reaches. Qt would give it a text document as it takes the focus, and
// tell readers its text as removed and inserted anew.
class StaticLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Past QLabel's own, which makes the document.
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  }
};

class ElidingLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width(), Qt::TextSingleLine);
    QPainter(this).drawText(rect(), Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }
};

// Takes what typing could put into a field: characters of the code page that print. A reader or the clipboard could
// bring tabs, line ends and escapes, which a keyboard types none of. Those that the program's own text holds stay.
class TypedTextValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& text, int& /*position*/) const override {
    return FitsCodePage(text) && std::ranges::includes(given_, Untyped(text)) ? Acceptable : Invalid;
  }

  void Given(const QString& text) { given_ = Untyped(text); }

 private:
  // Sorted, as a set that may hold a character more than once.
  static QString Untyped(const QString& text) {
    QString untyped;
    std::ranges::copy_if(text, std::back_inserter(untyped), [](QChar c) { return !c.isPrint(); });
    std::ranges::sort(untyped);
    return untyped;
  }

  QString given_;
};

// The button that has the focus is the default while it has it, and is shown and named so; once the focus has left the
// buttons, OK is the default again. Qt's auto-default buttons do the same, but give a dialog that has no OK a default.
class PushButton : public QPushButton {
 public:
  explicit PushButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

  void MakeOk() {
    ok_ = true;
    setDefault(true);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    setDefault(true);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QPushButton::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;
    setDefault(false);
    for (PushButton* button : window()->findChildren<PushButton*>()) {
      if (button->ok_) button->setDefault(true);
    }
  }

 private:
  bool ok_ = false;
};

// The dialog moves the focus and the check within a group of radio buttons, for every arrow key and from its last
// button to its first. Qt would move them only to a button that lies in the arrow's direction, and the check only from
// a checked button.
class RadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ||
                       event->key() == Qt::Key_Down;
    if (arrow) {
      event->ignore();
    } else {
      QRadioButton::keyPressEvent(event);
    }
  }
};

template <class Button>
void CreateToggle(Window::Peer& peer, std::string_view caption) {
  auto* button = peer.Create<Button>();
  GiveAccount(*button, Account::Button);
  button->setText(PlainCaption(caption));
  if (!caption.empty()) peer.neededSize = [button] { return button->sizeHint(); };
}

void ShowFromStart(QLineEdit& field, const QString& text) {
  field.setText(text);
  field.setCursorPosition(0);
}

struct PageKey {
  QKeyCombination keys;
  int step;
};

// Ctrl+Shift+Backtab, as the keyboard sends it, finds Ctrl+Shift+Tab too.
constexpr std::array<PageKey, 4> kPageKeys{{{Qt::CTRL | Qt::Key_Tab, 1},
                                            {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                            {Qt::CTRL | Qt::Key_PageDown, 1},
                                            {Qt::CTRL | Qt::Key_PageUp, -1}}};

void TurnPage(QTabWidget& tabs, int step) {
  if (tabs.count() == 0) return;
  tabs.setCurrentIndex((tabs.currentIndex() + step + tabs.count()) % tabs.count());
}

}  // namespace

StaticWindow::StaticWindow(Window& parent, Rect place, std::string_view caption, Align align) : Control(parent, place) {
  auto* label = GetPeer().Create<StaticLabel>(Kind::Label);
  GiveAccount(*label, Account::Label);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignVCenter | (align == Align::Right ? Qt::AlignRight : Qt::AlignLeft));
  GetPeer().neededSize = [label] { return label->sizeHint(); };
  SetCaption(caption);
}

void StaticWindow::SetCaption(std::string_view caption) {
  auto* label = GetPeer().As<QLabel>();
  label->setText(ToQt(caption));
  if (GetPeer().explained) GetPeer().explained->setAccessibleDescription(SpokenName(*label));
  GetPeer().ContentChanged();
}

void StaticWindow::BreakWords() {
  auto* label = GetPeer().As<QLabel>();
  label->setWordWrap(true);
  GetPeer().neededSize = [label, place = GetPeer().place] { return BrokenLinesSize(*label, place); };
}

NameLabel::NameLabel(Window& parent, Rect place) : Control(parent, place) {
  auto* label = GetPeer().Create<ElidingLabel>(Kind::NameLabel);
  GiveAccount(*label, Account::Label);
  label->setTextFormat(Qt::PlainText);
}

void NameLabel::SetCaption(std::string_view caption, std::size_t shown) {
  auto* label = GetPeer().As<QLabel>();
  label->setText(ToQt(caption.substr(0, shown)));
  label->setAccessibleName(shown < caption.size() ? ToQt(caption) : QString());
}

GroupBox::GroupBox(Window& parent, Rect place, std::string_view caption) : Control(parent, place) {
  auto* box = GetPeer().Create<QGroupBox>(Kind::Frame);
  box->setTitle(PlainCaption(caption));
  // Qt would name a group inside another after the outer one.
  box->setAccessibleName(ToQt(caption));
  box->lower();
}

PushButtonWindow::PushButtonWindow(Window& parent, Rect place, std::string_view caption, Role role)
    : Control(parent, place) {
  Peer& peer = GetPeer();
  auto* button = peer.Create<PushButton>();
  GiveAccount(*button, Account::Button);
  button->setText(PlainCaption(caption));
  if (role == Role::Ok) {
    button->MakeOk();
    peer.dialog->GetPeer().okButton = button;
  }
  if (role == Role::Cancel) peer.dialog->GetPeer().cancelButton = button;
  peer.neededSize = [button] { return FramedSize(*button, button->text()); };
  QObject::connect(button, &QPushButton::clicked, [this] { GetPeer().Post(Activate); });
}

void ToggleButton::SetData(bool on) { GetPeer().As<QAbstractButton>()->setChecked(on); }

bool ToggleButton::GetData() const { return GetPeer().As<QAbstractButton>()->isChecked(); }

CheckBoxWindow::CheckBoxWindow(Window& parent, Rect place, std::string_view caption) : ToggleButton(parent, place) {
  CreateToggle<QCheckBox>(GetPeer(), caption);
}

RadioButtonWindow::RadioButtonWindow(Window& parent, Rect place, std::string_view caption)
    : ToggleButton(parent, place) {
  CreateToggle<RadioButton>(GetPeer(), caption);
}

EntryFieldWindow::EntryFieldWindow(Window& parent, Rect place) : Control(parent, place) {
  auto* field = GetPeer().Create<QLineEdit>();
  GiveAccount(*field, Account::TextField);
  field->setReadOnly(true);
  GetPeer().neededSize = [field] { return FramedSize(*field, "0"); };
}

EntryFieldWindow::EntryFieldWindow(Window& parent, Rect place, int bufferLength) : EntryFieldWindow(parent, place) {
  auto* field = GetPeer().As<QLineEdit>();
  field->setReadOnly(false);
  field->setMaxLength(bufferLength);
  field->setValidator(new TypedTextValidator(field));
}

void EntryFieldWindow::SetData(std::string_view text) {
  auto* field = GetPeer().As<QLineEdit>();
  if (auto* typed = field->findChild<TypedTextValidator*>()) typed->Given(ToQt(text));
  ShowFromStart(*field, ToQt(text));
}

std::string EntryFieldWindow::GetData() const { return FromQt(GetPeer().As<QLineEdit>()->text()); }

void EntryFieldWindow::ShowPath(const std::filesystem::path& path) {
  ShowFromStart(*GetPeer().As<QLineEdit>(), PathToQt(path));
}

TextWindow::TextWindow(Window& parent, Rect place) : Control(parent, place) {
  auto* view = GetPeer().Create<QPlainTextEdit>();
  view->setReadOnly(true);
  view->setTabChangesFocus(true);
}

void TextWindow::UseCharacterGrid(int rows, int columns) {
  auto* view = GetPeer().As<QPlainTextEdit>();
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  GetPeer().neededSize = [=] {
    const QFontMetrics font = view->fontMetrics();
    const int width = font.horizontalAdvance(QString(columns, '0')) + view->verticalScrollBar()->sizeHint().width();
    return QSize(width, rows * font.lineSpacing()) + kFramePadding;
  };
}

// Readers read of a text only the line where its caret stands, which is none before the text is moved through; so they
// hear the whole text as its description when they reach it.
void TextWindow::SetData(std::string_view text) {
  auto* view = GetPeer().As<QPlainTextEdit>();
  view->setPlainText(ToQt(text));
  view->setAccessibleDescription(view->toPlainText().trimmed());
}

Notebook::Notebook(Window& parent, Rect place) : Control(parent, place) {
  auto* tabs = GetPeer().Create<QTabWidget>(Kind::Notebook);
  GiveAccount(*tabs, Account::Notebook);
  GiveAccount(*tabs->tabBar(), Account::NotebookTabs);
  if (auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    GiveAccount(*pages, Account::NotebookPages);
  }
  tabs->tabBar()->setExpanding(true);
  // Qt turns the pages only for keys pressed inside the notebook, and a control on a page may take them first.
  for (const PageKey& key : kPageKeys) {
    new QShortcut(key.keys, tabs, [tabs, step = key.step] { TurnPage(*tabs, step); });
  }
}

TabPageWindow::TabPageWindow(Notebook& notebook, std::string_view caption) : Control(notebook, {}) {
  auto* tabs = notebook.GetPeer().As<QTabWidget>();
  auto* page = GetPeer().Create<QWidget>(Kind::Page);
  GiveAccount(*page, Account::NotebookPage);
  page->setAccessibleName(ToQt(caption));
  // In the dialog's own colour, where the style would show the lighter colour of the frame around the pages.
  page->setBackgroundRole(QPalette::Window);
  page->setAutoFillBackground(true);
  const int index = tabs->addTab(page, PlainCaption(caption));
  QObject::connect(tabs, &QTabWidget::currentChanged, page, [this, index](int current) {
    if (current == index) GetPeer().Post(TabActivate);
  });
}

void TabPageWindow::Maximize() {
  auto* tabs = GetPeer().parent->As<QTabWidget>();
  const QSignalBlocker quiet(tabs);
  tabs->setCurrentWidget(GetPeer().widget);
}

}  // namespace kv2ed::ui
