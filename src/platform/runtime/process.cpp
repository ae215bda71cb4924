#include "platform/runtime/process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace kv2ed {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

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
