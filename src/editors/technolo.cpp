/*
 * Runs the dialog that edits technologies one at a time. Marking an entry copies its record into
 * the controls; storing copies the controls back and hands the record to ChgTechFile. The list
 * omits the leading entries of GetTech, so entry numbers count from the first technology kept.
 */
#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/recordeditor.h"
#include "editors/techchoice.h"
#include "panels/chgtechn.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

class TechnologyEditor {
 public:
  void Run() {
    dialog_.MoralLevel.Stepped = [this] { MoralChange(); };
    RunRecordEditor(dialog_, {.list = dialog_.TechSelect,
                              .names = NamesOf(technologies_, &TechClass::Technology),
                              .more = &dialog_.ButtonNext,
                              .load = [this](std::size_t entry) { TechMarked(*technologies_[entry]); },
                              .store = [this](std::size_t entry) { GotTechData(*technologies_[entry]); }});
  }

 private:
  // One field list serves both directions, so a field added here is both loaded and stored.
  void Exchange(Transfer transfer, TechClass& technology) {
    transfer(required1_, technology.Required1);
    transfer(required2_, technology.Required2);
    transfer(dialog_.TimeUnits, technology.TimeUnits);
    transfer(dialog_.MoralLevel, technology.MoralLevel);
  }

  void TechMarked(TechClass& technology) {
    Exchange(kToDialog, technology);
    // The caption depends on the moral level just loaded.
    MoralChange();
  }

  void GotTechData(TechClass& technology) {
    Exchange(kToRecord, technology);
    ChgTechFile(technology);
  }

  void MoralChange() {
    dialog_.Static8.SetCaption(TechnoloCaps().Step(MoralText::Level1, dialog_.MoralLevel.GetData()));
  }

  const TechArray technologies_{GetTech().begin() + kFirstTechnologyEntry, GetTech().end()};
  ChgTech dialog_;
  // These are built from controls of dialog_, so they must stay declared after it.
  TechChoice required1_{dialog_.ReqTech1};
  TechChoice required2_{dialog_.ReqTech2};
};

}  // namespace

void EditTechnology() {
  if (const BusyLock lock; lock) TechnologyEditor().Run();
}

}  // namespace kv2ed
