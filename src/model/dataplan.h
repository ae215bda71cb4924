// Planets. Their rows are made while `GenStars` walks the stars, and are the one way from a table back into the image.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/datastar.h"
#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

// What each of a planet's resource slots produces: 0 moral, 1 military, 2 social, 3 research.
using Resources = std::array<int, 9>;

// One of a planet's three build projects.
struct Goal {
  void Layout(RecordCodec& record, std::size_t offset);

  // Read and build the goal's three bytes.
  void Init(std::string_view bytes);
  std::string Gather() const;

  int Improvement = 0;
  int TimeDone = 0;
};

struct PlanetRow {
  // By class means the highest first, and within a class the last row first.
  enum Order { kByNumber = 1, kByClass };

  int PLANKEY;
  std::string PLANIMPR, PLANSOC, PLANMIL, PLANWON;
  int PLANPOP, PLANTYPE;
  std::string PLANNAME;
  int PLANOWNER;
  std::string PLANSHIPS;
  int PLANSTAROW, PLANYEAR;
  std::string PLANWONDER;
  int PLANUNHAPP, PLANAPPROV;
  std::string PLANSHIPSW;
  int PLANEFFI, PLANGOVERN;
  std::string PLANRES;
  int PLANQC1, PLANQC2, PLANSC1, PLANSC2, PLANVALUE, PLANEXTOWN, PLANOFFSET;
};

class PlanetClass final : public Record {
 public:
  PlanetClass() : Record(kPlanets) {}

  // The planet's class.
  int PlanValue() const { return PlanType % 100; }

  void SetStar(const StarClass& star);
  void Write2DBF() const;

  // Takes the row's values and writes the record. What a column could not hold keeps the value that the object has.
  void WriteFromDBF(const PlanetRow& row);

  std::array<int, 50> AImpr{};
  Goal SocProject;
  Goal MilProject;
  Goal WonProject;
  int Population = 0;
  int PlanType = 0;
  std::string PlanetName;
  int Owner = 0;
  std::array<int, 8> AShips{};
  int StarOwner = 0;
  int YearSince = 0;
  std::array<int, 25> AWonders{};
  int Unhappytime = 0;
  int Approval = 0;
  std::array<int, 8> AShipsOnWay{};
  int Efficiency = 0;
  Resources ARes{};
  int Govern = 0;

  // Of the planet's star; not in the record.
  int ExtOwner = 0;
  int StarKey = -1;
  std::array<int, 4> AStarCoord{};

 private:
  void Layout(RecordCodec& record) override;
};

// The bytes of a planet that say how it is used.
constexpr Span EfficiencyOf(int planet) { return kPlanets.FieldAt(planet, 151, 1); }
constexpr Span ResourceOf(int planet, int slot) { return kPlanets.FieldAt(planet, 152 + slot, 1); }

Table<PlanetRow>& PlanetTable();

// What to seek in each of the two orders.
std::string PlanetNumberKey(int number);
std::string PlanetClassKey(int planetClass);

void AddPlanet(int number, const StarClass& star);

// Writes the current row back into the image. Does nothing without a planet's row.
void WritePlanet();

// Brings the use of the planets in rows that are built already up to date with the image.
void RefreshPlanetUse();

// Planet objects are not kept, so this array stays empty.
const std::vector<PlanetClass>& GetPlanets();
void InzPlanets();
void KillPlanets();

}  // namespace kv2ed
