// The texts of the data model.
#pragma once

#include "captions/captions.h"

namespace kv2ed {

enum class DataTechText { Without = 1, Locked, NotInUse = 4 };
Captions<DataTechText> DataTechCaps();

enum class DataStarText { Retrieving = 1 };
Captions<DataStarText> DataStarCaps();

enum class UnitsLoadText { Checking = 1 };
Captions<UnitsLoadText> UnitsLoadCaps();

}  // namespace kv2ed
