/*
 * Sets usability and resource slots on the player's planets and, in the same pass, counts planets
 * and resource points for the civilizations. ResManager asks for the settings, hands them with a
 * Tally to one of two runs, and shows the resulting text in a detached window. FastRun walks the
 * planet records and edits the image; TableRun goes from star to planet through the tables and can
 * also reach uncolonized planets. The two may count differently, since they choose the resource
 * factor and the planets differently.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "captions/editors.h"
#include "editors/commands.h"
#include "editors/resmanag_tally.h"
#include "editors/resmrslt.h"
#include "model/dataplan.h"
#include "panels/chgplan.h"
#include "platform/runtime/clock.h"
#include "services/appsys.h"
#include "services/filehand.h"
#include "services/frame.h"
#include "services/infoclas.h"

namespace kv2ed {
namespace {

// As the usability or a slot's value: the planet keeps its own.
constexpr int kLeave = -1;

constexpr int kMoral = 0;
constexpr int kSocial = 2;

enum class RunMode { Full, Fast, AllOwnPlanets };

struct RunSettings {
  int usability = 127;
  Resources slots{kMoral, kSocial, kSocial, kSocial, kSocial, kSocial, kSocial, kSocial, kSocial};
  RunMode mode = RunMode::Fast;
};

// Pauses for a second at every so many changed planets.
class Pacer {
 public:
  // Must not be 0, because CountChange divides by it.
  explicit Pacer(int planetsPerPause) : planetsPerPause_(planetsPerPause) {}

  void CountChange() {
    if (++changes_ % planetsPerPause_ == 0) ui::Pause(std::chrono::seconds(1));
  }

 private:
  int planetsPerPause_;
  int changes_ = 0;
};

void ResChange(MySpinButton& spin, ui::StaticWindow& label) {
  const int kind = spin.GetData();
  const auto caps = ResManagCaps();
  // Kinds count from 0 and steps from 1, so kind 0 gives the Moral caption. kLeave would become
  // step 0 and therefore has a caption of its own.
  label.SetCaption(kind == kLeave ? caps[ManagerText::Leave] : caps.Step(ManagerText::Moral, kind + 1));
}

std::optional<RunSettings> AskRunSettings() {
  RunSettings settings;
  PlanManagDialog dialog;
  dialog.SetHelpLink(HelpOn(HelpTopic::PlanetaryManager));
  dialog.PlanUsage.SetData(settings.usability);
  dialog.RunFast.SetData(true);
  for (std::size_t slot = 0; slot < settings.slots.size(); ++slot) {
    MySpinButton& spin = dialog.Res[slot];
    spin.SetData(settings.slots[slot]);
    // The slot is captured by value, since the handler outlives this pass of the loop. The direct
    // call after it fills the label for the starting value.
    spin.Stepped = [&dialog, slot] { ResChange(dialog.Res[slot], dialog.ResUse[slot]); };
    spin.Stepped();
  }
  if (!RunEditor(dialog, {.focus = &dialog.ButtonOK})) return std::nullopt;

  settings.usability = dialog.PlanUsage.GetData();
  std::ranges::transform(dialog.Res, settings.slots.begin(), &MySpinButton::GetData);
  // Fast needs no test, being the mode that the settings start with.
  if (dialog.RunFull.GetData()) settings.mode = RunMode::Full;
  if (dialog.RunAll.GetData()) settings.mode = RunMode::AllOwnPlanets;
  return settings;
}

Worlds Star2Planet(std::string_view starPlanet) {
  // Places start as 0; TableRun passes over any number that has no planet record.
  Worlds planets{};
  SplitNumbers(starPlanet, planets);
  return planets;
}

// Works on its own copy of the row, so the table changes only when the caller replaces the record.
PlanetRow WithSettings(PlanetRow row, const RunSettings& settings) {
  if (settings.usability != kLeave) row.PLANEFFI = settings.usability;
  for (std::size_t slot = 0; slot < settings.slots.size(); ++slot) {
    // PLANRES holds one character for each slot: value 4 for slot 2 overwrites the third character
    // and leaves the length as it was.
    if (settings.slots[slot] != kLeave) row.PLANRES.replace(slot, 1, Str(settings.slots[slot], 1));
  }
  return row;
}

// Visits the planets of the owned stars, counts them by the star owner's factor, and writes them back one by one.
void TableRun(const RunSettings& settings, Tally& tally) {
  constexpr int kPlanetsPerPause = 6;

  GetStars();
  Table<PlanetRow>& planets = PlanetTable();
  // The lookups below use a planet number as key, so this order must be set before the first Seek.
  planets.SetOrder(PlanetRow::kByNumber);
  InfoClass progress(RootWindow(), ResManagCaps()[ManagerText::CheckingStars], "000");
  Pacer pacer(kPlanetsPerPause);
  int stars = 0;

  StarTable().ForEach([&](const StarRow& star) {
    progress.PushText(Str(++stars, 3));
    if (!IsCivilization(star.STAROWNER)) return;
    // Uncolonized planets are changed only in this mode, and only around a star that the player
    // owns.
    const bool wholeSystem = star.STAROWNER == kPlayer && settings.mode == RunMode::AllOwnPlanets;

    for (const int number : Star2Planet(star.STARPLANET)) {
      if (!planets.Seek(PlanetNumberKey(number))) continue;
      const PlanetRow& planet = planets.Current();
      const bool owned = IsCivilization(planet.PLANOWNER);
      if (!owned && planet.PLANOWNER != kNobody) continue;
      // Counting comes before the filter on the player, so other civilizations' planets enter the
      // tally too. A planet of civilization 3 at a star of civilization 1 counts for 3, but with
      // the factor of 1.
      if (owned) tally.Count(planet.PLANOWNER, planet.PLANPOP, star.STAROWNER);
      // With wholeSystem set, planets of other civilizations at the player's star pass as well.
      if (planet.PLANOWNER != kPlayer && !wholeSystem) continue;

      planets.ReplaceCurrent(WithSettings(planet, settings));
      pacer.CountChange();
      WritePlanet();
    }
  });
}

// Visits every planet record, counts it by its own owner's factor, and writes all changes back at once.
void FastRun(const RunSettings& settings, Tally& tally) {
  constexpr int kPlanetsPerPause = 11;
  constexpr int kPlanetsPerCount = 10;

  ImageEdit image;
  InfoClass progress(RootWindow(), ResManagCaps()[ManagerText::CheckingPlanets], "0000");
  Pacer pacer(kPlanetsPerPause);

  // Planet numbers start at 1 and include the count itself.
  for (int number = 1; number <= kPlanets.count; ++number) {
    if (number % kPlanetsPerCount == 0) progress.PushText(Str(number, 4));
    const auto planet = ReadRecord<PlanetClass>(number);
    if (IsCivilization(planet.Owner)) tally.Count(planet.Owner, planet.Population, planet.Owner);
    if (planet.Owner != kPlayer) continue;

    // Edits only gather in the image object here; WriteBack after the loop stores them.
    if (settings.usability != kLeave) image.PutNumber(EfficiencyOf(number), settings.usability);
    for (int slot = 0; slot < std::ssize(settings.slots); ++slot) {
      if (settings.slots[slot] != kLeave) image.PutNumber(ResourceOf(number, slot), settings.slots[slot]);
    }
    pacer.CountChange();
  }
  image.WriteBack();
  // Follows WriteBack so that the refresh comes after the new values are stored.
  RefreshPlanetUse();
}

void ShowResult(std::string_view text) {
  auto window = std::make_unique<ResManResult>();
  window->SetTitle(ResManagCaps()[ManagerText::Total]);
  window->Data.SetData(text);
  ui::ShowDetached(std::move(window));
}

}  // namespace

void ResManager() {
  const BusyLock lock;
  if (!lock) return;

  const std::optional<RunSettings> settings = AskRunSettings();
  if (!settings) return;

  // Taken after the dialog, so the times span the run and not the user's input.
  const std::string start = GetClock().TimeOfDay();
  Tally tally(GetEmpires());
  if (settings->mode == RunMode::Fast) {
    FastRun(*settings, tally);
  } else {
    TableRun(*settings, tally);
  }
  const std::string times = start + " - " + GetClock().TimeOfDay() + kLineEnd;
  // The times appear only if the file DEBUG.DO exists.
  ShowResult((TrustedFileExists("DEBUG.DO") ? times : "") + tally.ResultText());
}

}  // namespace kv2ed
