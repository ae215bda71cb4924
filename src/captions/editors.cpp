/*
 * Builds the editors' own texts as Captions tables, each row giving an id, the English text and
 * the German one. A call goes through InActiveLanguage, which settles the language of the process
 * if nothing has done so yet, and returns a new table by value. A reference taken from such a
 * temporary table ends with the statement, so callers keep the table or copy the text. The number
 * before the rows is the highest id of the enum in editors.h, which exceeds the count of rows
 * where the enum has gaps. A new text therefore needs an enumerator, a row and a matching number.
 */
#include "captions/editors.h"

#include "captions/translations.h"

namespace kv2ed {

// clang-format off

Captions<GovernmentText> PlayerCaps() {
  using enum GovernmentText;
  // Federation is 3 and is read at index 2. In UTF-8 an umlaut takes two bytes, so the size of
  // "Föderation" is 11, not 10.
  return InActiveLanguage<GovernmentText>(3, {
      {Imperial,   "Imperial",   "Imperial"},
      {Democracy,  "Democracy",  "Demokratie"},
      {Federation, "Federation", "Föderation"},
  });
}

// StarshipsChanged begins with a blank because it continues a line: "12" followed by it reads "12
// starships changed." Trimming it would join the words.
Captions<FleetText> PositionCaps() {
  using enum FleetText;
  return InActiveLanguage<FleetText>(6, {
      {ColonyShips,       "Colony Ships",        "Kolonie-Schiffe"},
      {ArmoredTransports, "Armored Transports",  "Truppen-Transporter"},
      {Changing,          "Changing",            "Änderung"},
      {Finished,          "finished.",           "beendet."},
      {CompletedTitle,    "Completed:",          "Fertig:"},
      {StarshipsChanged,  " starships changed.", " Schiffe geändert."},
  });
}

// PlanetInfoText also has a PlanetClass. Each using enum stays inside its function because such
// names would clash at namespace scope.
Captions<PlanetListText> PlanetenCaps() {
  using enum PlanetListText;
  return InActiveLanguage<PlanetListText>(2, {
      {PlanetClass,  "Planet Class",      "Planetenklasse"},
      {NotColonized, "--not colonized--", "--unbesiedelt--"},
  });
}

// Several texts begin with a blank so that they can follow a number or a word directly, while With
// has none and needs its spacing from the caller.
Captions<ManagerText> ResManagCaps() {
  using enum ManagerText;
  // Ids 2 and 3 have no row. CheckingPlanets is 15 and is read at index 14, so the table needs
  // fifteen places for its thirteen rows.
  return InActiveLanguage<ManagerText>(15, {
      {CheckingStars,     "Checking Starsystem", "Bearbeite Sternensystem"},
      {PlanetsWith,       " planets with",       " Planeten mit"},
      {Resources,         " resources",          " Resourcen."},
      {Total,             "Total:",              "Gesamtergebnis:"},
      {CivilizationsWith, " civilizations with", " Rassen mit"},
      {Planets,           " planets",            " Planeten"},
      {With,              "with",                "mit"},
      {Moral,             "Moral",               "Moral"},
      {Military,          "Military",            "Militär"},
      {Social,            "Social",              "Sozial"},
      {Research,          "Research",            "Forschung"},
      {Leave,             "(leave)",             "(belassen)"},
      {CheckingPlanets,   "Checking Planets",    "Bearbeite Planeten"},
  });
}

Captions<ResultText> ResMRsltCaps() {
  using enum ResultText;
  return InActiveLanguage<ResultText>(2, {
      {Ok,   "OK",   "OK"},
      {Help, "Help", "Hilfe"},
  });
}

// The keyword itself is translated, so whatever is looked up by it has to exist under both words.
Captions<ShipEditorText> ShipsCaps() {
  using enum ShipEditorText;
  return InActiveLanguage<ShipEditorText>(1, {
      {HelpKeyword, "Starships", "Raumschiffe"},
  });
}

// Ok and Cancel are the last ids, 8 and 9. A text inserted before them moves both up and raises
// the number to 10.
Captions<PlanetInfoText> ShowPlanCaps() {
  using enum PlanetInfoText;
  return InActiveLanguage<PlanetInfoText>(9, {
      {Title,       "Planet Information", "Planetendaten"},
      {Select,      "Select",             "Auswahl"},
      {PlanetClass, "Planet Class",       "Planetenklasse"},
      {PlanetName,  "Planet's Name",      "Einzelplanet"},
      {Owner,       "Owner",              "Eigentümer"},
      {Location,    "Location",           "Lage"},
      {Efficiency,  "Efficiency",         "Nutzung"},
      {Ok,          "OK",                 "OK"},
      {Cancel,      "Cancel",             "Abbruch"},
  });
}

// A scale from best to worst, fit for Captions::Step: Step(Level1, 5) reads index 1 + 5 - 2 = 4,
// "neutral". The rows must stay in this order, as a step is found by position alone.
Captions<MoralText> TechnoloCaps() {
  using enum MoralText;
  return InActiveLanguage<MoralText>(9, {
      {Level1, "very good",        "absolut gut"},
      {Level2, "almost very good", "sehr gut"},
      {Level3, "good",             "ziemlich gut"},
      {Level4, "neutral/good",     "gut"},
      {Level5, "neutral",          "neutral"},
      {Level6, "neutral/evil",     "böse"},
      {Level7, "somehow evil",     "ziemlich böse"},
      {Level8, "evil",             "sehr böse"},
      {Level9, "very evil",        "absolut böse"},
  });
}

// Ok is 2 here but 8 in PlanetInfoText. An id has meaning just within its own table, and the enum
// type of Captions keeps the two from being mixed up.
Captions<UnitDefaultText> DefUnPosCaps() {
  using enum UnitDefaultText;
  return InActiveLanguage<UnitDefaultText>(7, {
      {Title,     "New Settings:", "Vorgaben:"},
      {Ok,        "OK",            "OK"},
      {Cancel,    "Cancel",        "Abbruch"},
      {Defense,   "Defense",       "Verteidigung"},
      {Strength,  "Strength",      "Stärke"},
      {Attack,    "Attack",        "Angriff"},
      {MovesLeft, "Moves Left",    "Bewegungen"},
  });
}

// Holds several scales one after another, each read with Step from its first id. Step(Evil1, 5)
// reads index 8 + 5 - 2 = 11, "neutral". Step does not know where a scale ends: Step(Difficulty1,
// 7) reads index 7, which is Evil1, so callers must keep n within the scale. Aggression runs from
// the strongest to the weakest, unlike Greed, Ethics and Cooperation.
Captions<EmpireEditorText> EmpiresCaps() {
  using enum EmpireEditorText;
  // Aggression5 is 34, while there are 31 rows, since ids 24 to 26 have none.
  return InActiveLanguage<EmpireEditorText>(34, {
      {NoMoreAlive,       "This civilization is no more alive.", "Diese Zivilisation ist nicht mehr aktiv."},
      {Difficulty1,       "brain dead",                          "brain dead"},
      {Difficulty2,       "dumb",                                "dumb"},
      {Difficulty3,       "average",                             "average"},
      {Difficulty4,       "smart",                               "smart"},
      {Difficulty5,       "genius",                              "genius"},
      {Difficulty6,       "incredible!",                         "incredible!"},
      {Evil1,             "good",                                "gut"},
      {Evil2,             "+++",                                 "+++"},
      {Evil3,             "++",                                  "++"},
      {Evil4,             "+",                                   "+"},
      {Evil5,             "neutral",                             "neutral"},
      {Evil6,             "-",                                   "-"},
      {Evil7,             "--",                                  "--"},
      {Evil8,             "---",                                 "---"},
      {Evil9,             "evil",                                "böse"},
      {PersonalityModule, "Personality Module",                  "Persönlichkeitsprofil"},
      {Greed1,            "not at all",                          "nicht sehr"},
      {Greed2,            "somewhat",                            "etwas"},
      {Greed3,            "extremely",                           "extrem"},
      {Ethics1,           "not at all",                          "nicht sehr"},
      {Ethics2,           "fairly",                              "akzeptabel"},
      {Ethics3,           "completely",                          "ausgesprochen"},
      {Cooperation1,      "not",                                 "nicht"},
      {Cooperation2,      "somewhat",                            "etwas"},
      {Cooperation3,      "very",                                "sehr"},
      {Aggression1,       "very aggressive",                     "sehr aggressiv"},
      {Aggression2,       "aggressive",                          "aggressiv"},
      {Aggression3,       "passive",                             "passiv"},
      {Aggression4,       "very passive",                        "sehr passiv"},
      {Aggression5,       "totally passive",                     "absolut passiv"},
  });
}

// clang-format on

}  // namespace kv2ed
