#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/geometry.h"

namespace kv2ed::ui {

// The connection to the window system. It must outlive all windows. Without a display it says so and ends the process.
class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // The language of the layer's own words, such as Yes, No and those of the file dialog: "en" or "de".
  void SetLanguage(std::string_view language);

 private:
  struct Toolkit;
  std::unique_ptr<Toolkit> toolkit_;
};

// The part of the screen that windows may use.
Size DesktopSize();

}  // namespace kv2ed::ui
