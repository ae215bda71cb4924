/*
 * Edits the improvements in one dialog. ChgBuild takes the busy lock and runs an
 * ImprovementEditor, which hands RunRecordEditor the names and two callbacks: load fills the
 * dialog from the record of an entry, store copies the dialog back and writes the record. Both
 * work by reference on the vector that GetConst returns, so edits change it directly.
 */
#include "editors/commands.h"
#include "editors/recordeditor.h"
#include "editors/techchoice.h"
#include "model/datacons.h"
#include "panels/chgconst.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

class ImprovementEditor {
 public:
  void Run() {
    dialog_.SetHelpLink(HelpOn(HelpTopic::Improvements));
    RunRecordEditor(dialog_, {.list = dialog_.ConstructionName,
                              .names = NamesOf(improvements_, &Constructions::ConstName),
                              .more = &dialog_.ButtonNext,
                              .load = [this](std::size_t entry) { ConstMarked(improvements_[entry]); },
                              .store = [this](std::size_t entry) { GotConstData(improvements_[entry]); }});
  }

 private:
  // One field list serves both directions: kToDialog or kToRecord decides which side is written,
  // so a field added here is loaded and stored alike.
  void Exchange(Transfer transfer, Constructions& improvement) {
    transfer(technology_, improvement.Technology);
    transfer(dialog_.TimeUnits, improvement.Time);
    transfer(dialog_.Maintenance, improvement.Maintenance);
    transfer(dialog_.Research, improvement.Research);
    transfer(dialog_.ShipWeapon, improvement.ShipWeapon);
    transfer(dialog_.ShipDefense, improvement.ShipDefense);
    transfer(dialog_.Trade, improvement.TradeIncr);
    transfer(dialog_.PollutionDecr, improvement.PollutionDecr);
    transfer(dialog_.Moral, improvement.Moral);
    transfer(dialog_.PlanDefense, improvement.PlanDefense);
  }

  void ConstMarked(Constructions& improvement) { Exchange(kToDialog, improvement); }

  void GotConstData(Constructions& improvement) {
    Exchange(kToRecord, improvement);
    improvement.Write();
  }

  std::vector<Constructions>& improvements_ = GetConst();
  ChgConstruct dialog_;
  // Has to follow dialog_, since members are built in order of declaration and this one takes a
  // dialog control.
  TechChoice technology_{dialog_.BaseTechnology};
};

}  // namespace

void ChgBuild() {
  if (const BusyLock lock; lock) ImprovementEditor().Run();
}

}  // namespace kv2ed
