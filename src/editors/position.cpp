/*
 * Changes the player's units in three ways: one by one in a record dialog, all ships of one type
 * to common values, or all units with a destination to none. The units live in the list that
 * GetUnits hands out, and a change is made there first and then stored with the unit's own Write.
 * Each command first takes the BusyLock and gives up without it.
 */
#include <optional>

#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/defunpos.h"
#include "editors/recordeditor.h"
#include "model/dataunit.h"
#include "panels/chgunpos.h"
#include "platform/ui/boxes.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

constexpr int kColonyShip = 1;
constexpr int kArmoredTransport = 18;

// These defaults are what the fleet dialog shows when it opens.
struct FleetValues {
  int movesLeft = 255;
  int attack = 50;
  int defense = 20;
  int strength = 500;
};

// One list of pairs serves loading and storing, so a field added here works both ways. Sentry is
// missing because its check box needs a conversion.
void Exchange(Transfer transfer, ChgUnitPos& dialog, UnitClass& unit) {
  transfer(dialog.MovesLeft, unit.MovesLeft);
  transfer(dialog.Attack, unit.Attack);
  transfer(dialog.Defense, unit.Defense);
  transfer(dialog.Strength, unit.Strength);
  transfer(dialog.HereQ1, unit.QC1);
  transfer(dialog.HereQ2, unit.QC2);
  transfer(dialog.HereS1, unit.SC1);
  transfer(dialog.HereS2, unit.SC2);
  transfer(dialog.HomeBase, unit.HomeBase);
  transfer(dialog.Orbit, unit.Orbit);
  transfer(dialog.ToQ1, unit.Go2Q1);
  transfer(dialog.ToQ2, unit.Go2Q2);
  transfer(dialog.ToS1, unit.Go2S1);
  transfer(dialog.ToS2, unit.Go2S2);
}

void UnitMarked(ChgUnitPos& dialog, UnitClass& unit) {
  Exchange(kToDialog, dialog, unit);
  // Only 1 shows as ticked; GotUnitData stores an unticked box as 0, whatever the number was
  // before.
  dialog.SentryAutoPilot.SetData(unit.Sentry == 1);
}

void GotUnitData(ChgUnitPos& dialog, UnitClass& unit) {
  Exchange(kToRecord, dialog, unit);
  unit.Sentry = dialog.SentryAutoPilot.GetData() ? 1 : 0;
  unit.Write();
}

std::optional<FleetValues> AskFleetValues(std::string_view heading) {
  DefUnitDefault dialog;
  FleetValues values;
  const auto exchange = [&](Transfer transfer) {
    transfer(dialog.MovesLeft, values.movesLeft);
    transfer(dialog.Attack, values.attack);
    transfer(dialog.Defense, values.defense);
    transfer(dialog.Strength, values.strength);
  };
  dialog.Static5.SetCaption(heading);
  exchange(kToDialog);
  // The values are filled by the store action while the dialog still exists; a run that does not
  // succeed yields nothing, and DoChgShips then leaves all units untouched.
  if (!RunEditor(dialog, {.store = [&] { exchange(kToRecord); }})) return std::nullopt;
  return values;
}

void DoChgShips(int shipType, FleetText fleet) {
  const BusyLock lock;
  if (!lock) return;

  const auto caps = PositionCaps();
  const std::optional<FleetValues> values = AskFleetValues(caps[fleet]);
  if (!values) return;

  GenUnits();
  // Taken by reference so that the shared list keeps the values that are written.
  for (UnitClass& unit : GetUnits()) {
    if (unit.ShipType != shipType) continue;
    unit.MovesLeft = values->movesLeft;
    unit.Attack = values->attack;
    unit.Defense = values->defense;
    unit.Strength = values->strength;
    unit.Write();
  }
  ui::ShowBox(caps[FleetText::Changing] + ' ' + caps[fleet] + ' ' + caps[FleetText::Finished],
              caps[FleetText::CompletedTitle]);
}

}  // namespace

void ChgPosit() {
  const BusyLock lock;
  if (!lock) return;

  GenUnits();
  // The dialog's entry numbers are indexes into this list, so its order and size must not change
  // while the dialog runs.
  std::vector<UnitClass>& units = GetUnits();
  ChgUnitPos dialog;
  RunRecordEditor(dialog, {.list = dialog.UnitSelect,
                           .names = NamesOf(units, &UnitClass::UnitName),
                           .more = &dialog.ChgNextUnit,
                           .load = [&](std::size_t entry) { UnitMarked(dialog, units[entry]); },
                           .store = [&](std::size_t entry) { GotUnitData(dialog, units[entry]); }});
}

void ChgColony() { DoChgShips(kColonyShip, FleetText::ColonyShips); }

void ChgCombat() { DoChgShips(kArmoredTransport, FleetText::ArmoredTransports); }

void AutoPilotOff() {
  const BusyLock lock;
  if (!lock) return;

  int changed = 0;
  for (UnitClass& unit : GetUnits()) {
    // A first target coordinate of 0 counts as having no destination; such units keep their Sentry
    // value and are not counted.
    if (unit.Go2S1 == 0) continue;
    unit.Sentry = 0;
    unit.ClearDestination();
    unit.Write();
    ++changed;
  }
  ui::ShowBox(std::to_string(changed) + PositionCaps()[FleetText::StarshipsChanged]);
}

}  // namespace kv2ed
