// Planetary improvements.
#pragma once

#include <string>
#include <vector>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

class Constructions final : public Record {
 public:
  Constructions() : Record(kImprovements) {}

  int ConstSeq() const { return Key(); }
  void Write2DBF() const;

  std::string ConstName;
  int Technology = 0;
  int Time = 0;
  int Maintenance = 0;
  int Research = 0;
  int ShipWeapon = 0;
  int ShipDefense = 0;
  int TradeIncr = 0;
  int PollutionDecr = 0;
  int Moral = 0;
  int PlanDefense = 0;

 private:
  void Layout(RecordCodec& record) override;
};

struct ImprovementRow {
  enum Order { kByName = 1, kByTechnology };

  std::string CNNAME;
  int CNBASETECH, CNTIME, CNMAINT, CNRESEARCH, CNSHIPWEAP, CNSHIPDEF, CNTRADE, CNPOLLDECR, CNMORAL, CNPLANDEF;
  int CNKEY, CNOFFSET;
};

Table<ImprovementRow>& ImprovementTable();

void GenConst();

// The improvements up to the first without a name, sorted by name. Builds them while there are none.
std::vector<Constructions>& GetConst();

void KillConst();

}  // namespace kv2ed
