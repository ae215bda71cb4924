// The column headers of the reports.
#pragma once

#include <string>
#include <vector>

namespace kv2ed {

using HeaderLines = std::vector<std::string>;

HeaderLines GetTechAlphaHeaders();
HeaderLines GetWonderHeaders();
HeaderLines GetPlanetHeaders();
HeaderLines GetShipHeaders();
HeaderLines GetImprovementHeaders();
HeaderLines GetUnitsHeadersOwn();

}  // namespace kv2ed
