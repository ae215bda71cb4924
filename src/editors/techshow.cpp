/*
 * Lets the user browse the technologies: marking one lists what it requires, what it allows and
 * what is based on it. Selecting a required or allowed technology moves the mark there and fills
 * all the lists again. The rows come from shared tables, so the needed order is set before each
 * lookup. The running instance is remembered, and a second request shows its dialog instead of
 * starting another.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/commands.h"
#include "model/datacons.h"
#include "model/dataship.h"
#include "model/datatech.h"
#include "model/datawond.h"
#include "panels/chgtecin.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

// English in both languages.
constexpr std::array kMoralWording{"very good",    "almost very good", "good", "neutral/good", "neutral",
                                   "neutral/evil", "somehow evil",     "evil", "very evil"};

// The order is set for every lookup, because a report may have changed it while the tree is open.
template <class Row>
std::vector<std::string> NamesBasedOn(int technology, Table<Row>& table, std::string Row::*name) {
  std::vector<std::string> names;
  table.SetOrder(Row::kByTechnology);
  table.ForEachWithKey(TechKey(technology), [&](const Row& row) { names.push_back(row.*name); });
  return names;
}

class TechTree {
 public:
  TechTree() { running = this; }
  // A copy's destructor would clear running while the first tree is still open.
  TechTree(const TechTree&) = delete;
  TechTree& operator=(const TechTree&) = delete;
  ~TechTree() { running = nullptr; }

  void Run() {
    // From here on, the wonder report lists by technology.
    WonderTable().SetOrder(WonderRow::kByTechnology);

    std::vector<std::string> entries;
    TechTable().SetOrder(TechRow::kByName);
    TechTable().ForEach([&](const TechRow& row) {
      // Both lists grow in step, so an entry's position in the dialog is also its index in
      // listed_.
      listed_.push_back(row.TCKEY);
      entries.push_back(NameAndNumber(row));
    });
    dialog_.TechSelect.SetItems(entries);
    dialog_.TechSelect.ItemMarked = [this] { DidMarkTech(); };
    dialog_.TechRequired.ItemSelected = [this](std::size_t entry) { DidMarkReqTech(entry); };
    dialog_.TechAllowed.ItemSelected = [this](std::size_t entry) { DidMarkOffTech(entry); };
    // Fills the lists for the entry marked at the start, before the dialog runs.
    DidMarkTech();
    RunEditor(dialog_);
  }

  void BringBack() { dialog_.Show(); }

  // The tree takes no lock, so its menu item can be chosen again while it runs.
  static inline TechTree* running = nullptr;

 private:
  void DidMarkTech() {
    const std::optional<std::size_t> marked = dialog_.TechSelect.GetData();
    if (!marked) return;
    TechTable().GoTo(listed_[*marked]);
    // A copy, because ListRequired seeks in the same table and moves its current row while
    // technology is still needed.
    const TechRow technology = TechTable().Current();

    ListRequired(technology);
    ListAllowed(technology.TCKEY);
    dialog_.NewImprovements.SetItems(NamesBasedOn(technology.TCKEY, ImprovementTable(), &ImprovementRow::CNNAME));
    dialog_.NewStarShips.SetItems(NamesBasedOn(technology.TCKEY, ShipTable(), &ShipRow::SHNAME));
    dialog_.NewWonders.SetItems(NamesBasedOn(technology.TCKEY, WonderTable(), &WonderRow::WNNAME));
    dialog_.MoralLevel.SetData(std::to_string(technology.TCMORAL));
    // Levels count from 1 and the wording from 0, so level 5 shows "neutral". Clamping keeps the
    // index inside the nine words: 0 shows "very good" and 12 "very evil".
    dialog_.Static9.SetCaption(kMoralWording[std::clamp<int>(technology.TCMORAL, 1, kMoralWording.size()) - 1]);
  }

  void ListRequired(const TechRow& technology) {
    required_.clear();
    std::vector<std::string> entries;
    // Run listed the table by name, but TechKey can only be sought in the order by number.
    TechTable().SetOrder(TechRow::kByNumber);
    for (const int number : {technology.TCREQTECH1, technology.TCREQTECH2}) {
      // A number without a row is left out of both lists, which keeps them parallel for
      // DidMarkReqTech.
      if (!TechTable().Seek(TechKey(number))) continue;
      required_.push_back(number);
      entries.push_back(NameAndNumber(TechTable().Current()));
    }
    dialog_.TechRequired.SetItems(entries);
  }

  void ListAllowed(int technology) {
    allowed_.clear();
    std::vector<std::string> entries;
    const int previousOrder = TechLinkTable().SetOrder(TechLinkRow::kByPrerequisite);
    TechLinkTable().ForEachWithKey(TechKey(technology), [&](const TechLinkRow& link) {
      allowed_.push_back(link.TLNEWKEY);
      entries.push_back(TrimRight(link.TLNEWNAME) + " [" + TechKey(link.TLNEWKEY) + "]");
    });
    // Puts back the order that the link table had, since others use it too.
    TechLinkTable().SetOrder(previousOrder);
    dialog_.TechAllowed.SetItems(entries);
  }

  void DidMarkReqTech(std::size_t entry) { JumpTo(required_.at(entry)); }
  void DidMarkOffTech(std::size_t entry) { JumpTo(allowed_.at(entry)); }

  void JumpTo(int technology) {
    const auto entry = std::ranges::find(listed_, technology);
    // A technology that is not in the main list leaves the mark where it is.
    if (entry == listed_.end()) return;
    dialog_.TechSelect.SetData(entry - listed_.begin());
    // Called directly, so the refill does not depend on SetData raising ItemMarked.
    DidMarkTech();
  }

  TecHistory dialog_;

  // The technology number of each entry of the three lists.
  std::vector<int> listed_;
  std::vector<int> required_;
  std::vector<int> allowed_;
};

}  // namespace

void ShowTech() {
  if (TechTree::running != nullptr) {
    TechTree::running->BringBack();
  } else {
    TechTree().Run();
  }
}

}  // namespace kv2ed
