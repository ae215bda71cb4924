#pragma once

#include <string>
#include <vector>

namespace kv2ed {

struct CallLevel {
  std::string routine;
  int line;
};

// The program's own running routines. Level 0 is the caller of this function, level 1 its caller, and so on.
std::vector<CallLevel> CallChain();

// A symbol's or a type's name as the source code spells it.
std::string Demangle(const char* symbol);

}  // namespace kv2ed
