// The rules of the civilization editor that need no window.
#pragma once

#include <string>

#include "model/dataempi.h"

namespace kv2ed {

// Brings the shares to a sum of exactly 100. What rounding leaves over goes to research.
Shares NormalizeShares(Shares shares);

// The key texts, which put a character value into words. A value without a wording is "?".
std::string ShowDifficulty(int value);
std::string ShowPersonality(int value);
std::string ShowAggression(int value);
std::string ShowGreed(int value);
std::string ShowEthics(int value);
std::string ShowCooperation(int value);
std::string ShowEvilState(int value);

}  // namespace kv2ed
