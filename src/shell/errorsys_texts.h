// An error in words.
#pragma once

#include <span>
#include <string>

#include "platform/runtime/callchain.h"
#include "platform/runtime/error.h"

namespace kv2ed {

std::string XToC(const ErrorArgument& value);

// "ReadFile(27)"
std::string CallLevelText(const CallLevel& level);

// The text of the confirmation box, a carriage return between its lines.
std::string ErrorMessage(const Error& error, std::span<const CallLevel> callers);

// The content of the protocol file.
std::string ErrorProtocol(const Error& error, std::span<const CallLevel> callers);

}  // namespace kv2ed
