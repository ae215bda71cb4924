/*
 * Loads the wonders into a list of editable objects and a working table. GenWonders reads up to
 * the first blank name, adding rows in record order, and then sorts the objects by name, so row k
 * is wonder k but entry k of the list need not be. The objects and the table are separate copies:
 * UseWondersDbf touches only the table.
 */
#include "model/datawond.h"

#include "model/datatech.h"

namespace kv2ed {
namespace {

std::vector<WonderClass> wonders;

TableStructure<WonderRow> GenWonderDbf() {
  using Row = WonderRow;
  return {"WONDERS",
          {{"WNNAME", 32, &Row::WNNAME},
           {"WNAVAIL", &Row::WNAVAIL},
           {"WNVALID", &Row::WNVALID},
           {"WNSHARE", &Row::WNSHARE},
           {"WNTIME", 5, &Row::WNTIME},
           {"WNSHIPWEAP", 3, &Row::WNSHIPWEAP},
           {"WNSHIPDEF", 3, &Row::WNSHIPDEF},
           {"WNPLANDEF", 3, &Row::WNPLANDEF},
           {"WNRESEARCH", 3, &Row::WNRESEARCH},
           {"WNMORAL", 3, &Row::WNMORAL},
           {"WNTRADE", 3, &Row::WNTRADE},
           {"WNUNTIL", 5, &Row::WNUNTIL},
           {"WNBASETECH", 5, &Row::WNBASETECH},
           {"WNMADEBY", 7, &Row::WNMADEBY},
           {"WNKEY", 5, &Row::WNKEY},
           {"WNOFFSET", 6, &Row::WNOFFSET}},
          {{"WONDERS1", "upper(WONDERS->WNNAME)", [](const Row& row, int) { return Upper(row.WNNAME); }},
           {"WONDERS2", "str(WONDERS->WNBASETECH, 3)", [](const Row& row, int) { return TechKey(row.WNBASETECH); }}}};
}

}  // namespace

void WonderClass::Layout(RecordCodec& record) {
  record.Text(0, 24, WonderName);
  record.U8(24, Availiable);
  record.U8(25, Valid);
  record.U8(26, ShareAble);
  record.U16(27, TimeUnits);
  record.U8(29, ShipWeapon);
  record.U8(30, ShipDefense);
  record.U8(31, PlanDefense);
  record.U8(32, Research);
  record.U8(33, Moral);
  record.U8(34, Trade);
  record.U8(35, WorksUntil);
  record.U8(36, BaseTechnology);
  // Seven one-byte entries, one for each civilization, take the offsets 37 to 43, just before the
  // last byte at 44.
  record.U8(37, AMadeBy);
  record.Zero(44, 1);
}

void WonderClass::Write2DBF() const {
  // The table holds the three flags as true or false, while the object keeps the number it read,
  // which is what goes back to the image.
  WonderTable().Append({WonderName, Availiable != 0, Valid != 0, ShareAble != 0, TimeUnits, ShipWeapon, ShipDefense,
                        PlanDefense, Research, Moral, Trade, WorksUntil, BaseTechnology, JoinNumbers(AMadeBy, 1), Key(),
                        Offset()});
}

Table<WonderRow>& WonderTable() {
  static Table<WonderRow> table(GenWonderDbf());
  return table;
}

void UseWondersDbf(bool empty) {
  if (empty) {
    // A rebuild that adds no rows leaves the table empty.
    WonderTable().Rebuild([] {});
  } else {
    WonderTable().Open();
  }
}

// The old list is replaced only when the build has succeeded.
void GenWonders() { wonders = BuildNamedRecords(WonderTable(), kWonders, &WonderClass::WonderName); }

std::vector<WonderClass>& GetWonders() { return wonders; }

void KillWonders() {
  wonders.clear();
  WonderTable().Close();
}

}  // namespace kv2ed
