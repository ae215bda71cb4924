#pragma once

#include <string>

namespace kv2ed {

// The name of a form of government, or "?" for a number that is none.
std::string DeliverGovernment(int government);

}  // namespace kv2ed
