/*
 * Moves planets between the image and their working table. AddPlanet reads a record, adds what
 * belongs to its star and appends a row; WritePlanet finds the record through the current row's
 * offset and writes the row's values into it. Number arrays travel as fixed-width text columns.
 * RefreshPlanetUse brings two columns of existing rows up to date, and planet objects live only as
 * long as each of these steps.
 */
#include "model/dataplan.h"

#include <optional>
#include <utility>

namespace kv2ed {
namespace {

std::vector<PlanetClass> planetList;

// The second key begins with exactly what PlanetClassKey returns, so a class's key is a prefix of
// all its rows' keys. The record number behind it orders the rows within a class.
TableStructure<PlanetRow> GenPlanetDbf() {
  using Row = PlanetRow;
  return {
      "PLANETS",
      {{"PLANKEY", 4, &Row::PLANKEY},        {"PLANIMPR", 100, &Row::PLANIMPR},   {"PLANSOC", 3, &Row::PLANSOC},
       {"PLANMIL", 3, &Row::PLANMIL},        {"PLANWON", 3, &Row::PLANWON},       {"PLANPOP", 7, &Row::PLANPOP},
       {"PLANTYPE", 5, &Row::PLANTYPE},      {"PLANNAME", 32, &Row::PLANNAME},    {"PLANOWNER", 1, &Row::PLANOWNER},
       {"PLANSHIPS", 32, &Row::PLANSHIPS},   {"PLANSTAROW", 5, &Row::PLANSTAROW}, {"PLANYEAR", 4, &Row::PLANYEAR},
       {"PLANWONDER", 25, &Row::PLANWONDER}, {"PLANUNHAPP", 3, &Row::PLANUNHAPP}, {"PLANAPPROV", 3, &Row::PLANAPPROV},
       {"PLANSHIPSW", 32, &Row::PLANSHIPSW}, {"PLANEFFI", 3, &Row::PLANEFFI},     {"PLANGOVERN", 1, &Row::PLANGOVERN},
       {"PLANRES", 9, &Row::PLANRES},        {"PLANQC1", 2, &Row::PLANQC1},       {"PLANQC2", 2, &Row::PLANQC2},
       {"PLANSC1", 2, &Row::PLANSC1},        {"PLANSC2", 2, &Row::PLANSC2},       {"PLANVALUE", 2, &Row::PLANVALUE},
       {"PLANEXTOWN", 1, &Row::PLANEXTOWN},  {"PLANOFFSET", 6, &Row::PLANOFFSET}},
      {{"PLANETS1", "str(PLANETS->PLANKEY, 10)", [](const Row& row, int) { return PlanetNumberKey(row.PLANKEY); }},
       {"PLANETS2", "descend(str(PLANETS->PLANVALUE, 10)+ str(recno()))",
        [](const Row& row, int recNo) { return PlanetClassKey(row.PLANVALUE) + Descend(Str(recNo)); }}}};
}

std::optional<PlanetClass> PlanetAt(int position) {
  const int number = (position - kPlanets.first) / kPlanets.recordSize + 1;
  // The division also yields a number for a position inside a record, and yields 1 for one just
  // below the first planet. Comparing with PositionOf rejects both, so only the exact start of a
  // record is accepted.
  if (number < 1 || number > kPlanets.count || kPlanets.PositionOf(number) != position) return std::nullopt;
  return ReadRecord<PlanetClass>(number);
}

}  // namespace

// Used at 50, 53 and 56 within a planet's record, and at 0 for a goal's bytes alone, so both forms
// stay the same.
void Goal::Layout(RecordCodec& record, std::size_t offset) {
  record.U8(offset, Improvement);
  record.U16(offset + 1, TimeDone);
}

void Goal::Init(std::string_view bytes) {
  RecordReader reader(bytes);
  Layout(reader, 0);
}

std::string Goal::Gather() const {
  std::string bytes;
  RecordWriter writer(bytes);
  // Layout needs a changeable object because it also serves reading, so this const method writes
  // from a copy.
  Goal(*this).Layout(writer, 0);
  return bytes;
}

// The three goals take three bytes each, from 50 up to Population at 59. EfficiencyOf and
// ResourceOf repeat the offsets 151 and 152 and must change together with this layout.
void PlanetClass::Layout(RecordCodec& record) {
  record.U8(0, AImpr);
  SocProject.Layout(record, 50);
  MilProject.Layout(record, 53);
  WonProject.Layout(record, 56);
  record.U16(59, Population);
  record.U16(61, PlanType);
  record.Text(63, 32, PlanetName);
  record.U8(95, Owner);
  record.U16(96, AShips);
  record.U16(112, StarOwner);
  record.U16(114, YearSince);
  record.U8(116, AWonders);
  record.U8(141, Unhappytime);
  record.U8(142, Approval);
  record.U8(143, AShipsOnWay);
  record.U8(151, Efficiency);
  record.U8(152, ARes);
  record.U8(161, Govern);
}

void PlanetClass::SetStar(const StarClass& star) {
  ExtOwner = star.StarOwner;
  StarKey = star.Key();
  // The pairs cross: what a star calls SC is the quadrant in the planets' table.
  AStarCoord = {star.SC1, star.SC2, star.QC1, star.QC2};
}

// The number given to JoinNumbers is the width of one element, and must fill the column: 50
// improvements of 2 characters make the 100 of PLANIMPR, and 8 ship entries of 4 make 32.
void PlanetClass::Write2DBF() const {
  PlanetTable().Append({.PLANKEY = Key(),
                        .PLANIMPR = JoinNumbers(AImpr, 2),
                        .PLANSOC = SocProject.Gather(),
                        .PLANMIL = MilProject.Gather(),
                        .PLANWON = WonProject.Gather(),
                        .PLANPOP = Population,
                        .PLANTYPE = PlanType,
                        .PLANNAME = PlanetName,
                        .PLANOWNER = Owner,
                        .PLANSHIPS = JoinNumbers(AShips, 4),
                        .PLANSTAROW = StarOwner,
                        .PLANYEAR = YearSince,
                        .PLANWONDER = JoinNumbers(AWonders, 1),
                        .PLANUNHAPP = Unhappytime,
                        .PLANAPPROV = Approval,
                        .PLANSHIPSW = JoinNumbers(AShipsOnWay, 4),
                        .PLANEFFI = Efficiency,
                        .PLANGOVERN = Govern,
                        .PLANRES = JoinNumbers(ARes, 1),
                        .PLANQC1 = AStarCoord[0],
                        .PLANQC2 = AStarCoord[1],
                        .PLANSC1 = AStarCoord[2],
                        .PLANSC2 = AStarCoord[3],
                        .PLANVALUE = PlanValue(),
                        .PLANEXTOWN = ExtOwner,
                        .PLANOFFSET = Offset()});
}

// PLANVALUE and the star's columns are not taken back. The class follows from PLANTYPE, where 312
// means class 12, so changing PLANVALUE alone does not reach the image.
void PlanetClass::WriteFromDBF(const PlanetRow& row) {
  SplitNumbers(row.PLANIMPR, AImpr);
  SocProject.Init(row.PLANSOC);
  MilProject.Init(row.PLANMIL);
  WonProject.Init(row.PLANWON);
  Population = row.PLANPOP;
  PlanType = row.PLANTYPE;
  // Trimmed, because the record pads names with zero bytes and a column's blanks would be stored
  // as part of the name.
  PlanetName = TrimRight(row.PLANNAME);
  Owner = row.PLANOWNER;
  SplitNumbers(row.PLANSHIPS, AShips);
  StarOwner = row.PLANSTAROW;
  YearSince = row.PLANYEAR;
  SplitNumbers(row.PLANWONDER, AWonders);
  Unhappytime = row.PLANUNHAPP;
  Approval = row.PLANAPPROV;
  SplitNumbers(row.PLANSHIPSW, AShipsOnWay);
  Efficiency = row.PLANEFFI;
  Govern = row.PLANGOVERN;
  SplitNumbers(row.PLANRES, ARes);
  Write();
}

Table<PlanetRow>& PlanetTable() {
  static Table<PlanetRow> table(GenPlanetDbf());
  return table;
}

// The index functions build their keys with this and PlanetClassKey, so a sought key has the same
// form as a stored one.
std::string PlanetNumberKey(int number) { return Str(number, 10); }

std::string PlanetClassKey(int planetClass) { return Descend(Str(planetClass, 10)); }

void AddPlanet(int number, const StarClass& star) {
  auto planet = ReadRecord<PlanetClass>(number);
  // Must come before Write2DBF, which puts the star's owner and coordinates into the row.
  planet.SetStar(star);
  planet.Write2DBF();
}

void WritePlanet() {
  const PlanetRow& row = PlanetTable().Current();
  if (std::optional<PlanetClass> planet = PlanetAt(row.PLANOFFSET)) planet->WriteFromDBF(row);
}

void RefreshPlanetUse() {
  Table<PlanetRow>& table = PlanetTable();
  // Rows that are built later read the image then, so there is nothing to bring up to date.
  if (!table.IsOpen()) return;
  table.ForEach([&](PlanetRow row) {
    const auto planet = ReadRecord<PlanetClass>(row.PLANKEY);
    row.PLANEFFI = planet.Efficiency;
    row.PLANRES = JoinNumbers(planet.ARes, 1);
    // Neither changed column is part of an index key, so the replacement does not move the row
    // during the walk.
    table.ReplaceCurrent(std::move(row));
  });
}

const std::vector<PlanetClass>& GetPlanets() { return planetList; }

void InzPlanets() { planetList.clear(); }

void KillPlanets() { planetList.clear(); }

}  // namespace kv2ed
