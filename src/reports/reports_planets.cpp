/*
 * Writes the planet reports, which differ only in their title and filter. `ReportPlanets` takes
 * the busy lock, asks for the file and then for the lowest class, and hands all three choices to
 * `ListPlanets`. That walks the planet table by class, lists what the filter accepts, and adds a
 * key to the resources.
 */
#include "model/dataempi.h"
#include "model/dataplan.h"
#include "panels/chgplcls.h"
#include "reports/reports.h"
#include "reports/reports_frame.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

using Filter = bool (*)(const PlanetRow&);

constexpr int kUsualLowestClass = 20;

// Empty if the user leaves the dialog without accepting it; the field starts at 20.
std::optional<int> GetPlanetClass() {
  GetLowerClass dialog;
  dialog.LowerLimit.SetData(kUsualLowestClass);
  if (!RunEditor(dialog)) return std::nullopt;
  return dialog.LowerLimit.GetData();
}

// The time that has gone into a build project.
int GetTimeFrame(std::string_view project) {
  Goal goal;
  goal.Init(project);
  return goal.TimeDone;
}

std::string OwnerCell(int owner) {
  return PadRight(owner == kNobody ? ReportCaption(ReportText::NoOwner) : EmpireName(owner), 5);
}

std::string Line(const PlanetRow& planet) {
  return ClosedLine({
      planet.PLANNAME,
      AlignRight(NumberPair(planet.PLANQC1, planet.PLANQC2), 5),
      AlignRight(NumberPair(planet.PLANSC1, planet.PLANSC2), 5),
      Str(planet.PLANVALUE, 5),
      Str(planet.PLANPOP, 5),
      OwnerCell(planet.PLANOWNER),
      OwnerCell(planet.PLANEXTOWN),
      Str(planet.PLANYEAR, 6),
      Str(planet.PLANEFFI, 5),
      Str(planet.PLANAPPROV, 7),
      Str(planet.PLANUNHAPP, 7),
      Str(GetTimeFrame(planet.PLANSOC), 7),
      Str(GetTimeFrame(planet.PLANMIL), 7),
      Str(GetTimeFrame(planet.PLANWON), 7),
      planet.PLANRES,
  });
}

void ListPlanets(const ReportFile& file, int lowestClass, Filter filter) {
  GetStars();
  Table<PlanetRow>& planets = PlanetTable();
  planets.SetOrder(PlanetRow::kByClass);

  PageWriter pages(file, GetPlanetHeaders());
  // Stops at the first planet below the limit, which relies on the order by class putting the
  // highest values first. With a limit of 20, values of 35, 20 and 19 end the walk at 19.
  for (planets.GoTop(); !planets.Eof() && planets.Current().PLANVALUE >= lowestClass; planets.Skip()) {
    pages.VisitRow();
    if (filter(planets.Current())) pages.List(Line(planets.Current()));
  }
  pages.Remark({});
  pages.Remark(ReportCaption(ReportText::ResourcesKey));
  // The empty text puts the count right after the caption, without the usual space.
  pages.Finish(ReportText::PlanetsListed, "");
}

void ReportPlanets(ReportText title, Filter filter) {
  // Held until the report is stored or given up; without it the command does nothing.
  const BusyLock lock;
  if (!lock) return;

  const std::optional<ReportFile> file = AskReportFile(title);
  if (!file) return;
  if (const std::optional<int> lowestClass = GetPlanetClass()) ListPlanets(*file, *lowestClass, filter);
}

}  // namespace

void RepoPlanetsAll() {
  ReportPlanets(ReportText::AllPlanetsTitle, [](const PlanetRow&) { return true; });
}

void RepoPlanetsFree() {
  // A planet without an owner is still left out if its star belongs to an empire other than the
  // player or the rebels.
  ReportPlanets(ReportText::FreePlanetsTitle, [](const PlanetRow& planet) {
    const int starOwner = planet.PLANEXTOWN;
    return planet.PLANOWNER == kNobody && (starOwner == kNobody || starOwner == kPlayer || starOwner == kRebels);
  });
}

void RepoPlanetsOwn() {
  ReportPlanets(ReportText::OwnPlanetsTitle,
                [](const PlanetRow& planet) { return planet.PLANOWNER == kNobody && planet.PLANEXTOWN == kPlayer; });
}

}  // namespace kv2ed
