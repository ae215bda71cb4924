/*
 * Assembles game images by writing fixed-layout records into a string of bytes, and moves such
 * images to and from files. The setters find a record through the at functions, turn text and
 * numbers into bytes with Padded and LittleEndian, and pass them to Put, which returns the game so
 * that calls chain. Later writes overwrite earlier ones, so clearing has to come first.
 */
#include "support/game.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kv2ed::test {
// 300 in two bytes gives 0x2C, 0x01. Higher bytes are dropped, and the width must not exceed 4,
// the size of the shifted value.
Bytes LittleEndian(int value, int width) {
  Bytes bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<int>(static_cast<unsigned>(value) >> (8 * i) & 0xFF));
  return bytes;
}

// Also cuts text that is longer than the width; text that fills it gets no closing zero.
Bytes Padded(std::string_view text, std::size_t width) {
  Bytes bytes(text.begin(), text.end());
  bytes.resize(width);
  return bytes;
}

Game& Game::Put(int offset, const Bytes& values) {
  // An offset outside the image throws, but the bytes before it are already written.
  for (const int value : values) bytes.at(offset++) = static_cast<char>(value);
  return *this;
}

// The end is exclusive: from 10 to 13 sets three bytes.
Game& Game::Fill(int from, int to, int value) { return Put(from, Bytes(to - from, value)); }

Game& Game::SetTech(int n, const TechData& tech) {
  const int base = at::Tech(n);
  // Padding to 44, the full record, also zeroes the bytes that are not set below.
  Put(base, Padded(tech.name, 44)).Put(base + 32, LittleEndian(tech.time, 2));
  return Put(base + 36, {tech.required1, tech.required2}).Put(base + 42, {tech.moral});
}

Game& Game::SetImprovement(int n, std::string_view name, int technology) {
  const int base = at::Improvement(n);
  return Put(base, Padded(name, 32)).Put(base + 32, {technology, 0x2C, 0x01, 1, 2, 3, 4, 5, 6, 7, 8});
}

Game& Game::SetShip(int n, std::string_view name, int technology) {
  const int base = at::Ship(n);
  Put(base, Padded(name, 32)).Put(base + 32, {3, 4, 5, 6, 0xBC, 0x02, technology, 8});
  // Record 50 has no byte 50 of its own: it would land at 701660, inside tech 1, which begins at
  // 701654.
  return n < 50 ? Put(base + 50, {9}) : *this;
}

Game& Game::SetWonder(int n, std::string_view name, int technology) {
  const int base = at::Wonder(n);
  Put(base, Padded(name, 24)).Put(base + 24, {1, 0, 1, 0xD0, 0x07, 11, 12, 13, 14, 15, 16, 99, technology});
  return Put(base + 37, {0, 1, 0, 0, 0, 1, 0, 0});
}

Game& Game::SetEmpire(int n, std::string_view name, bool alive) {
  const int base = at::Empire(n);
  Put(base, Padded(name, 32)).Put(base + 32, {(n - 1) % 3, alive ? 1 : 0});
  // Clears these two ranges so that the partial writes below leave zeros between them; bytes 34 to
  // 6633 keep what they held.
  Fill(base + 6634, base + 6886, 0).Fill(base + 6926, base + 6935, 0);
  Put(base + 6634, {3, 40, 1, 1, 1});               // researching 3, at 40 %; 1 and 2 are finished
  Put(base + 6786, {n == 2 || n == 6, n == 2});     // wonders
  Put(base + 6811, {0x87, 0xD6, 0x12, 0, 30 + n});  // treasury 1,234,567; tax rate
  Put(base + 6816, {50, 30, 20, 12});               // shares; leases
  // Eight entries of five bytes, of which two are set: entry 2 puts 3 and 20 at 6830.
  for (int other = 0; other < 8; ++other) Put(base + 6820 + 5 * other, {other + 1, 10 * other});
  Put(base + 6860, {15, 0, 5, 4, 6, 3, 5, 2, 0});       // spy rate; relations
  Put(base + 6869, {0xFA, 0, 3, 2, 4, 5, 6, 7, 5, 0});  // extra spending; character
  return Put(base + 6879, {0, 10, 20, 30, 40, 50, 60}).Put(base + 6926, {9, 0, 0, 0, 1});
}

Game& Game::SetStar(int n, const StarData& star) {
  const int base = at::Star(n);
  // Slots holding 0 are empty and not counted.
  const auto planets = static_cast<int>(std::ranges::count_if(star.planets, [](int planet) { return planet > 0; }));
  Put(base, Padded(star.name, 32)).Put(base + 32, {planets, 2, 0, star.owner, 3 + (n - 1) % 11, 4});
  for (int i = 0; i < 5; ++i) Put(base + 38 + 2 * i, LittleEndian(star.planets[i], 2));
  // The two moving values repeat after 11 and 10 stars: star 12 has 3 in byte 36 again, but 13 in
  // byte 49.
  return Put(base + 48, {11, 12 + (n - 1) % 10, 0x90, 0x01, 1});
}

Game& Game::SetPlanet(int n, const PlanetData& planet) {
  const int base = at::Planet(n);
  Fill(base, base + 162, 0).Put(base, {1, 0, 1}).Put(base + 50, {2, 0x2C, 0x01, 4, 20, 0});
  Put(base + 59, LittleEndian(planet.population, 2)).Put(base + 61, LittleEndian(300 + planet.planetClass, 2));
  Put(base + 63, Padded(planet.name, 32)).Put(base + 95, {planet.owner}).Put(base + 114, LittleEndian(2210, 2));
  return Put(base + 141, {2, 65}).Put(base + 151, {80, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1});
}

Game& Game::SetUnit(int n, const UnitData& unit) {
  // Does not clear the record first: bytes 0 to 4 and 16 to 23 stay as they were.
  const int base = at::Unit(n);
  Put(base + 5, {unit.owner, 4, 10, 7, 5, 6, 7, 8, 120, 0, unit.shipType}).Put(base + 24, LittleEndian(300, 2));
  // The last field must have five bytes, 60 to 64; more would run into the next unit.
  return Put(base + 26, Padded(unit.name, 32)).Put(base + 58, {0, 0}).Put(base + 60, unit.destinationAndSentry);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // Flushing inside the condition brings buffered write errors to light before the stream is
  // tested.
  if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
    throw std::runtime_error("Cannot write " + path.string());
  }
}

std::string ContentOf(const std::filesystem::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + path.string());
  std::ostringstream bytes;
  // An empty file sets the fail bit here, yet the result is still an empty string.
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace kv2ed::test
