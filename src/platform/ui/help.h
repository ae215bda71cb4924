// The viewer for help files and manuals. Such a file is Markdown in UTF-8, with one section for each topic:
//
//   # Title {#key}
//
// The key is a topic number or a keyword, and `[text](#key)` links to it. No link leads out of the file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kv2ed::ui {

class HelpWindow {
 public:
  struct Setup {
    std::filesystem::path file;
    std::filesystem::path ownFile;  // in the program's help folder; shown when `file` does not exist
    std::string title;
    int column;  // help windows stand side by side, column 0 at the right edge of the screen
    std::string generalHelp;
    std::string keysHelp;
    std::string indexCaption;
    std::string missingFileMessage;
    std::string missingTopicMessage;
  };

  explicit HelpWindow(Setup setup);
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;
  ~HelpWindow();

  void ShowHelp(std::string_view topic);
  void ShowIndex();
  void ShowGeneralHelp() { ShowHelp(setup_.generalHelp); }
  void ShowKeysHelp() { ShowHelp(setup_.keysHelp); }

 private:
  class Viewer;

  Setup setup_;
  std::unique_ptr<Viewer> viewer_;
};

// A topic of a help window; without a topic, its general help.
struct HelpLabel {
  HelpWindow* helpObject;
  std::string topic;

  void Show() const;
};

}  // namespace kv2ed::ui
