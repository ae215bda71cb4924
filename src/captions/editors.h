// The texts that the editors show themselves.
#pragma once

#include "captions/captions.h"

namespace kv2ed {

// Values start at 1 because Captions reads at the value minus one. A value of 0 would turn into a
// huge index, and at() would throw.
enum class GovernmentText { Imperial = 1, Democracy, Federation };
Captions<GovernmentText> PlayerCaps();

enum class FleetText { ColonyShips = 1, ArmoredTransports, Changing, Finished, CompletedTitle, StarshipsChanged };
Captions<FleetText> PositionCaps();

enum class PlanetListText { PlanetClass = 1, NotColonized };
Captions<PlanetListText> PlanetenCaps();

// clang-format off
enum class ManagerText {
  // Values 2 and 3 are left out, so the next name has to state its 4.
  CheckingStars = 1,
  PlanetsWith = 4, Resources, Total, CivilizationsWith, Planets, With, Moral, Military, Social, Research, Leave,
  CheckingPlanets,
};
// clang-format on
Captions<ManagerText> ResManagCaps();

enum class ResultText { Ok = 1, Help };
Captions<ResultText> ResMRsltCaps();

enum class ShipEditorText { HelpKeyword = 1 };
Captions<ShipEditorText> ShipsCaps();

enum class PlanetInfoText { Title = 1, Select, PlanetClass, PlanetName, Owner, Location, Efficiency, Ok, Cancel };
Captions<PlanetInfoText> ShowPlanCaps();

// The levels must stay consecutive, since Step counts on from Level1.
enum class MoralText { Level1 = 1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9 };
Captions<MoralText> TechnoloCaps();

enum class UnitDefaultText { Title = 1, Ok, Cancel, Defense, Strength, Attack, MovesLeft };
Captions<UnitDefaultText> DefUnPosCaps();

// clang-format off
enum class EmpireEditorText {
  // Each numbered group is a scale, so its members must stay next to each other and in order.
  NoMoreAlive = 1, Difficulty1, Difficulty2, Difficulty3, Difficulty4, Difficulty5, Difficulty6, Evil1, Evil2, Evil3,
  Evil4, Evil5, Evil6, Evil7, Evil8, Evil9, PersonalityModule, Greed1, Greed2, Greed3, Ethics1, Ethics2, Ethics3,
  // Ethics3 is 23 and Cooperation1 resumes at 27. Without the explicit value, Aggression5 would be
  // 31 instead of 34 and no longer match the number in EmpiresCaps.
  Cooperation1 = 27, Cooperation2, Cooperation3, Aggression1, Aggression2, Aggression3, Aggression4, Aggression5,
};
// clang-format on
Captions<EmpireEditorText> EmpiresCaps();

}  // namespace kv2ed
