// Private to the window layer: our texts and Qt's.
#pragma once

#include <QIcon>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace kv2ed::ui {

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);
bool FitsCodePage(const QString& text);

QString PathToQt(const std::filesystem::path& path);
std::filesystem::path PathFromQt(const QString& path);

// For buttons, tabs and menu items, in which Qt would take "&" for a mnemonic and a tab for a shortcut.
QString PlainCaption(std::string_view text);

// A caption in which "~" marks the mnemonic.
QString MnemonicCaption(std::string_view text);

// Qt would take "[*]" in a window's title for a placeholder.
QString PlainTitle(QString title);

QIcon LoadIcon(int number);

}  // namespace kv2ed::ui
