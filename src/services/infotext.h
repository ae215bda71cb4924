// A stack of info boxes over the main window, for work that shows a fixed text.
#pragma once

#include <string>
#include <string_view>

namespace kv2ed {

void DrawTextInfo(std::string text, std::string_view addText = {});

// Closes the newest box, if there is one.
void KillTextInfo();

// Keeps a box on the stack for a scope.
class TextInfo {
 public:
  explicit TextInfo(const std::string& text) { DrawTextInfo(text); }
  TextInfo(const TextInfo&) = delete;
  TextInfo& operator=(const TextInfo&) = delete;
  ~TextInfo() { KillTextInfo(); }
};

}  // namespace kv2ed
