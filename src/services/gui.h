// The help and the manual.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/help.h"

namespace kv2ed {

// Chooses the help and manual files for the language, which must be fixed by now, and registers `HelpObject`.
void GuiLoad();

// Each chooses base + countryCode + "." + extension if the current folder has that file, else fallback + "." +
// extension. Without arguments they answer the earlier choice.
const std::string& SetHelpFileName(std::string_view countryCode = {}, std::string_view base = {},
                                   std::string_view fallback = {}, std::string_view extension = {});
const std::string& SetManualFileName(std::string_view countryCode = {}, std::string_view base = {},
                                     std::string_view fallback = {}, std::string_view extension = {});

// The one help object, which all windows share.
ui::HelpWindow& HelpObject();

// Gives the main window and the message boxes their help links.
void LoadHelpSys();

void ShowManual();

}  // namespace kv2ed
