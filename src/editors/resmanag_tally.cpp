/*
 * Adds up planets and resource points by civilization and turns them into the result text. The
 * constructor makes one entry for each empire in the given order, so civilization number n is
 * found at index n - 1 in Count and ResultText alike.
 */
#include "editors/resmanag_tally.h"

#include <algorithm>
#include <sstream>

#include "captions/editors.h"

namespace kv2ed {
namespace {

constexpr int kMostResourcePoints = 9;

// Cut, not rounded, after two decimals.
std::string Average(int points, int planets) {
  // 7 points on 3 planets give 233 and thus "2,33"; the padding turns 205 into "2,05". No planets
  // give "0,00".
  const int hundredths = planets > 0 ? points * 100 / planets : 0;
  return std::to_string(hundredths / 100) + ',' + AlignRight(std::to_string(hundredths % 100), 2, '0');
}

}  // namespace

// With factor 10, a population of 25 gives 3 points, and from 80 on it stays at 9. The factor must
// not be 0.
int ResourcePoints(int population, int resFactor) { return std::min(population / resFactor + 1, kMostResourcePoints); }

Tally::Tally(std::span<const EmpireClass> empires) {
  for (const EmpireClass& empire : empires) entries_.push_back({empire.Name, empire.ResFactor()});
}

void Tally::Count(int owner, int population, int factorOf) {
  // A number outside the empires makes at() throw.
  Entry& entry = entries_.at(owner - 1);
  ++entry.planets;
  entry.points += ResourcePoints(population, entries_.at(factorOf - 1).resFactor);
}

std::string Tally::ResultText() const {
  using enum ManagerText;
  const auto caps = ResManagCaps();
  std::ostringstream text;
  Entry total;
  int listed = 0;
  for (const Entry& entry : entries_) {
    // Comparing addresses singles out the player's entry, which is listed even without planets.
    if (entry.planets == 0 && &entry != &entries_[kPlayer - 1]) continue;
    text << kLineEnd << entry.name << ':' << kLineEnd;
    text << entry.planets << caps[PlanetsWith] << ' ' << Average(entry.points, entry.planets) << caps[Resources];
    ++listed;
    total.planets += entry.planets;
    total.points += entry.points;
  }
  text << kLineEnd << kLineEnd << caps[Total] << kLineEnd;
  text << listed << caps[CivilizationsWith] << ' ' << total.planets << caps[Planets] << kLineEnd;
  text << caps[With] << ' ' << Average(total.points, total.planets) << caps[Resources];
  return text.str();
}

}  // namespace kv2ed
