/*
 * Lets the user browse planets by class and shows the marked one's owner, location and efficiency;
 * the dialog runs without a store action. Control flows downwards: marking a class refills the
 * planet list, and marking a planet refills the fields. Two vectors translate list positions into
 * class numbers and record numbers, so they have to grow in step with the list entries.
 */
#include <string>
#include <vector>

#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/showplan.h"
#include "model/dataempi.h"
#include "model/dataplan.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

std::string Location(const PlanetRow& planet) {
  return NumberPair(planet.PLANSC1, planet.PLANSC2) + ' ' + NumberPair(planet.PLANQC1, planet.PLANQC2);
}

// A planet without a name goes by its location, in brackets if its star is taken.
std::string EntryText(const PlanetRow& planet) {
  if (!IsBlank(planet.PLANNAME)) return planet.PLANNAME;
  return planet.PLANEXTOWN != kNobody ? '[' + Location(planet) + ']' : Location(planet);
}

// The planet's own owner takes precedence; without one, the owner of its star appears in brackets.
std::string OwnerText(const PlanetRow& planet) {
  if (planet.PLANOWNER != kNobody) return EmpireName(planet.PLANOWNER);
  if (planet.PLANEXTOWN != kNobody) return '(' + EmpireName(planet.PLANEXTOWN) + ')';
  return PlanetenCaps()[PlanetListText::NotColonized];
}

class PlanetBrowser {
 public:
  void Run() {
    planets_.SetOrder(PlanetRow::kByClass);
    ListClasses();
    dialog_.PlanetClass.ItemMarked = [this] { PClassMarked(); };
    dialog_.PlanetName.ItemMarked = [this] { PNameMarked(); };
    // The handlers were not yet attached when ListClasses set its mark, so the first fill is
    // started by hand.
    PClassMarked();
    RunEditor(dialog_, {.focus = &dialog_.PlanetClass});
  }

 private:
  // The classes that have planets, with the highest marked.
  void ListClasses() {
    const std::string prefix = PlanetenCaps()[PlanetListText::PlanetClass];
    planets_.GoTop();
    // The first record's class serves as the upper bound, so this relies on the order set in Run
    // putting the highest class first.
    const int highest = planets_.Current().PLANVALUE;
    std::vector<std::string> entries;
    for (int planetClass = 0; planetClass <= highest; ++planetClass) {
      // Classes without planets get no entry, so position and class can differ: with classes 0, 2
      // and 3 present, entry 1 stands for class 2.
      if (!planets_.Seek(PlanetClassKey(planetClass))) continue;
      classes_.push_back(planetClass);
      entries.push_back(prefix + Str(planetClass, 2));
    }
    dialog_.PlanetClass.SetItems(entries);
    if (!entries.empty()) dialog_.PlanetClass.SetData(entries.size() - 1);
  }

  void PClassMarked() {
    const std::optional<std::size_t> marked = dialog_.PlanetClass.GetData();
    if (!marked) return;
    // Record numbers of the previous class must go first, or the new entries would point at the
    // wrong planets.
    rows_.clear();
    std::vector<std::string> entries;
    planets_.ForEachWithKey(PlanetClassKey(classes_[*marked]), [&](const PlanetRow& planet) {
      rows_.push_back(planets_.RecNo());
      entries.push_back(EntryText(planet));
    });
    dialog_.PlanetName.SetItems(entries);
    PNameMarked();
  }

  void PNameMarked() {
    const std::optional<std::size_t> marked = dialog_.PlanetName.GetData();
    if (!marked) return;
    planets_.GoTo(rows_[*marked]);
    const PlanetRow& planet = planets_.Current();
    dialog_.PlanetOwner.SetData(OwnerText(planet));
    // Brackets mean that the planet and its star have different owners.
    dialog_.PlanetCoord.SetData(planet.PLANOWNER != planet.PLANEXTOWN ? '(' + Location(planet) + ')'
                                                                      : Location(planet));
    dialog_.PlanetUsage.SetData(std::to_string(planet.PLANEFFI) + " %");
  }

  Table<PlanetRow>& planets_ = PlanetTable();
  ShowPlanets dialog_;
  std::vector<int> classes_;  // for each entry of the two lists
  std::vector<int> rows_;
};

}  // namespace

void ListPlanets() {
  const BusyLock lock;
  if (!lock) return;

  GetStars();
  PlanetBrowser().Run();
}

}  // namespace kv2ed
