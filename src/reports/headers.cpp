/*
 * Picks the header lines of each report from the captions; the page writer repeats them on each
 * page and takes the page's width from them.
 */
#include "reports/headers.h"

#include "captions/reports.h"

namespace kv2ed {
namespace {

using enum HeaderText;

// The upper line comes first, as lines are printed in the order they are held.
HeaderLines TwoLines(HeaderText upper, HeaderText lower) {
  const auto caps = HeaderCaps();
  return {caps[upper], caps[lower]};
}

}  // namespace

HeaderLines GetTechAlphaHeaders() { return {HeaderCaps()[Technologies]}; }
HeaderLines GetWonderHeaders() { return TwoLines(WondersUpper, WondersLower); }
HeaderLines GetPlanetHeaders() { return TwoLines(PlanetsUpper, PlanetsLower); }
HeaderLines GetShipHeaders() { return TwoLines(ShipTypesUpper, ShipTypesLower); }
HeaderLines GetImprovementHeaders() { return TwoLines(ImprovementsUpper, ImprovementsLower); }
HeaderLines GetUnitsHeadersOwn() { return TwoLines(UnitsUpper, UnitsLower); }

}  // namespace kv2ed
