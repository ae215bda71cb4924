/*
 * Reads the ship types from the image into objects and mirrors them in a working table. GenShip
 * makes one pass over the block, and a record with a usable name becomes both an entry of the
 * shared vector and a row. The rows keep record order while the vector is then sorted by name, so
 * the two are matched by key, not by position.
 */
#include "model/dataship.h"

#include <algorithm>
#include <utility>

#include "model/datatech.h"

namespace kv2ed {
namespace {

std::vector<ShipClass> shipTypes;

TableStructure<ShipRow> GenShipDbf() {
  using Row = ShipRow;
  return {"SHIPS",
          {{"SHNAME", 30, &Row::SHNAME},
           {"SHSPEED", 3, &Row::SHSPEED},
           {"SHWEAPON", 3, &Row::SHWEAPON},
           {"SHDEFENSE", 3, &Row::SHDEFENSE},
           {"SHSTRENGTH", 3, &Row::SHSTRENGTH},
           {"SHCONSTRUC", 5, &Row::SHCONSTRUC},
           {"SHTECHNOLO", 3, &Row::SHTECHNOLO},
           {"SHMAINT", 3, &Row::SHMAINT},
           {"SHBASEREAC", 3, &Row::SHBASEREAC},
           {"SHDATA", 10, &Row::SHDATA},
           {"SHABILITY", 10, &Row::SHABILITY},
           {"SHUNDEFIN", 3, &Row::SHUNDEFIN},
           {"SHKEY", 1, &Row::SHKEY},
           {"SHOFFSET", 6, &Row::SHOFFSET}},
          {{"SHIPS01", "upper(SHIPS->SHNAME)", [](const Row& row, int) { return Upper(row.SHNAME); }},
           {"SHIPS02", "str(SHIPS->SHTECHNOLO, 3)", [](const Row& row, int) { return TechKey(row.SHTECHNOLO); }}}};
}

}  // namespace

void ShipClass::Layout(RecordCodec& record) {
  record.Text(0, 32, ShipName);
  record.U8(32, Speed);
  record.U8(33, Weapon);
  record.U8(34, Defense);
  record.U8(35, Strength);
  record.U16(36, Construction);
  record.U8(38, Technology);
  record.U8(39, Maintenance);
  record.U16(40, ShipIcon);
  record.S32(42, ShipData);
  record.S32(46, ShipAbility);
  record.U8(50, ShipRange);
  record.Raw(51, 3, Undefined);
}

// Record 50 starts at 698965 + 49 * 54 = 701611, which is 44 bytes before the technologies, so
// only its first 44 bytes are stored. For the records before it the limit is 98 or more and cuts
// nothing.
void ShipClass::Write() { Store(std::string_view(Gather()).substr(0, kTechnologies.first - Offset())); }

void ShipClass::Write2DBF() const {
  ShipTable().Append({ShipName, Speed, Weapon, Defense, Strength, Construction, Technology, Maintenance, ShipRange,
                      ShipData, ShipAbility, Undefined, Key(), Offset()});
}

Table<ShipRow>& ShipTable() {
  static Table<ShipRow> table(GenShipDbf());
  return table;
}

void UseShipsDbf() { ShipTable().Open(); }

std::vector<ShipClass>& GenShip() {
  const bool marker = HasItemsMarker();
  shipTypes.clear();
  ShipTable().Rebuild([marker] {
    for (int number = 1; number <= kShipTypes.count; ++number) {
      auto ship = ReadRecord<ShipClass>(number);
      if (IsUsableName(ship.ShipName)) {
        shipTypes.emplace_back(std::move(ship)).Write2DBF();
      } else if (!marker) {
        // Without the marker the first unusable name ends the list. With it such a record is
        // skipped, and the scan runs on to record 50.
        break;
      }
    }
  });
  std::ranges::stable_sort(shipTypes, std::less(), &ShipClass::ShipName);
  return shipTypes;
}

std::vector<ShipClass>& GetShip() { return shipTypes; }

void KillShip() {
  shipTypes.clear();
  ShipTable().Close();
}

}  // namespace kv2ed
