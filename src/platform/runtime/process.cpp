#include "platform/runtime/process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace kv2ed {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// The kernel's own record of where the program was started from, which no user can plant: only the link is read. The
// help files in the folder that it names are taken along the walk that decides links, as any other; the icons are read
// by Qt, by name, from the installation's own folder.
std::filesystem::path DataFolder() {
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return (program.parent_path() / KV2ED_BIN_TO_DATA).lexically_normal();
}

void FailToStart(std::string_view reason) {
  std::fprintf(stderr, "kv2ed: %.*s\n", static_cast<int>(reason.size()), reason.data());
  std::_Exit(EXIT_FAILURE);
}

}  // namespace kv2ed
