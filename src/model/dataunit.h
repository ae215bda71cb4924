// Units: the starships in space.
#pragma once

#include <string>
#include <vector>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

class UnitClass final : public Record {
 public:
  UnitClass() : Record(kUnits) {}

  bool IsFreeSlot() const { return IsBlank(UnitName); }
  void ClearDestination() { Go2Q1 = Go2Q2 = Go2S1 = Go2S2 = 0; }

  // A complete destination switches the auto-pilot on, and an incomplete one is cleared.
  const std::string& Gather() override;

  void Write2DBF() const;

  std::string Unk03;
  int Owner = 0;
  int MovesLeft = 0;
  int Attack = 0;
  int Defense = 0;
  int QC1 = 0;
  int QC2 = 0;
  int SC1 = 0;
  int SC2 = 0;
  int Strength = 0;
  int ShipType = 0;
  std::string Unk02;
  int HomeBase = 0;
  std::string UnitName;  // padded with blanks
  int Orbit = 0;
  int Go2Q1 = 0;
  int Go2Q2 = 0;
  int Go2S1 = 0;
  int Go2S2 = 0;
  int Sentry = 0;

 private:
  void Layout(RecordCodec& record) override;
};

// The units of all civilizations.
struct UnitRow {
  enum Order { kByName = 1, kByOwner };

  int UNOWNER, UNMOVES, UNATTACK, UNDEFENSE, UNQC1, UNQC2, UNQS1, UNQS2, UNSTRENGTH, UNSHIPTYPE, UNHOMEBASE;
  std::string UNUNITNAME;
  int UNORBITING, UNGOQ1, UNGOQ2, UNGOS1, UNGOS2, UNSENTRY, UNOFFSET, UNKEY;
};

struct UnitCount {
  int shipType;
  int units;
};

Table<UnitRow>& UnitTable();

// What to seek in the order by owner.
std::string UnitOwnerKey(int owner);

// Builds the units anew from the image.
void GenUnits();

// The player's units as last built, sorted by name. Builds them while there are none.
std::vector<UnitClass>& GetUnits();

// For each civilization, its ship types in the order in which they first occur.
const std::vector<std::vector<UnitCount>>& GetUnitStat();

void KillUnits();

}  // namespace kv2ed
