#include <random>
#include <utility>

#include "support/game.h"

namespace kv2ed::test {
namespace {

Game Noise(unsigned seed) {
  std::mt19937 random(seed);
  Game game;
  for (char& byte : game.bytes) byte = static_cast<char>(random());
  return game;
}

std::string Numbered(const char* name, int number) { return std::string(name) + ' ' + std::to_string(number); }

void AddSampleStars(Game& game) {
  constexpr std::array kNames{"Sol",  "Keth",   "Miravel", "Dunhar", "Ossia",
                              "Tarn", "Velisk", "Ardo",    "Nimue",  "Corvath"};
  constexpr std::array kOwners{1, 1, 2, 3, 4, 0, 6, 7, 0, 2};
  for (int star = 1; star <= std::ssize(kNames); ++star) {
    const int owner = kOwners[star - 1];
    const int first = 3 * star - 2;
    game.SetStar(star, {kNames[star - 1], owner, {first, first + 1, first + 2}});
    for (int orbit = 0; orbit < 3; ++orbit) {
      const bool settled = owner != 0 && orbit < 2;
      game.SetPlanet(first + orbit, {Numbered(kNames[star - 1], orbit + 1), settled ? owner : 0,
                                     settled ? 2400 / (orbit + star) : 0, 26 - 5 * orbit - star % 4});
    }
  }
}

}  // namespace

Game EmptyGame() {
  Game game = Noise(2);
  game.Fill(at::Star(1), at::Star(501), 0).Fill(at::Planet(1), at::Planet(1001), 0);
  for (int n = 1; n <= 3000; ++n) game.Put(at::Unit(n) + 26, {0});
  for (int n = 1; n <= 25; ++n) game.Put(at::Wonder(n), {0});
  for (int n = 1; n <= 50; ++n) game.Put(at::Ship(n), {0}).Put(at::Improvement(n), {0});
  for (int n = 1; n <= 149; ++n) game.Put(at::Tech(n), {0});

  int n = 0;
  for (const char* name :
       {"Humanity", "Vurrak Empire", "Pellans", "Oru", "Brevonn Council", "Dominion of Zeth", "Rebels"}) {
    ++n;
    game.SetEmpire(n, name, n != 5);
  }
  return game.Put(697445, Padded("Admiral Reyes", 32)).Put(697509, Padded("Frontier League", 32));
}

Game SampleGame() {
  Game game = EmptyGame();
  game.SetTech(1, {"Water Mining", 120, 0, 0, 4});
  game.SetTech(2, {"Fusion Power", 200});
  game.SetTech(3, {"Fold Drive", 650, 2});
  game.SetTech(4, {"Shield Fields", 480, 2, 0, 3});
  game.SetTech(5, {"Artificial Gravity", 900, 2, 3});
  game.SetTech(6, {"Climate Shaping", 1500, 1, 5, 2});
  game.SetTech(7, {"Particle Lances", 1100, 4, 0, 7});
  game.SetTech(8, {"Mind Probes", 2400, 7, 255, 9});

  game.SetImprovement(1, "Orbital Shipyard", 3).SetImprovement(2, "Hydroponic Farm", 1);
  game.SetImprovement(3, "Research Campus", 0).SetImprovement(4, "Defense Grid", 4).SetImprovement(5, "Trade Port", 3);
  game.SetShip(1, "Colony Ship", 0).SetShip(2, "Scout", 2).SetShip(3, "Freighter", 3).SetShip(4, "Corvette", 4);
  game.SetShip(5, "Heavy Cruiser", 7).SetShip(6, "Armored Transport", 5);
  game.SetWonder(1, "Sky Elevator", 5).SetWonder(2, "Great Archive", 6).SetWonder(3, "Peace Beacon", 3);
  AddSampleStars(game);

  game.SetUnit(1, {"Wayfarer", 1, 1}).SetUnit(2, {"Far Sight", 1, 2, {9, 3, 2, 11, 1}});
  game.SetUnit(4, {"Anvil", 1, 18}).SetUnit(5, {"New Dawn", 1, 1}).SetUnit(6, {"Gatekeeper", 1, 4, {0, 0, 0, 0, 1}});
  game.SetUnit(7, {"Red Talon", 2, 5, {4, 4, 1, 2, 1}})
      .SetUnit(8, {"Brood Ark", 2, 1})
      .SetUnit(9, {"Quiet Tide", 3, 3});
  return game;
}

Game FullGame() {
  Game game = EmptyGame();
  for (int n = 1; n <= 149; ++n) game.SetTech(n, {Numbered("Technology", n), 10 * n, n / 2, n / 3, 1 + n % 9});
  for (int n = 1; n <= 50; ++n)
    game.SetImprovement(n, Numbered("Improvement", n), n).SetShip(n, Numbered("Type", n), n);
  for (int n = 1; n <= 25; ++n) game.SetWonder(n, Numbered("Wonder", n), n);
  for (int n = 1; n <= 500; ++n) game.SetStar(n, {Numbered("Star", n), n % 8, {2 * n - 1, 2 * n}});
  for (int n = 1; n <= 1000; ++n) game.SetPlanet(n, {Numbered("Planet", n), n % 8, 3 * n, n % 31});
  for (int n = 1; n <= 3000; ++n) game.SetUnit(n, {Numbered("Ship", n), 1, 1});
  return game;
}

Game DamagedGame(unsigned seed) {
  if (seed < 2) return {std::string(Game::kSize, seed == 0 ? '\x00' : '\xFF')};
  if (seed % 2 == 0) return Noise(seed);

  // Most flips aim at the small blocks, which would otherwise hardly ever be hit.
  constexpr std::array<std::pair<int, int>, 4> kTargets{{{0, Game::kSize},
                                                         {at::Star(1), at::Star(12)},
                                                         {at::Empire(1) + 6634, at::Empire(1) + 6935},
                                                         {at::Wonder(1), at::Improvement(51)}}};
  Game game = seed % 4 == 1 ? SampleGame() : FullGame();
  std::mt19937 random(seed);
  for (const auto& [from, to] : kTargets) {
    for (int flips = (to - from) / 20; flips > 0; --flips) {
      char& byte = game.bytes[from + random() % (to - from)];
      byte = static_cast<char>(byte ^ random());
    }
  }
  return game;
}

}  // namespace kv2ed::test
