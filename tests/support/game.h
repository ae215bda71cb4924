// Builds saved games byte by byte. All offsets here are file offsets, counted from 0.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv2ed::test {

// Where record n, counted from 1, begins.
namespace at {
constexpr int Star(int n) { return 150416 + 53 * (n - 1); }
constexpr int Planet(int n) { return 177025 + 162 * (n - 1); }
constexpr int Empire(int n) { return 359153 + 20290 * (n - 1); }
constexpr int Unit(int n) { return 501243 + 65 * (n - 1); }
constexpr int Wonder(int n) { return 697830 + 45 * (n - 1); }
constexpr int Ship(int n) { return 698964 + 54 * (n - 1); }
constexpr int Tech(int n) { return 701654 + 44 * (n - 1); }
constexpr int Improvement(int n) { return 708253 + 43 * (n - 1); }
}  // namespace at

using Bytes = std::vector<int>;

// The lowest `width` bytes of the value, lowest first.
Bytes LittleEndian(int value, int width);

// The text's bytes, padded with zero bytes.
Bytes Padded(std::string_view text, std::size_t width);

struct TechData {
  std::string name;
  int time = 100;
  int required1 = 0;
  int required2 = 0;
  int moral = 5;
};

struct StarData {
  std::string name;
  int owner = 0;
  std::array<int, 5> planets{};
};

struct PlanetData {
  std::string name;
  int owner = 0;
  int population = 0;
  int planetClass = 20;
};

struct UnitData {
  std::string name;
  int owner = 1;
  int shipType = 2;
  Bytes destinationAndSentry{0, 0, 0, 0, 0};
};

// The setters write well-formed records. What they are not told is the same for every record, and is listed with them.
struct Game {
  static constexpr std::size_t kSize = 711462;

  Game& Put(int offset, const Bytes& values);
  Game& Fill(int from, int to, int value);

  Game& SetTech(int n, const TechData& tech);

  // Time 300, then 1 to 8.
  Game& SetImprovement(int n, std::string_view name, int technology);

  // Speed 3, weapon 4, defense 5, strength 6, time 700, maintenance 8, reach 9.
  Game& SetShip(int n, std::string_view name, int technology);

  // Flags 1, 0, 1, time 2000, effects 11 to 16, valid until 99, built by civilizations 2 and 6.
  Game& SetWonder(int n, std::string_view name, int technology);

  Game& SetEmpire(int n, std::string_view name, bool alive);

  // Bytes 36 and 37 are 3 and 4, bytes 48 and 49 are 11 and 12, moved on by the slot.
  Game& SetStar(int n, const StarData& star);

  // Projects at 300, 20 and 0, year 2210, 2 years unhappy, approval 65, usability 80, every slot on research.
  Game& SetPlanet(int n, const PlanetData& planet);

  // Moves 4, attack 10, defense 7, at 5,6 7,8, strength 120, home 300, not in orbit.
  Game& SetUnit(int n, const UnitData& unit);

  bool operator==(const Game&) const = default;

  std::string bytes = std::string(kSize, '\0');
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ContentOf(const std::filesystem::path& path);

// Seven civilizations and nothing else. The bytes that the editor does not interpret are noise.
Game EmptyGame();

// A small game with believable names and values. Civilization 5 is dead.
Game SampleGame();

// The sample game as in the middle of play, for trying the editor out: its values differ from record to record, each
// within the limits of its editor, and are drawn from a fixed seed.
Game TryOutGame();

// Every block full. All 3,000 units are the player's colony ships.
Game FullGame();

// Seeds 0 and 1 give all 0x00 and all 0xFF. The others take turns: random bytes, or a sound game with bytes flipped.
Game DamagedGame(unsigned seed);

}  // namespace kv2ed::test
