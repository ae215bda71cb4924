/*
 * Scans the unit records once and derives three things from them: a table of the units of all
 * owners, counts of ship types for each civilization, and a sorted list of the player's own units.
 * GenUnits replaces all three together, and GetUnits calls it while the player's list is empty.
 * The objects in that list are the ones to edit; Gather adjusts their destination before they are
 * stored.
 */
#include "model/dataunit.h"

#include <algorithm>
#include <utility>

#include "captions/model.h"
#include "services/appsys.h"
#include "services/infoclas.h"

namespace kv2ed {
namespace {

constexpr int kUnitsPerCount = 10;

std::vector<UnitClass> ownUnits;
std::vector<std::vector<UnitCount>> unitStats;

TableStructure<UnitRow> GenUnitsDbf() {
  using Row = UnitRow;
  return {"UNITS",
          {{"UNOWNER", 1, &Row::UNOWNER},       {"UNMOVES", 3, &Row::UNMOVES},
           {"UNATTACK", 3, &Row::UNATTACK},     {"UNDEFENSE", 3, &Row::UNDEFENSE},
           {"UNQC1", 2, &Row::UNQC1},           {"UNQC2", 2, &Row::UNQC2},
           {"UNQS1", 2, &Row::UNQS1},           {"UNQS2", 2, &Row::UNQS2},
           {"UNSTRENGTH", 5, &Row::UNSTRENGTH}, {"UNSHIPTYPE", 3, &Row::UNSHIPTYPE},
           {"UNHOMEBASE", 5, &Row::UNHOMEBASE}, {"UNUNITNAME", 32, &Row::UNUNITNAME},
           {"UNORBITING", 5, &Row::UNORBITING}, {"UNGOQ1", 2, &Row::UNGOQ1},
           {"UNGOQ2", 2, &Row::UNGOQ2},         {"UNGOS1", 2, &Row::UNGOS1},
           {"UNGOS2", 2, &Row::UNGOS2},         {"UNSENTRY", 1, &Row::UNSENTRY},
           {"UNOFFSET", 6, &Row::UNOFFSET},     {"UNKEY", 5, &Row::UNKEY}},
          {{"UNITS01", "upper(UNITS->UNUNITNAME)", [](const Row& row, int) { return Upper(row.UNUNITNAME); }},
           {"UNITS02", "str(UNITS->UNOWNER, 1) + upper(UNITS->UNUNITNAME)",
            [](const Row& row, int) { return UnitOwnerKey(row.UNOWNER) + Upper(row.UNUNITNAME); }}}};
}

void AddUnitEntry(const UnitClass& unit) {
  // Another owner has no place in unitStats, which runs from index 0 for civilization 1 to index 6
  // for civilization 7. Its unit still gets a table row.
  if (!IsCivilization(unit.Owner)) return;
  std::vector<UnitCount>& counts = unitStats[unit.Owner - 1];
  // Units of the types 4, 9 and 4 give the entries 4 with 2 units and 9 with 1, in order of first
  // occurrence.
  const auto known = std::ranges::find(counts, unit.ShipType, &UnitCount::shipType);
  if (known != counts.end()) {
    ++known->units;
  } else {
    counts.push_back({unit.ShipType, 1});
  }
}

}  // namespace

void UnitClass::Layout(RecordCodec& record) {
  record.Raw(0, 5, Unk03);
  record.U8(5, Owner);
  record.U8(6, MovesLeft);
  record.U8(7, Attack);
  record.U8(8, Defense);
  record.U8(9, QC1);
  record.U8(10, QC2);
  record.U8(11, SC1);
  record.U8(12, SC2);
  record.U16(13, Strength);
  record.U8(15, ShipType);
  record.Raw(16, 8, Unk02);
  record.U16(24, HomeBase);
  record.BlankPaddedText(26, 32, UnitName);
  record.U16(58, Orbit);
  record.U8(60, Go2Q1);
  record.U8(61, Go2Q2);
  record.U8(62, Go2S1);
  record.U8(63, Go2S2);
  record.U8(64, Sentry);
}

const std::string& UnitClass::Gather() {
  // This changes the object itself, not just the bytes. The destination 3, 4, 5, 0 becomes 0, 0,
  // 0, 0, and Sentry then keeps the value it had.
  if (Go2Q1 > 0 && Go2Q2 > 0 && Go2S1 > 0 && Go2S2 > 0) {
    Sentry = 1;
  } else {
    ClearDestination();
  }
  return Record::Gather();
}

void UnitClass::Write2DBF() const {
  UnitTable().Append({Owner,    MovesLeft, Attack, Defense, QC1,   QC2,   SC1,   SC2,    Strength, ShipType,
                      HomeBase, UnitName,  Orbit,  Go2Q1,   Go2Q2, Go2S1, Go2S2, Sentry, Offset(), Key()});
}

Table<UnitRow>& UnitTable() {
  static Table<UnitRow> table(GenUnitsDbf());
  return table;
}

std::string UnitOwnerKey(int owner) { return Str(owner, 1); }

void GenUnits() {
  ownUnits.clear();
  // One empty list for each civilization has to exist before the scan, as AddUnitEntry indexes
  // them without a size check.
  unitStats.assign(kEmpires.count, {});
  std::vector<UnitClass> own;
  UnitTable().Rebuild([&] {
    InfoClass progress(RootWindow(), UnitsLoadCaps()[UnitsLoadText::Checking], "0000");
    for (int number = 1; number <= kUnits.count; ++number) {
      if (number % kUnitsPerCount == 0) progress.PushText(std::to_string(number));
      auto unit = ReadRecord<UnitClass>(number);
      // A free slot does not end the block; units may follow it.
      if (unit.IsFreeSlot()) continue;
      AddUnitEntry(unit);
      unit.Write2DBF();
      // The move comes last, since the count and the row need the unit intact.
      if (unit.Owner == kPlayer) own.push_back(std::move(unit));
    }
  });
  std::ranges::stable_sort(own, std::less(), &UnitClass::UnitName);
  ownUnits = std::move(own);
}

std::vector<UnitClass>& GetUnits() {
  // An empty list stands for "not built", so for a player without units each call scans the block
  // again.
  if (ownUnits.empty()) GenUnits();
  return ownUnits;
}

// Filled only by GenUnits; before that, and after KillUnits, there is no entry to index.
const std::vector<std::vector<UnitCount>>& GetUnitStat() { return unitStats; }

void KillUnits() {
  ownUnits.clear();
  unitStats.clear();
  UnitTable().Close();
}

}  // namespace kv2ed
