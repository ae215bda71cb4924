/*
 * Lets one empire be edited in a dialog of several pages. ShowEmpires turns away empires that are
 * gone, takes the busy lock and runs an EmpireEditor, which copies the record into the controls,
 * runs the dialog, and copies the controls back in DidThisEmpire before writing the record. Until
 * then the record is untouched, so the restore button can reread the finished technologies from
 * it. The Exchange functions hold one field list for both directions, while the research page has
 * its own code to show and save.
 */
#include <algorithm>
#include <array>

#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/empires_rules.h"
#include "editors/player.h"
#include "editors/recordeditor.h"
#include "model/datatech.h"
#include "model/datawond.h"
#include "panels/chgempir.h"
#include "platform/ui/boxes.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

// Indexed by page number, so the order must match TabPage and no page may lack an entry: the
// lookup in TakeTabPage is unchecked.
constexpr std::array kPageHelp{HelpTopic::ResearchPage, HelpTopic::FinancePage, HelpTopic::CharacterPage,
                               HelpTopic::EspionagePage};

// Keeps the label beside a spin button in step with its arrows.
void NameValue(ui::NvpSpinButton& spin, ui::StaticWindow& label, std::string (*wording)(int)) {
  // The lambda keeps references to both controls, so they must outlive the callback; here they
  // belong to the same dialog. The call of Stepped that follows words the value already in the
  // spin button, so NameValue has to run after the value is set.
  spin.Stepped = [&spin, &label, wording] { label.SetCaption(wording(spin.GetData())); };
  spin.Stepped();
}

class EmpireEditor {
 public:
  explicit EmpireEditor(EmpireClass& empire) : empire_(empire) {}

  void Run() {
    dialog_.SetTitle(empire_.Name);
    for (std::size_t page = 0; page < dialog_.TabPage.size(); ++page) {
      dialog_.TabPage[page]->TabActivate = [this, page] { TakeTabPage(page); };
    }
    dialog_.ButtonRestore.Activate = [this] { RestoreTechnologies(); };
    // The list has to be filled before EmpireSetValue, whose ShowResearch marks entries by the
    // numbers collected here.
    GetThoseTechs();
    EmpireSetValue();
    TakeTabPage(0);
    RunEditor(dialog_, {.store = [this] { DidThisEmpire(); }});
  }

 private:
  void TakeTabPage(std::size_t page) {
    dialog_.TabPage[page]->Maximize();
    dialog_.SetHelpLink(HelpOn(kPageHelp[page]));
  }

  void EmpireSetValue() {
    ShowResearch();
    ShowFinance();
    ShowCharacter();
    ShowEspionage();
  }

  void DidThisEmpire() {
    EmpireSaveResearch();
    EmpireSaveFinance();
    EmpireSaveCharacter();
    EmpireSaveEspionage();
    empire_.Write();
  }

  // Research

  void GetThoseTechs() {
    Table<TechRow>& table = TechTable();
    const int previousOrder = table.SetOrder(TechRow::kByName);
    std::vector<std::string> entries;
    table.ForEach([&](const TechRow& row) {
      // Both vectors grow together, so entry n of the list belongs to listedTechnologies_[n].
      // Sorting the entries alone would mark and save the wrong technologies.
      listedTechnologies_.push_back(row.TCKEY);
      entries.push_back(NameAndNumber(row));
    });
    table.SetOrder(previousOrder);
    dialog_.Technologies.SetItems(entries);
  }

  void ShowResearch() {
    TechTable().GoTo(empire_.TechWorkOn);
    dialog_.CurrentTech.SetData(NameAndNumber(TechTable().Current()));
    dialog_.PercentDone.SetCaption(std::to_string(empire_.Percent));

    std::vector<std::string> wonders;
    // Wonders count from 1 and WondersDone from 0, so wonder 1 is read from element 0. A wonder
    // with a blank name is left out even when done.
    for (int wonder = 1; wonder <= kWonders.count; ++wonder) {
      WonderTable().GoTo(wonder);
      const std::string& name = WonderTable().Current().WNNAME;
      if (empire_.WondersDone[wonder - 1] == 1 && !IsBlank(name)) wonders.push_back(name);
    }
    std::ranges::sort(wonders);
    dialog_.Wonders.SetItems(wonders);
    RestoreTechnologies();
  }

  void RestoreTechnologies() {
    for (std::size_t entry = 0; entry < listedTechnologies_.size(); ++entry) {
      dialog_.Technologies.SetData(entry, empire_.TechDone[listedTechnologies_[entry]] == 1);
    }
  }

  void EmpireSaveResearch() {
    // Technology 0 is stored as done on each save, whatever the list shows.
    empire_.TechDone[0] = 1;
    for (std::size_t entry = 0; entry < listedTechnologies_.size(); ++entry) {
      empire_.TechDone[listedTechnologies_[entry]] = dialog_.Technologies.IsMarked(entry) ? 1 : 0;
    }
  }

  // Finance

  void ExchangeFinance(Transfer transfer, Shares& shares) {
    transfer(dialog_.Treasury, empire_.Treasury);
    transfer(dialog_.TaxRate, empire_.TaxRate);
    transfer(dialog_.SocialSpending, shares.Society);
    transfer(dialog_.MilitarySpending, shares.Military);
    transfer(dialog_.ResearchSpending, shares.Research);
    transfer(dialog_.ExtraSpending, empire_.ExtraRent);
    transfer(dialog_.Government, empire_.Govern);
  }

  void ShowFinance() {
    ExchangeFinance(kToDialog, empire_.Spending);
    dialog_.LeasesSpending.SetCaption(std::to_string(empire_.SpendRate));
    NameValue(dialog_.Government, dialog_.GovernmentName, DeliverGovernment);
  }

  void EmpireSaveFinance() {
    // The shares land in a temporary so they can be compared with the stored ones; the other
    // finance fields go straight to the record. Stored shares of 33, 33 and 33 that are left alone
    // compare equal and stay as they are, while changed ones pass through NormalizeShares.
    Shares entered;
    ExchangeFinance(kToRecord, entered);
    // As shown they may add up to 99, which is no reason to change them.
    if (entered != empire_.Spending) empire_.Spending = NormalizeShares(entered);
  }

  // Character

  void ExchangeCharacter(Transfer transfer) {
    transfer(dialog_.Difficulty, empire_.Difficulty);
    transfer(dialog_.Personality, empire_.Personality);
    transfer(dialog_.Aggression, empire_.Aggression);
    transfer(dialog_.Greed, empire_.Greed);
    transfer(dialog_.Ethics, empire_.Ethics);
    transfer(dialog_.Cooperation, empire_.Cooperation);
    transfer(dialog_.Evil, empire_.Evil);
  }

  void ShowCharacter() {
    ExchangeCharacter(kToDialog);
    NameValue(dialog_.Evil, dialog_.KeyEvil, ShowEvilState);
    // For this empire the five traits are disabled and the function returns early, so neither
    // their labels nor that of the difficulty are worded here. Difficulty stays enabled, with a
    // range of 0 to 6.
    if (empire_.Code() == kPlayer) {
      dialog_.Difficulty.SetNumLimits({0, 6});
      dialog_.Personality.SetNumLimits({0, 0});
      for (auto* trait :
           {&dialog_.Personality, &dialog_.Aggression, &dialog_.Greed, &dialog_.Ethics, &dialog_.Cooperation}) {
        trait->Disable();
      }
      return;
    }
    NameValue(dialog_.Difficulty, dialog_.KeyDifficulty, ShowDifficulty);
    NameValue(dialog_.Personality, dialog_.KeyPersonality, ShowPersonality);
    NameValue(dialog_.Aggression, dialog_.KeyAggression, ShowAggression);
    NameValue(dialog_.Greed, dialog_.KeyGreed, ShowGreed);
    NameValue(dialog_.Ethics, dialog_.KeyEthics, ShowEthics);
    NameValue(dialog_.Cooperation, dialog_.KeyCooperation, ShowCooperation);
  }

  void EmpireSaveCharacter() { ExchangeCharacter(kToRecord); }

  // Espionage

  void ExchangeEspionage(Transfer transfer) {
    for (int row = 0; row < EmpirePage::kEspionageRows; ++row) {
      transfer(dialog_.Destab[row], empire_.DestabWho[row]);
      transfer(dialog_.Spy[row], empire_.Spying[row].Amount);
      transfer(dialog_.Revenge[row], empire_.Revenge[row]);
    }
    transfer(dialog_.DestabRate, empire_.DestabRate);
    transfer(dialog_.SpyRate, empire_.SpyRate);
  }

  void ShowEspionage() {
    ExchangeEspionage(kToDialog);
    const std::vector<EmpireClass>& empires = GetEmpires();
    for (int row = 0; row < EmpirePage::kEspionageRows; ++row) {
      const EmpireClass& other = empires[row];
      // A dead empire and the edited one itself get disabled fields. Their values are still
      // exchanged on saving, as ExchangeEspionage goes through all rows.
      const bool editable = other.IsAlive() && other.Code() != empire_.Code();
      dialog_.Race[row].SetCaption(other.Name);
      dialog_.Destab[row].Enable(editable);
      dialog_.Spy[row].Enable(editable);
      dialog_.Revenge[row].Enable(editable);
    }
  }

  void EmpireSaveEspionage() { ExchangeEspionage(kToRecord); }

  EmpireClass& empire_;
  EmpirePage dialog_;
  std::vector<int> listedTechnologies_;  // the technology number of each entry of the list
};

}  // namespace

void ShowEmpires(int civilization) {
  // Civilizations count from 1. For 0 or a number past the end, at() throws instead of reading
  // outside the vector.
  EmpireClass& empire = GetEmpires().at(civilization - 1);
  if (empire.IsGone()) {
    ui::ShowBox(EmpiresCaps()[EmpireEditorText::NoMoreAlive], TrimRight(empire.Name), {.symbol = ui::Symbol::Warning});
    return;
  }
  // The lock lives until the end of the if statement, so it is held while the dialog runs.
  if (const BusyLock lock; lock) EmpireEditor(empire).Run();
}

}  // namespace kv2ed
