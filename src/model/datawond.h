// Wonders.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

class WonderClass final : public Record {
 public:
  WonderClass() : Record(kWonders) {}

  void Write2DBF() const;

  std::string WonderName;
  int Availiable = 0;
  int Valid = 0;
  int ShareAble = 0;
  int TimeUnits = 0;
  int ShipWeapon = 0;
  int ShipDefense = 0;
  int PlanDefense = 0;
  int Research = 0;
  int Moral = 0;
  int Trade = 0;
  int WorksUntil = 0;
  int BaseTechnology = 0;
  std::array<int, kEmpires.count> AMadeBy{};

 private:
  void Layout(RecordCodec& record) override;
};

// Row k holds wonder k.
struct WonderRow {
  enum Order { kByName = 1, kByTechnology };

  std::string WNNAME;
  bool WNAVAIL, WNVALID, WNSHARE;
  int WNTIME, WNSHIPWEAP, WNSHIPDEF, WNPLANDEF, WNRESEARCH, WNMORAL, WNTRADE, WNUNTIL, WNBASETECH;
  std::string WNMADEBY;
  int WNKEY, WNOFFSET;
};

Table<WonderRow>& WonderTable();

// Opens the table without a build: as the last one left it, or emptied.
void UseWondersDbf(bool empty = false);

void GenWonders();

// The wonders up to the first without a name, sorted by name.
std::vector<WonderClass>& GetWonders();

void KillWonders();

}  // namespace kv2ed
