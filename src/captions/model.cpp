/*
 * Builds the data model's English and German texts as Captions tables, in the language that
 * InActiveLanguage settles on.
 */
#include "captions/model.h"

#include "captions/translations.h"

namespace kv2ed {

// clang-format off

Captions<DataTechText> DataTechCaps() {
  using enum DataTechText;
  // NotInUse is 4 and id 3 has no row, so the number is 4 for three rows.
  return InActiveLanguage<DataTechText>(4, {
      {Without,  "--without--",             "--ohne--"},
      {Locked,   "**locked**",              "**sperren**"},
      {NotInUse, "?Technology not in use!", "?Technologie nicht definiert!"},
  });
}

Captions<DataStarText> DataStarCaps() {
  using enum DataStarText;
  return InActiveLanguage<DataStarText>(1, {
      {Retrieving, "Retrieving Star Data:", "Erstelle Sternendaten:"},
  });
}

Captions<UnitsLoadText> UnitsLoadCaps() {
  using enum UnitsLoadText;
  return InActiveLanguage<UnitsLoadText>(1, {
      {Checking, "Checking Starship", "Überprüfe Raumschiff"},
  });
}

// clang-format on

}  // namespace kv2ed
