/*
 * Turns the program's single-byte texts and its paths into Qt's strings and back, and escapes what
 * Qt would interpret in captions and titles.
 */
#include "platform/ui/convert.h"

#include <QFile>
#include <QPixmap>
#include <algorithm>

#include "platform/runtime/codepage.h"
#include "platform/runtime/process.h"

namespace kv2ed::ui {

QString ToQt(std::string_view text) {
  QString converted;
  converted.reserve(std::ssize(text));
  for (const char byte : text) converted += QChar(ToUnicode(byte));
  return converted;
}

std::string FromQt(const QString& text) {
  std::string converted;
  // A character outside the code page becomes '?', so its value is lost; `FitsCodePage` tells
  // beforehand.
  for (const QChar c : text) converted += FromUnicode(c.unicode()).value_or('?');
  return converted;
}

bool FitsCodePage(const QString& text) {
  return std::ranges::all_of(text, [](QChar c) { return !c.isNull() && FromUnicode(c.unicode()); });
}

QString PathToQt(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

std::filesystem::path PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString PlainCaption(std::string_view text) { return ToQt(text).replace('&', "&&").replace('\t', ' '); }

// The ampersands must be doubled before the tildes are replaced, or the mnemonic's own mark would
// be doubled too: "~Cut & paste" becomes "&Cut && paste".
QString MnemonicCaption(std::string_view text) { return PlainCaption(text).replace('~', '&'); }

QString PlainTitle(QString title) { return title.replace("[*]", "[*][*]"); }

QIcon LoadIcon(int number) { return QPixmap(PathToQt(DataFolder() / "icons" / (std::to_string(number) + ".png"))); }

}  // namespace kv2ed::ui
