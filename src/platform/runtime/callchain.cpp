/*
 * Walks the running stack with libbacktrace, which hands each frame to a callback that keeps those
 * from the program's own sources, innermost first. The kept symbols are demangled and shortened on
 * the way.
 */
#include "platform/runtime/callchain.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace kv2ed {
namespace {

void EraseAll(std::string& text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

// Drops the return type, the namespaces, the template arguments and the parameters.
std::string ReadableName(const char* symbol) {
  std::string full = Demangle(symbol);
  // This must come before the scan below, which would take the bracket of "(anonymous namespace)"
  // for the start of the parameters.
  for (const char* noise : {"(anonymous namespace)::", "[abi:cxx11]", "kv2ed::"}) EraseAll(full, noise);

  std::string name;
  int depth = 0;
  for (const char c : full) {
    // Depth rises before the append and falls after it, so both angle brackets stay out: "int
    // Sum<int>(int)" leaves "int Sum", then "Sum".
    if (c == '<') ++depth;
    if (depth == 0 && c == '(') break;
    if (depth == 0) name += c;
    if (c == '>') --depth;
  }
  // Without a space, npos + 1 wraps to 0 and the whole name is kept.
  return name.substr(name.rfind(' ') + 1);
}

int AddFrame(void* chain, std::uintptr_t /*address*/, const char* file, int line, const char* symbol) {
  // Frames without debug information have no file or symbol. The 0 lets the walk go on, where
  // another value would stop it.
  if (file == nullptr || symbol == nullptr) return 0;
  const std::string_view source = file;
  const bool own = source.starts_with(KV2ED_SOURCE_DIR) || source.starts_with(KV2ED_HEADER_DIR);
  const bool lambda = Demangle(symbol).find("operator()") != std::string::npos;
  if (own && !lambda) static_cast<std::vector<CallLevel>*>(chain)->push_back({ReadableName(symbol), line});
  return 0;
}

// A stripped program has a shorter chain, which is no reason to hide the error that is being reported.
void IgnoreFailure(void* /*chain*/, const char* /*message*/, int /*code*/) {}

}  // namespace

std::vector<CallLevel> CallChain() {
  // Made once and kept, since libbacktrace cannot free a state. The 0 declares that threads do not
  // share it.
  static backtrace_state* const state = backtrace_create_state(nullptr, 0, IgnoreFailure, nullptr);
  std::vector<CallLevel> chain;
  if (state != nullptr) backtrace_full(state, 0, AddFrame, IgnoreFailure, &chain);
  // The innermost frame is this function's own, and its caller has to become level 0.
  if (!chain.empty()) chain.erase(chain.begin());
  return chain;
}

std::string Demangle(const char* symbol) {
  // The demangled text comes from malloc, hence `free`. A name that cannot be demangled gives null
  // and is returned as it came.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : symbol;
}

}  // namespace kv2ed
