/*
 * Builds the tables of stars and planets in one pass over the star records, because a planet is
 * reached here through the star that lists it. GetStars starts the build on first use, and
 * starsDone then holds off another until KillStars closes both tables. The star objects live only
 * as long as their turn in the pass.
 */
#include "model/datastar.h"

#include "captions/model.h"
#include "model/dataplan.h"
#include "services/appsys.h"
#include "services/infoclas.h"

namespace kv2ed {
namespace {

constexpr int kStarsPerCount = 10;

bool starsDone = false;

TableStructure<StarRow> GenStarDbf() {
  using Row = StarRow;
  return {"STARS",
          {{"STARNAME", 32, &Row::STARNAME},
           {"STARORBIT", 2, &Row::STARORBIT},
           {"STARKIND", 5, &Row::STARKIND},
           {"STAROWNER", 1, &Row::STAROWNER},
           {"STARQC1", 2, &Row::STARQC1},
           {"STARQC2", 2, &Row::STARQC2},
           {"STARPLANET", 20, &Row::STARPLANET},
           {"STARSC1", 2, &Row::STARSC1},
           {"STARSC2", 2, &Row::STARSC2},
           {"STARVALUE", 5, &Row::STARVALUE},
           {"STARGOVERN", 1, &Row::STARGOVERN},
           {"STARKEY", 1, &Row::STARKEY}},
          {{"STARS01", "str(STARS->STARKEY, 10)", [](const Row& row, int) { return Str(row.STARKEY, 10); }}}};
}

void AddStarsAndPlanets() {
  InfoClass progress(RootWindow(), DataStarCaps()[DataStarText::Retrieving], "999");
  InzPlanets();
  for (int slot = 1; slot <= kStars.count; ++slot) {
    if (slot % kStarsPerCount == 0) progress.PushText(std::to_string(slot));
    const auto star = ReadRecord<StarClass>(slot);
    // Stars may follow an empty slot, so the scan goes on instead of ending here.
    if (star.IsEmptySlot()) continue;
    star.Write2DBF();
    for (const int planet : star.AWorlds) {
      if (planet >= 1 && planet <= kPlanets.count) AddPlanet(planet, star);
    }
  }
}

}  // namespace

void StarClass::Layout(RecordCodec& record) {
  record.Text(0, 32, StarName);
  record.U8(32, Planets);
  record.U16(33, KindOf);
  record.U8(35, StarOwner);
  record.U8(36, QC1);
  record.U8(37, QC2);
  record.U16(38, AWorlds);
  record.U8(48, SC1);
  record.U8(49, SC2);
  record.U16(50, Strength);
  record.U8(52, Govern);
}

void StarClass::Write2DBF() const {
  // Five planet numbers at width 4 fill the 20 characters of STARPLANET. STARKEY is given no value
  // and so becomes 0.
  StarTable().Append(
      {StarName, Planets, KindOf, StarOwner, QC1, QC2, JoinNumbers(AWorlds, 4), SC1, SC2, Strength, Govern});
}

Table<StarRow>& StarTable() {
  static Table<StarRow> table(GenStarDbf());
  return table;
}

void GenStars() {
  // Both rebuilds have to enclose the pass, since it fills the two tables together.
  StarTable().Rebuild([] { PlanetTable().Rebuild(AddStarsAndPlanets); });
  // Set last, so that after a build that throws the next GetStars tries again.
  starsDone = true;
}

bool GetStars() {
  if (!starsDone) GenStars();
  return true;
}

int GetStarsCount() { return StarTable().LastRec(); }

void KillStars() {
  starsDone = false;
  StarTable().Close();
  PlanetTable().Close();
}

}  // namespace kv2ed
