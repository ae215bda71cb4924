/*
 * Builds the games that the tests work on, from one without stars to one with its records filled,
 * along with random and damaged bytes. EmptyGame lays free records over noise, SampleGame and
 * FullGame fill them, TryOutGame varies the sample, and DamagedGame flips bytes in either of the
 * two. The helpers work on the bytes of one Game, and later ones read there what earlier ones
 * wrote. TryOutGame hands a single Dice through all its steps, so the order of the calls decides
 * which value each one draws.
 */
#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// Star n gets the planets 3n-2 to 3n, so star 4 holds 10, 11 and 12. At an owned star the first
// two are settled and the third stays free.
void AddSampleStars(Game& game) {
  constexpr std::array kNames{"Sol",  "Keth",   "Miravel", "Dunhar", "Ossia",
                              "Tarn", "Velisk", "Ardo",    "Nimue",  "Corvath"};
  // No star belongs to 5, the civilization that EmptyGame sets apart from the others. VaryUnits
  // needs a settled planet for the owner of each unit, so owners of sample units must keep a star
  // here.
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

// Draws the values of the game for trying out. The raw numbers of std::mt19937 are the same in every library.
class Dice {
 public:
  explicit Dice(unsigned seed) : random_(seed) {}

  // An empty range holds nothing to draw, and would divide by zero.
  int Between(int low, int high) {
    if (high < low) {
      throw std::invalid_argument("No number lies between " + std::to_string(low) + " and " + std::to_string(high));
    }
    // Both ends can come up: from 20 to 50, the remainder by 31 gives 0 to 30, added to 20. A
    // std::uniform_int_distribution would not do, as its results may differ between libraries.
    return low + static_cast<int>(random_() % (static_cast<unsigned>(high - low) + 1));
  }
  bool OneIn(int chances) { return Between(1, chances) == 1; }
  // An empty list asks Between for a number from 0 to -1, which throws.
  int OneOf(const std::vector<int>& choices) { return choices.at(Between(0, static_cast<int>(choices.size()) - 1)); }

 private:
  std::mt19937 random_;
};

constexpr unsigned kTryOutSeed = 2210;
constexpr int kThisYear = 2230;
// These counts repeat what SampleGame and AddSampleStars set up. A ship type added there needs a
// higher count here and a row in kRoles; an improvement or a wonder needs a row in its kEffects.
constexpr int kSampleTechs = 8;
constexpr int kSampleImprovements = 5;
constexpr int kSampleShipTypes = 6;
constexpr int kSampleWonders = 3;
constexpr int kSampleStars = 10;
constexpr int kSamplePlanets = 30;
constexpr int kSampleUnits = 9;
constexpr int kCivilizations = 7;
// The type number that a unit carries for this ship. Its record is the sixth of the sample, so
// VaryUnits maps 18 to 6.
constexpr int kArmoredTransport = 18;

// Offsets in an improvement's record.
namespace improvement {
constexpr int kResearch = 36, kShipWeapon = 37, kShipDefense = 38, kTrade = 39, kPollution = 40, kMoral = 41,
              kPlanetDefense = 42;
}  // namespace improvement

// Offsets in a wonder's record.
namespace wonder {
// The order differs from that of an improvement. VaryWonders clears from kShipWeapon to kTrade,
// which must stay the first and the last.
constexpr int kShipWeapon = 29, kShipDefense = 30, kPlanetDefense = 31, kResearch = 32, kMoral = 33, kTrade = 34;
}  // namespace wonder

// Goes through unsigned char, since a plain char may be signed and would give -1 for 0xFF instead
// of 255. An offset past the end throws.
int Byte(const Game& game, int offset) { return static_cast<unsigned char>(game.bytes.at(offset)); }

bool IsAlive(const Game& game, int civilization) { return Byte(game, at::Empire(civilization) + 33) != 0; }

// The steps of research up to a technology; 0 for "without" and "locked".
int Level(const Game& game, int tech) {
  if (tech < 1 || tech > kSampleTechs) return 0;
  // One step more than the deeper of the two prerequisites: 2 needs nothing and is at level 1, 3
  // needs 2 and is at 2, 5 needs both and is at 3. The recursion ends because the sample's
  // technologies build on lower numbers only; a circle would never end.
  return 1 + std::max(Level(game, Byte(game, at::Tech(tech) + 36)), Level(game, Byte(game, at::Tech(tech) + 37)));
}

// Technology 0 stands for no prerequisite and counts as known, while a number past the sample,
// such as 255, never does. NextResearch relies on both.
bool Knows(const Game& game, int civilization, int tech) {
  if (tech == 0) return true;
  return tech <= kSampleTechs && Byte(game, at::Empire(civilization) + 6636 + tech) == 1;
}

// What a civilization could research next: what it does not know, and whose prerequisites it knows.
std::vector<int> NextResearch(const Game& game, int civilization) {
  std::vector<int> techs;
  for (int tech = 1; tech <= kSampleTechs; ++tech) {
    const int base = at::Tech(tech);
    if (!Knows(game, civilization, tech) && Knows(game, civilization, Byte(game, base + 36)) &&
        Knows(game, civilization, Byte(game, base + 37))) {
      techs.push_back(tech);
    }
  }
  return techs;
}

// Costs and maintenance grow with the level of the technology; each improvement does what its name says.
void VaryImprovements(Game& game, Dice& dice) {
  using namespace improvement;
  const std::array<std::vector<int>, kSampleImprovements> kEffects{{{kShipWeapon, kShipDefense},
                                                                    {kPollution, kMoral},
                                                                    {kResearch},
                                                                    {kPlanetDefense, kShipDefense},
                                                                    {kTrade, kMoral}}};
  for (int n = 1; n <= kSampleImprovements; ++n) {
    const int base = at::Improvement(n);
    const int level = Level(game, Byte(game, base + 32));
    game.Put(base + 33, LittleEndian(10 * dice.Between(20 + 15 * level, 30 + 25 * level), 2));
    // The effects go back to 0 before the chosen ones are written; the other way round, the Fill
    // would wipe them out.
    game.Put(base + 35, {level + dice.Between(1, 3)}).Fill(base + 36, base + 43, 0);
    for (const int effect : kEffects[n - 1]) game.Put(base + effect, {(level + 1) * dice.Between(3, 6)});
  }
}

// Each ship type a little stronger or slower than the plan for its role.
void VaryShipTypes(Game& game, Dice& dice) {
  struct Role {
    int speed, weapon, defense, strength, time, maintenance, reach;
  };
  // Colony Ship, Scout, Freighter, Corvette, Heavy Cruiser, Armored Transport.
  constexpr std::array<Role, kSampleShipTypes> kRoles{{{2, 0, 1, 20, 600, 3, 5},
                                                       {6, 1, 1, 12, 150, 1, 12},
                                                       {3, 0, 2, 35, 350, 2, 8},
                                                       {5, 4, 3, 45, 500, 2, 9},
                                                       {4, 12, 9, 150, 1800, 6, 7},
                                                       {3, 3, 8, 90, 900, 4, 6}}};
  // Adds up to a quarter, rounded down: 45 becomes 45 to 56, while anything below 4 stays as
  // planned, so an unarmed ship stays unarmed.
  const auto some = [&](int planned) { return planned + dice.Between(0, planned / 4); };
  for (int n = 1; n <= kSampleShipTypes; ++n) {
    const Role& role = kRoles[n - 1];
    const int base = at::Ship(n);
    game.Put(base + 32, {some(role.speed), some(role.weapon), some(role.defense), some(role.strength)});
    game.Put(base + 36, LittleEndian(10 * some(role.time / 10), 2));
    game.Put(base + 39, {some(role.maintenance)}).Put(base + 50, {some(role.reach)});
  }
}

// Each civilization has researched its own way along the prerequisites, and is working on the next technology.
void VaryResearch(Game& game, Dice& dice, int civilization) {
  const int base = at::Empire(civilization);
  game.Fill(base + 6637, base + 6786, 0);
  // At most 6 of the 8 are finished. The last one is locked and never comes up in NextResearch, so
  // of the other 7 at least one is left to work on below. One more round could leave OneOf with an
  // empty list.
  for (int finished = dice.Between(1, kSampleTechs - 2); finished > 0; --finished) {
    // The list is made anew in each round, as a technology just finished may open others: 2 opens
    // 3 and 4.
    game.Put(base + 6636 + dice.OneOf(NextResearch(game, civilization)), {1});
  }
  game.Put(base + 6634, {dice.OneOf(NextResearch(game, civilization)), dice.Between(5, 95)});
}

// Treasuries, taxes and spending differ; the three shares add up to 100, as the editor stores them.
void VaryFinance(Game& game, Dice& dice, int civilization) {
  const int base = at::Empire(civilization);
  const int social = dice.Between(20, 50);
  // Leaves at least 10 for the third share: with 50 for social, military gets 10 to 40 and the
  // rest 40 to 10.
  const int military = dice.Between(10, 90 - social);
  const int treasury = civilization == 1 ? dice.Between(15000, 95000) : dice.Between(4000, 900000);
  game.Put(base + 32, {dice.Between(0, 2)}).Put(base + 6811, LittleEndian(treasury, 4));
  game.Put(base + 6815, {dice.Between(20, 55), social, military, 100 - social - military, dice.Between(0, 30)});
  game.Put(base + 6869, LittleEndian(25 * dice.Between(0, 40), 2));
}

// The player has a difficulty and a moral only; the computer's civilizations each have a character of their own.
void VaryCharacter(Game& game, Dice& dice, int civilization) {
  const int base = at::Empire(civilization);
  if (civilization == 1) {
    game.Put(base + 6871, {dice.Between(2, 4), 0, 0, 0, 0, 0, dice.Between(3, 6)});
    return;
  }
  game.Put(base + 6871, {dice.Between(2, 5), dice.Between(1, 6), dice.Between(1, 9), dice.Between(1, 9),
                         dice.Between(1, 9), dice.Between(1, 9), dice.Between(1, 9)});
}

// Spying, revenge and destabilisation aim at the others that are alive.
void VaryEspionage(Game& game, Dice& dice, int civilization) {
  const int base = at::Empire(civilization);
  for (int other = 1; other < kCivilizations; ++other) {
    const bool target = other != civilization && IsAlive(game, other);
    // The entries lie five bytes apart, but only four are written. Whoever is no target gets 0
    // instead of being skipped, so no older value stays.
    game.Put(base + 6821 + 5 * (other - 1), LittleEndian(target ? 50 * dice.Between(0, 40) : 0, 4));
    game.Put(base + 6879 + other - 1, {target ? dice.Between(0, 30) : 0});
    game.Put(base + 6928 + other - 1, {target && dice.OneIn(4) ? 1 : 0});
  }
  game.Put(base + 6860, {dice.Between(5, 40)}).Put(base + 6926, {dice.Between(0, 20)});
}

// Two civilizations see each other alike; the dead have no relations.
void VaryRelations(Game& game, Dice& dice) {
  for (int one = 1; one <= kCivilizations; ++one) {
    game.Put(at::Empire(one) + 6862 + one - 1, {0});
    // Starts past the first of the two, so each pair is drawn once and written into both records.
    for (int other = one + 1; other <= kCivilizations; ++other) {
      const int relation = IsAlive(game, one) && IsAlive(game, other) ? dice.Between(0, 9) : 0;
      game.Put(at::Empire(one) + 6862 + other - 1, {relation}).Put(at::Empire(other) + 6862 + one - 1, {relation});
    }
  }
}

// Has to run before VaryWonders, which picks builders by the research drawn here and marks them in
// the bytes cleared here.
void VaryCivilizations(Game& game, Dice& dice) {
  for (int n = 1; n <= kCivilizations; ++n) {
    game.Fill(at::Empire(n) + 6786, at::Empire(n) + 6811, 0);
    if (!IsAlive(game, n)) {
      game.Put(at::Empire(n) + 6811, LittleEndian(0, 4));
      continue;
    }
    VaryResearch(game, dice, n);
    VaryFinance(game, dice, n);
    VaryCharacter(game, dice, n);
    VaryEspionage(game, dice, n);
  }
  VaryRelations(game, dice);
}

// A wonder is built by one of the civilizations that know its technology, or by none yet.
void VaryWonders(Game& game, Dice& dice) {
  using namespace wonder;
  // Sky Elevator, Great Archive, Peace Beacon.
  const std::array<std::vector<int>, kSampleWonders> kEffects{
      {{kTrade, kShipDefense}, {kResearch, kMoral}, {kMoral, kPlanetDefense}}};
  for (int n = 1; n <= kSampleWonders; ++n) {
    const int base = at::Wonder(n);
    const int technology = Byte(game, base + 36);
    const int level = Level(game, technology);
    game.Put(base + 24, {1, 1, n == kSampleWonders ? 1 : 0});
    game.Put(base + 27, LittleEndian(100 * dice.Between(15 + 5 * level, 25 + 8 * level), 2))
        .Fill(base + kShipWeapon, base + kTrade + 1, 0);
    for (const int effect : kEffects[n - 1]) game.Put(base + effect, {5 * dice.Between(2, 6)});

    std::vector<int> able;
    for (int civilization = 1; civilization <= kCivilizations; ++civilization) {
      if (IsAlive(game, civilization) && Knows(game, civilization, technology)) able.push_back(civilization);
    }
    game.Fill(base + 37, base + 44, 0);
    // The check for an empty list comes first, as OneOf would throw on it. Otherwise about one
    // wonder in three stays unbuilt.
    if (able.empty() || dice.OneIn(3)) continue;
    const int builder = dice.OneOf(able);
    // The builder is marked in the wonder's record and in its own, and the two have to agree.
    // Civilization 1 lands on byte 37, the first one cleared above.
    game.Put(base + 36 + builder, {1}).Put(at::Empire(builder) + 6786 + n - 1, {1});
  }
}

// The planets that a star names, in their order.
std::vector<int> PlanetsOf(const Game& game, int star) {
  const int base = at::Star(star);
  const int count = Byte(game, base + 32);
  std::vector<int> planets;
  planets.reserve(count);
  for (int orbit = 0; orbit < count; ++orbit) {
    // Two bytes, the low one first: 44 and 1 make 300.
    planets.push_back(Byte(game, base + 38 + 2 * orbit) + 256 * Byte(game, base + 39 + 2 * orbit));
  }
  return planets;
}

int StarOf(const Game& game, int planet) {
  for (int star = 1; star <= kSampleStars; ++star) {
    if (std::ranges::count(PlanetsOf(game, star), planet) > 0) return star;
  }
  throw std::invalid_argument("No star names planet " + std::to_string(planet));
}

// Each star has one to five planets, numbered on from star to star. The owner of a star has settled its first planet
// and some of the others; the rest are free. Settled planets are of the better classes.
void VaryPlanetCounts(Game& game, Dice& dice) {
  // The new numbering may end below 30, and old planets beyond it would stay behind with no star
  // to name them.
  game.Fill(at::Planet(1), at::Planet(kSamplePlanets + 1), 0);  // the sample's three a star
  int planet = 0;
  for (int star = 1; star <= kSampleStars; ++star) {
    const int base = at::Star(star);
    const std::string name(game.bytes.c_str() + base);
    const int owner = Byte(game, base + 35);
    const int planets = dice.Between(1, 5);
    game.Put(base + 32, {planets}).Fill(base + 38, base + 48, 0);
    for (int orbit = 1; orbit <= planets; ++orbit) {
      // The counter runs on across the stars: after 4 and 2 planets, the third star starts at 7.
      // Ten stars reach a total of 10 to 50, so the numbers may pass the sample's 30.
      game.Put(base + 36 + 2 * orbit, LittleEndian(++planet, 2));
      // The first planet of an owned star is settled without a draw, which gives VaryUnits a home
      // for every owner of a star.
      const bool settled = owner != 0 && (orbit == 1 || dice.OneIn(2));
      game.SetPlanet(planet, {Numbered(name.c_str(), orbit), settled ? owner : 0, 0,
                              settled ? dice.Between(10, 30) : dice.Between(1, 25)});
    }
  }
}

// Stars lie apart. Planets differ in usability and resources. Settled planets have grown with their age, and built
// and chosen their own way; free planets have nothing of that.
void VaryStarsAndPlanets(Game& game, Dice& dice) {
  for (int star = 1; star <= kSampleStars; ++star) {
    const int base = at::Star(star);
    // VaryUnits copies both pairs into the units that wait at this star. VaryPlanetCounts clears
    // only the bytes between them, so they outlast it.
    game.Put(base + 36, {dice.Between(1, 14), dice.Between(1, 14)});
    game.Put(base + 48, {dice.Between(1, 22), dice.Between(1, 22)});
  }
  // Comes before the loop below, which finds the planets through their stars and reads the owners
  // set here.
  VaryPlanetCounts(game, dice);
  for (int star = 1; star <= kSampleStars; ++star) {
    for (const int n : PlanetsOf(game, star)) {
      const int base = at::Planet(n);
      const int owner = Byte(game, base + 95);
      game.Put(base + 151, {dice.Between(40, 100)});
      for (int slot = 0; slot < 9; ++slot) game.Put(base + 152 + slot, {dice.Between(0, 3)});
      if (owner == 0) {
        game.Fill(base, base + 59, 0).Fill(base + 114, base + 116, 0).Fill(base + 141, base + 143, 0);
        game.Put(base + 161, {0});
        continue;
      }
      for (int improvement = 0; improvement < kSampleImprovements; ++improvement) {
        game.Put(base + improvement, {dice.OneIn(2) ? 1 : 0});
      }
      game.Put(base + 50, {dice.Between(1, kSampleImprovements)})
          .Put(base + 51, LittleEndian(10 * dice.Between(0, 19), 2));
      game.Put(base + 53, {dice.Between(1, kSampleShipTypes)}).Put(base + 54, LittleEndian(5 * dice.Between(0, 28), 2));
      const int settled = dice.Between(kThisYear - 80, kThisYear - 5);
      // Five years give at least 5 * 12 + 50 = 110, and eighty at most 80 * 30 + 200 = 2600.
      const int population = std::min((kThisYear - settled) * dice.Between(12, 30) + dice.Between(50, 200), 2600);
      game.Put(base + 59, LittleEndian(population, 2)).Put(base + 114, LittleEndian(settled, 2));
      const int approval = dice.Between(45, 95);
      game.Put(base + 141, {approval < 60 ? dice.Between(1, 4) : 0, approval});
      // Takes the value that VaryFinance drew for the owner, so the civilizations have to be
      // varied first.
      game.Put(base + 161, {Byte(game, at::Empire(owner) + 32)});
    }
  }
}

// A unit has the values of its ship type, worn down when it is under way. One that is not waits at its home planet.
void VaryUnits(Game& game, Dice& dice) {
  for (int n = 1; n <= kSampleUnits; ++n) {
    const int base = at::Unit(n);
    if (Byte(game, base + 26) == 0) continue;
    const int type = Byte(game, base + 15);
    const int ship = at::Ship(type == kArmoredTransport ? kSampleShipTypes : type);
    const int speed = Byte(game, ship + 32);
    bool underway = true;
    // A single 0 among the four bytes means that the unit waits.
    for (int offset = 60; offset < 64; ++offset) underway = underway && Byte(game, base + offset) > 0;

    std::vector<int> homes;
    for (int star = 1; star <= kSampleStars; ++star) {
      for (const int planet : PlanetsOf(game, star)) {
        if (Byte(game, at::Planet(planet) + 95) == Byte(game, base + 5)) homes.push_back(planet);
      }
    }
    const int home = dice.OneOf(homes);
    const int star = at::Star(StarOf(game, home));
    // A unit under way has used at least one move: of a speed of 5, 0 to 4 are left. The max keeps
    // the range from being empty at speed 0.
    const int movesLeft = underway ? dice.Between(0, std::max(speed - 1, 0)) : speed;
    game.Put(base + 6, {movesLeft, Byte(game, ship + 33), Byte(game, ship + 34)});
    if (underway) {
      game.Put(base + 9, {dice.Between(1, 22), dice.Between(1, 22), dice.Between(1, 14), dice.Between(1, 14)});
    } else {
      game.Put(base + 9, {Byte(game, star + 48), Byte(game, star + 49), Byte(game, star + 36), Byte(game, star + 37)});
    }
    // Multiplied before it is divided, as whole numbers would lose the percentage: 45 * 73 / 100
    // gives 32. The max below keeps a weak unit from dropping to 0.
    const int strength = Byte(game, ship + 35) * (underway ? dice.Between(60, 100) : 100) / 100;
    game.Put(base + 13, LittleEndian(std::max(strength, 1), 2)).Put(base + 24, LittleEndian(home, 2));
    game.Put(base + 58, LittleEndian(underway ? 0 : home, 2));
  }
}
}  // namespace

Game EmptyGame() {
  // Code that reads a field of a free record meets random values here, not zeros.
  Game game = Noise(2);
  game.Fill(at::Star(1), at::Star(501), 0).Fill(at::Planet(1), at::Planet(1001), 0);
  // Only the byte that marks a unit as used is cleared; the rest of its record stays noise. The
  // wonders, ship types, improvements and technologies below are freed by their first byte alone.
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
  // The 255 locks this technology: Knows never holds for it, so no civilization researches it in
  // TryOutGame.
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

// Wonders rely on the research, and units on the ship types and the new planets, so the steps
// can't change places freely. A draw added to one step shifts the values of those after it.
Game TryOutGame() {
  Game game = SampleGame();
  Dice dice(kTryOutSeed);
  VaryImprovements(game, dice);
  VaryShipTypes(game, dice);
  VaryCivilizations(game, dice);
  VaryWonders(game, dice);
  VaryStarsAndPlanets(game, dice);
  VaryUnits(game, dice);
  return game;
}

Game FullGame() {
  Game game = EmptyGame();
  // Both prerequisites lie below n, for instance 5 and 3 for 10, so no technology depends on
  // itself.
  for (int n = 1; n <= 149; ++n) game.SetTech(n, {Numbered("Technology", n), 10 * n, n / 2, n / 3, 1 + n % 9});
  for (int n = 1; n <= 50; ++n)
    game.SetImprovement(n, Numbered("Improvement", n), n).SetShip(n, Numbered("Type", n), n);
  for (int n = 1; n <= 25; ++n) game.SetWonder(n, Numbered("Wonder", n), n);
  for (int n = 1; n <= 500; ++n) game.SetStar(n, {Numbered("Star", n), n % 8, {2 * n - 1, 2 * n}});
  for (int n = 1; n <= 1000; ++n) game.SetPlanet(n, {Numbered("Planet", n), n % 8, 3 * n, n % 31});
  for (int n = 1; n <= 3000; ++n) game.SetUnit(n, {Numbered("Ship", n), 1, 1});
  return game;
}

// The seed picks the damage: 0 gives zeros, 1 gives 0xFF throughout, other even numbers give
// noise, and other odd ones flip bytes in the sample (5, 9) or the full game (3, 7). The same seed
// gives the same game, so a failure can be repeated.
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
    // One flip for every 20 bytes: the 301 bytes of the first civilization get 15, on top of those
    // that hit them as part of the whole game.
    for (int flips = (to - from) / 20; flips > 0; --flips) {
      char& byte = game.bytes[from + random() % (to - from)];
      byte = static_cast<char>(byte ^ random());
    }
  }
  return game;
}

}  // namespace kv2ed::test
