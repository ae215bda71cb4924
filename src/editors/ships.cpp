/*
 * Edits the ship types through the shared record editor, which calls ShipMarked to load an entry
 * and GotShip to store it. Entries are indexes into the list from GetShip, whose ships are changed
 * in place and then written. The technology is chosen from a list, but goes through the same
 * Transfer as the number fields.
 */
#include <algorithm>

#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/recordeditor.h"
#include "editors/techchoice.h"
#include "model/dataship.h"
#include "panels/chgships.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

// All that the strength's byte holds, though the dialog offers more.
constexpr int kGreatestStrength = 255;

// A number that no technology has falls back to the entry kLockedEntry.
std::size_t GetTechNum(int number) { return TechScan(number).value_or(kLockedEntry); }

class ShipTypeEditor {
 public:
  void Run() {
    dialog_.SetHelpLink({&XHelpObject(), ShipsCaps()[ShipEditorText::HelpKeyword]});
    // No button for the next record is given, so that pointer is null and the editor skips it.
    RunRecordEditor(dialog_, {.list = dialog_.ShipNames,
                              .names = NamesOf(ships_, &ShipClass::ShipName),
                              .load = [this](std::size_t entry) { ShipMarked(ships_[entry]); },
                              .store = [this](std::size_t entry) { GotShip(ships_[entry]); }});
  }

 private:
  void Exchange(Transfer transfer, ShipClass& ship) {
    transfer(dialog_.XChgSpeed, ship.Speed);
    transfer(dialog_.XChgWeapon, ship.Weapon);
    transfer(dialog_.XChgDefense, ship.Defense);
    transfer(dialog_.XChgStrength, ship.Strength);
    transfer(dialog_.XChgTime, ship.Construction);
    transfer(dialog_.XChgMaint, ship.Maintenance);
    transfer(technology_, ship.Technology);
  }

  void ShipMarked(ShipClass& ship) {
    Exchange(kToDialog, ship);
    dialog_.BaseReach.SetData(ship.ShipRange);
    // The range can be edited only where it does not overlap the technologies.
    dialog_.BaseReach.Enable(!ship.OverlapsTechnologies());
  }

  void GotShip(ShipClass& ship) {
    Exchange(kToRecord, ship);
    ship.Strength = std::min(ship.Strength, kGreatestStrength);
    // An untouched field leaves the stored range alone.
    if (dialog_.BaseReach.IsEdited()) ship.ShipRange = dialog_.BaseReach.GetData();
    ship.Write();
  }

  std::vector<ShipClass>& ships_ = GetShip();
  ShipSettings dialog_;
  // Binds to a control of dialog_, so it has to be declared after it.
  TechChoice technology_{dialog_.XChgTechnology, GetTech(), GetTechNum,
                         HasItemsMarker() ? TechChoice::Keys::Shown : TechChoice::Keys::Hidden};
};

}  // namespace

void ChgShips() {
  // The lock is declared in the condition and so is held until Run returns.
  if (const BusyLock lock; lock) ShipTypeEditor().Run();
}

}  // namespace kv2ed
