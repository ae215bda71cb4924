/*
 * Edits the wonders in a record dialog whose entries follow the order of GetWonders. Marking an
 * entry loads the wonder and lists the empires that made it; storing copies the controls into the
 * same object and writes its record.
 */
#include "editors/commands.h"
#include "editors/recordeditor.h"
#include "editors/techchoice.h"
#include "model/dataempi.h"
#include "model/datawond.h"
#include "panels/chgwondr.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

// Wonders have a number of their own for "without", and a 0 shows as "locked".
std::size_t WonderEntryOf(int number) { return number == 0 ? kLockedEntry : GetTechWonderKey(number); }

class WonderEditor {
 public:
  void Run() {
    RunRecordEditor(dialog_, {.list = dialog_.WonderSelect,
                              .names = NamesOf(wonders_, &WonderClass::WonderName),
                              .more = &dialog_.ButtonNext,
                              .load = [this](std::size_t entry) { WonderMarked(wonders_[entry]); },
                              .store = [this](std::size_t entry) { GotWonderData(wonders_[entry]); }});
  }

 private:
  // Both directions run through this list, so a field added here is loaded and stored alike.
  void Exchange(Transfer transfer, WonderClass& wonder) {
    transfer(dialog_.Availiable, wonder.Availiable);
    transfer(dialog_.Valid, wonder.Valid);
    transfer(dialog_.Shareable, wonder.ShareAble);
    transfer(dialog_.TimeUnits, wonder.TimeUnits);
    transfer(dialog_.ShipAttack, wonder.ShipWeapon);
    transfer(dialog_.ShipDefense, wonder.ShipDefense);
    transfer(dialog_.PlanDefense, wonder.PlanDefense);
    transfer(dialog_.Research, wonder.Research);
    transfer(dialog_.Moral, wonder.Moral);
    transfer(dialog_.Trade, wonder.Trade);
    transfer(worksUntil_, wonder.WorksUntil);
    transfer(baseTechnology_, wonder.BaseTechnology);
  }

  void WonderMarked(WonderClass& wonder) {
    Exchange(kToDialog, wonder);
    std::vector<std::string> makers;
    for (const EmpireClass& empire : GetEmpires()) {
      // AMadeBy counts from 0 and empire codes from 1, so code 3 reads element 2. The list is for
      // display: Exchange leaves AMadeBy out.
      if (wonder.AMadeBy[empire.Code() - 1] > 0) makers.push_back(empire.Name);
    }
    dialog_.MadeBy.SetItems(makers);
  }

  void GotWonderData(WonderClass& wonder) {
    Exchange(kToRecord, wonder);
    wonder.Write();
  }

  // A reference, so storing changes the shared objects themselves.
  std::vector<WonderClass>& wonders_ = GetWonders();
  ChgWonder dialog_;
  // Both choices are built from controls of dialog_ and must stay declared after it.
  TechChoice worksUntil_{dialog_.WorksUntil, GetTechWonder(), WonderEntryOf};
  TechChoice baseTechnology_{dialog_.BaseTechnology, GetTechWonder(), WonderEntryOf};
};

}  // namespace

void EditWonders() {
  if (const BusyLock lock; lock) WonderEditor().Run();
}

}  // namespace kv2ed
