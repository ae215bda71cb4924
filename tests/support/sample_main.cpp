// Writes the sample game, for trying the editor out.
#include <cstdio>
#include <exception>

#include "support/game.h"

int main(int argc, char** argv) try {
  if (argc != 2) {
    std::fputs("usage: kv2ed-sample GAME.KV\n", stderr);
    return 2;
  }
  kv2ed::test::WriteFile(argv[1], kv2ed::test::TryOutGame().bytes);
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "kv2ed-sample: %s\n", failure.what());
  return 1;
}
