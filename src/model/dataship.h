// Ship types, the blueprints of the units.
#pragma once

#include <string>
#include <vector>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

class ShipClass final : public Record {
 public:
  ShipClass() : Record(kShipTypes) {}

  // The last record runs ten bytes into the first technology. They are not this ship type's to write.
  bool OverlapsTechnologies() const { return Key() == kShipTypes.count; }

  void Write() override;
  void Write2DBF() const;

  std::string ShipName;
  int Speed = 0;
  int Weapon = 0;
  int Defense = 0;
  int Strength = 0;
  int Construction = 0;
  int Technology = 0;
  int Maintenance = 0;
  int ShipIcon = 0;
  int ShipData = 0;
  int ShipAbility = 0;
  int ShipRange = 0;
  std::string Undefined;

 private:
  void Layout(RecordCodec& record) override;
};

struct ShipRow {
  enum Order { kByName = 1, kByTechnology };

  std::string SHNAME;
  int SHSPEED, SHWEAPON, SHDEFENSE, SHSTRENGTH, SHCONSTRUC, SHTECHNOLO, SHMAINT, SHBASEREAC, SHDATA, SHABILITY;
  std::string SHUNDEFIN;
  int SHKEY, SHOFFSET;
};

Table<ShipRow>& ShipTable();

// Opens the table without a build, as the last one left it.
void UseShipsDbf();

std::vector<ShipClass>& GenShip();

// The ship types in use, sorted by name.
std::vector<ShipClass>& GetShip();

void KillShip();

}  // namespace kv2ed
