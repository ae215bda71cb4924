/*
 * Puts a civilization's character values into caption words and brings its shares to percent. The
 * wording functions share one scheme: a value selects a step, counted from 1, from the first
 * caption of its group, and a sign may mark the values in between. They differ outside their
 * scale: some answer "?", others hold on to the last word.
 */
#include "editors/empires_rules.h"

#include <algorithm>
#include <array>

#include "captions/editors.h"

namespace kv2ed {
namespace {

using Text = EmpireEditorText;

constexpr const char* kNoWording = "?";

std::string Word(Text first, int step) { return EmpiresCaps().Step(first, step); }

// Three words of three values each: the middle value is the bare word, its neighbours add a sign.
std::string ThreeWordScale(Text first, int value) {
  if (value <= 0) return kNoWording;
  // Value 7 gives word 3 and lies one below its middle value 8, hence " -"; 10 and above stay on
  // word 3 without a sign.
  const int word = std::min((value + 2) / 3, 3);
  const int fromMiddle = value - (3 * word - 1);
  return Word(first, word) + (fromMiddle == -1 ? " -" : fromMiddle == 1 ? " +" : "");
}

}  // namespace

Shares NormalizeShares(Shares shares) {
  Shares percent = Scaled(shares, FactorToPercent(shares));
  // If the scaled shares sum to 99, research gains 1; at 101 it loses 1.
  percent.Research += 100 - percent.Sum();
  return percent;
}

std::string ShowDifficulty(int value) {
  constexpr int kHardest = 6;
  if (value == 0) return {};
  return value >= 1 && value <= kHardest ? Word(Text::Difficulty1, value) : kNoWording;
}

std::string ShowPersonality(int value) { return EmpiresCaps()[Text::PersonalityModule] + ' ' + std::to_string(value); }

std::string ShowAggression(int value) {
  constexpr std::array kWordOfValue{1, 1, 2, 2, 3, 4, 4, 5, 5};
  if (value < 1 || value > std::ssize(kWordOfValue)) return kNoWording;
  return Word(Text::Aggression1, kWordOfValue[value - 1]) + (value % 2 == 0 ? " +" : "");
}

std::string ShowGreed(int value) { return ThreeWordScale(Text::Greed1, value); }

std::string ShowEthics(int value) { return ThreeWordScale(Text::Ethics1, value); }

std::string ShowCooperation(int value) { return ThreeWordScale(Text::Cooperation1, value); }

std::string ShowEvilState(int value) {
  constexpr int kWorst = 9;
  // 0 reads as the first word with " ++", 10 as the ninth with " --".
  return Word(Text::Evil1, std::clamp(value, 1, kWorst)) + (value < 1 ? " ++" : value > kWorst ? " --" : "");
}

}  // namespace kv2ed
