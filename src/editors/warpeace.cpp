/*
 * Edits the relations between empires in a grid with one spin button for each ordered pair.
 * Filling and storing walk the same cells, and storing then writes every empire's record.
 */
#include "editors/commands.h"
#include "model/dataempi.h"
#include "panels/chgpeace.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

constexpr std::size_t kColumnLabelLength = 4;

// Cell i, j is what empire i holds about empire j, so both directions of a pair are separate
// values. The diagonal is skipped, and one empire that is gone marks the whole pair.
template <class Visitor>
void ForEachCell(WarPeace& dialog, const Visitor& visit) {
  std::vector<EmpireClass>& empires = GetEmpires();
  for (std::size_t i = 0; i < empires.size(); ++i) {
    for (std::size_t j = 0; j < empires.size(); ++j) {
      if (i != j) visit(*dialog.R[i][j], empires[i].Relations[j], empires[i].IsGone() || empires[j].IsGone());
    }
  }
}

void DoneWarPeaceJob(WarPeace& dialog) {
  ForEachCell(dialog, [](MySpinButton& cell, int& relation, bool /*gone*/) { relation = cell.GetData(); });
  for (EmpireClass& empire : GetEmpires()) empire.Write();
}

}  // namespace

void WarAndPeace() {
  const BusyLock lock;
  if (!lock) return;

  WarPeace dialog;
  for (const EmpireClass& empire : GetEmpires()) {
    dialog.Civ[empire.Code() - 1].SetCaption(empire.Name);
    dialog.Civ0[empire.Code() - 1].SetCaption(empire.Name, kColumnLabelLength);
  }
  ForEachCell(dialog, [](MySpinButton& cell, int relation, bool gone) {
    cell.SetData(relation);
    if (gone) cell.Disable();
  });
  RunEditor(dialog, {.store = [&] { DoneWarPeaceJob(dialog); }});
}

}  // namespace kv2ed
