// Message boxes and the file dialog. They take all input, and no action runs while one is open.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/ui/help.h"

namespace kv2ed::ui {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Symbol { None, Information, Question, Warning, Critical };
enum class Answer { None, Ok, Cancel, Retry, Ignore, Yes, No };

struct BoxStyle {
  Buttons buttons = Buttons::Ok;
  Symbol symbol = Symbol::None;
  Answer preselected = Answer::None;  // none: the first button
  bool needsButton = false;           // Esc and the close button do nothing
};

// A carriage return in the text begins a new line.
Answer ShowBox(std::string_view text, std::string_view title = {}, BoxStyle style = {});

// What F1 shows in every message box from now on. Until it is given, F1 shows nothing there.
void SetBoxHelp(HelpLabel help);

enum class FileUse { Open, Save };

// Empty when cancelled. The mask matches in any case, the file need not exist, and nothing is asked about overwriting.
// F1 shows `help`, and without it what F1 shows in the main window.
std::filesystem::path ChooseFile(FileUse use, std::string_view title, std::string_view mask,
                                 std::optional<HelpLabel> help = {});

}  // namespace kv2ed::ui
