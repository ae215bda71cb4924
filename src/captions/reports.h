// The texts of the reports.
#pragma once

#include "captions/captions.h"

namespace kv2ed {

// clang-format off
enum class ReportText {
  // The last number, 33, is also the count that ReportsCaps passes to InActiveLanguage, so an
  // enumerator added here needs that count raised as well.
  NoReport = 1, TechAlphaTitle, TechNumericTitle, WondersTitle, AllPlanetsTitle, FreePlanetsTitle, OwnPlanetsTitle,
  Page, Neutral, Evil, Good, Overwrite, NoOwner, Done, PlanetsListed, ShipTypesTitle, ShipTypesListed,
  TechnologiesListed, ResourcesKey, ImprovementsTitle, ImprovementsListed, GeneratedFrom, GeneratedBy, WondersListed,
  UnitsTitle, InOrbit, NotInOrbit, AutoPilot, Sentried, UnitsListed, SummaryAttack, SummaryDefense, SummaryStrength,
};
// clang-format on
Captions<ReportText> ReportsCaps();

// clang-format off
enum class HeaderText {
  // Technologies has no Upper partner; in the other five tables the Upper number comes right
  // before the Lower one, such as 10 and 11 for units.
  Technologies = 1, WondersUpper, WondersLower, PlanetsUpper, PlanetsLower, ShipTypesUpper, ShipTypesLower,
  ImprovementsUpper, ImprovementsLower, UnitsUpper, UnitsLower,
};
// clang-format on
Captions<HeaderText> HeaderCaps();

}  // namespace kv2ed
