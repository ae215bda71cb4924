/*
 * Picks the help and manual files by language, and creates the two windows that show them when
 * each is first needed. Each window is a local static whose setup is worked out once, from the
 * file choice and captions of that moment. GuiLoad therefore has to run before the first call of
 * HelpObject or ShowManual.
 */
#include "services/gui.h"

#include "captions/kv2edcap.h"
#include "captions/shell.h"
#include "panels/kv2edpnl.h"
#include "platform/runtime/file.h"
#include "platform/runtime/registry.h"
#include "platform/ui/boxes.h"
#include "services/appsys.h"

namespace kv2ed {
namespace {

struct FileChoice {
  std::string tried;  // also the name of the program's own file of this kind and language
  std::string chosen;

  const std::string& Choose(std::string_view countryCode, std::string_view base, std::string_view fallback,
                            std::string_view extension) {
    // An empty country code means asking, not choosing; the default arguments of the setters end
    // up here.
    if (countryCode.empty()) return chosen;
    tried = std::string(base).append(countryCode).append(".").append(extension);
    // `tried` keeps the language's own name even when the fallback wins, because ViewerOf passes
    // on both. With country code "X", "KV2HX.HLP" is tried first and "KV2HELP.HLP" is the
    // fallback, which is not itself checked.
    chosen = TrustedFileExists(tried) ? tried : std::string(fallback).append(".").append(extension);
    return chosen;
  }
};

FileChoice helpFile;
FileChoice manualFile;

ui::HelpWindow::Setup ViewerOf(const FileChoice& file, const std::string& title, int column) {
  const auto caps = HelpViewerCaps();
  return {.file = file.chosen,
          .ownFile = file.tried,
          .title = title,
          .column = column,
          .generalHelp = HelpKey(HelpTopic::General),
          .keysHelp = HelpKey(HelpTopic::Keys),
          .indexCaption = caps[HelpViewerText::Index],
          .missingFileMessage = caps[HelpViewerText::MissingFile],
          .missingTopicMessage = caps[HelpViewerText::MissingTopic]};
}

}  // namespace

void GuiLoad() {
  SetHelpFileName(CountryCode(), "KV2H", "KV2HELP", "HLP");
  SetManualFileName(CountryCode(), "INTRO", "INTRO", "INF");
  // Registers the function, not its result, so the help window is not created yet.
  RegisterRoutine("HELPOBJECT", HelpObject);
}

const std::string& SetHelpFileName(std::string_view countryCode, std::string_view base, std::string_view fallback,
                                   std::string_view extension) {
  return helpFile.Choose(countryCode, base, fallback, extension);
}

const std::string& SetManualFileName(std::string_view countryCode, std::string_view base, std::string_view fallback,
                                     std::string_view extension) {
  return manualFile.Choose(countryCode, base, fallback, extension);
}

ui::HelpWindow& HelpObject() {
  static ui::HelpWindow help(ViewerOf(helpFile, GuiCaps()[GuiText::HelpTitle], 0));
  return help;
}

void LoadHelpSys() {
  // Needs the root window to be set, and creates the help window if nothing has used it before.
  RootWindow().SetHelpLink({&HelpObject()});
  ui::SetBoxHelp({&HelpObject(), HelpKey(HelpTopic::Messages)});
}

void ShowManual() {
  // Beside the help window, so that each can be read with the other.
  static ui::HelpWindow manual(ViewerOf(manualFile, HelpViewerCaps()[HelpViewerText::ManualTitle], 1));
  manual.ShowHelp(GuiCaps()[GuiText::ManualTopic]);
}

}  // namespace kv2ed
