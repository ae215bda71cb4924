#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/dataempi.h"

namespace kv2ed {

// From 1 for an empty planet up to 9.
int ResourcePoints(int population, int resFactor);

// What a run of the planetary manager counts for each civilization.
class Tally {
 public:
  explicit Tally(std::span<const EmpireClass> empires);

  // Counts a planet for `owner`, by the resource factor of the civilization `factorOf`.
  void Count(int owner, int population, int factorOf);

  // Lists the player, everyone else who has planets, and the totals.
  std::string ResultText() const;

 private:
  struct Entry {
    std::string name;
    int resFactor = 0;
    int planets = 0;
    int points = 0;
  };

  std::vector<Entry> entries_;
};

}  // namespace kv2ed
