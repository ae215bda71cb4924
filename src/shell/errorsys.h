// The handler of run-time errors. Its own texts are German in both languages; those of its dialog are not.
#pragma once

namespace kv2ed {

// Installs the handler.
void ErrorSys();

}  // namespace kv2ed
