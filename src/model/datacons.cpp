/*
 * Keeps the planetary improvements both as objects and as rows of a working table. GenConst builds
 * them, GetConst does so on demand, and KillConst drops both, so that the next GetConst builds
 * them afresh.
 */
#include "model/datacons.h"

#include "model/datatech.h"

namespace kv2ed {
namespace {

std::vector<Constructions> improvements;

// Each index gives its key twice, as an expression and as a function, and the two must agree.
// Their sequence must match Row::Order.
TableStructure<ImprovementRow> GenConstructDbf() {
  using Row = ImprovementRow;
  return {"CONSTRUC",
          {{"CNNAME", 32, &Row::CNNAME},
           {"CNBASETECH", 3, &Row::CNBASETECH},
           {"CNTIME", 5, &Row::CNTIME},
           {"CNMAINT", 3, &Row::CNMAINT},
           {"CNRESEARCH", 3, &Row::CNRESEARCH},
           {"CNSHIPWEAP", 3, &Row::CNSHIPWEAP},
           {"CNSHIPDEF", 3, &Row::CNSHIPDEF},
           {"CNTRADE", 3, &Row::CNTRADE},
           {"CNPOLLDECR", 3, &Row::CNPOLLDECR},
           {"CNMORAL", 3, &Row::CNMORAL},
           {"CNPLANDEF", 3, &Row::CNPLANDEF},
           {"CNKEY", 3, &Row::CNKEY},
           {"CNOFFSET", 7, &Row::CNOFFSET}},
          {{"CONSTRU1", "upper(CONSTRUC->CNNAME)", [](const Row& row, int) { return Upper(row.CNNAME); }},
           {"CONSTRU2", "str(CONSTRUC->CNBASETECH, 3)", [](const Row& row, int) { return TechKey(row.CNBASETECH); }}}};
}

}  // namespace

// Offsets follow from the widths: Time takes two bytes at 33, so Maintenance starts at 35 and the
// record ends at 43.
void Constructions::Layout(RecordCodec& record) {
  record.Text(0, 32, ConstName);
  record.U8(32, Technology);
  record.U16(33, Time);
  record.U8(35, Maintenance);
  record.U8(36, Research);
  record.U8(37, ShipWeapon);
  record.U8(38, ShipDefense);
  record.U8(39, TradeIncr);
  record.U8(40, PollutionDecr);
  record.U8(41, Moral);
  record.U8(42, PlanDefense);
}

void Constructions::Write2DBF() const {
  // The values are matched to ImprovementRow by position, so swapping two numbers would still
  // compile.
  ImprovementTable().Append({ConstName, Technology, Time, Maintenance, Research, ShipWeapon, ShipDefense, TradeIncr,
                             PollutionDecr, Moral, PlanDefense, ConstSeq(), Offset()});
}

Table<ImprovementRow>& ImprovementTable() {
  static Table<ImprovementRow> table(GenConstructDbf());
  return table;
}

void GenConst() { improvements = BuildNamedRecords(ImprovementTable(), kImprovements, &Constructions::ConstName); }

std::vector<Constructions>& GetConst() {
  if (improvements.empty()) GenConst();
  return improvements;
}

void KillConst() {
  improvements.clear();
  ImprovementTable().Close();
}

}  // namespace kv2ed
