/*
 * Supplies report wording in English and German: single phrases from one function, column headings
 * from the other. Both pass a table of rows to InActiveLanguage, which reads the country code on
 * that call, picks German when it matches kGerman and English otherwise, and sends the chosen text
 * through FromUtf8. The position of a row does not matter, since its id decides where the text
 * goes. The language is fixed when the function runs, so a later change of country needs a new
 * call.
 */
#include "captions/reports.h"

#include "captions/translations.h"

namespace kv2ed {

// clang-format off

Captions<ReportText> ReportsCaps() {
  using enum ReportText;
  // 33 is the number of the last enumerator, SummaryStrength, whose text goes to element 32. A new
  // enumerator at the end needs 34 here, because at() throws when a number exceeds the count; a
  // row left out raises no error and leaves an empty text. The spaces in InOrbit and NotInOrbit
  // are part of the texts: " yes", "  no", "  ja" and "nein" are four characters wide, so a column
  // stays aligned whichever is used.
  return InActiveLanguage<ReportText>(33, {
      {NoReport,           "No report done: no file defined to save to.",
                           "Report abgebrochen, da keine Sicherungsdatei vorgegeben wurde."},
      {TechAlphaTitle,     "Technologies (alpha)",          "Technologien (alpha)"},
      {TechNumericTitle,   "Technologies (numeric)",        "Technologien (numerisch)"},
      {WondersTitle,       "Wonder",                        "Wunder"},
      {AllPlanetsTitle,    "all planets",                   "alle Planeten"},
      {FreePlanetsTitle,   "free planets",                  "freie Planeten"},
      {OwnPlanetsTitle,    "free, own planets",             "freie, eigene Planeten"},
      {Page,               "page",                          "Seite"},
      {Neutral,            "neutral",                       "neutral"},
      {Evil,               "evil",                          "böse"},
      {Good,               "good",                          "gut"},
      {Overwrite,          "File exists - overwrite?",      "Datei besteht - überschreiben?"},
      {NoOwner,            "w/o",                           "ohne"},
      {Done,               "Report Done!",                  "Report fertiggestelt"},
      {PlanetsListed,      "Planets Listed:",               "Planeten aufgelistet:"},
      {ShipTypesTitle,     "Star Ship Blue Prints",         "Raumschiff-Definitionen"},
      {ShipTypesListed,    "Star Ship Blue Prints Listed:", "Raumschiff-Definitionen aufgelistet:"},
      {TechnologiesListed, "Technologies Listed:",          "Technologien aufgelistet:"},
      {ResourcesKey,       "Resources Key: 0 = moral, 1 = military, 2 = social, 3 = research",
                           "Resourcen Legende: 0 = Moral, 1 = Militär, 2 = Sozial, 3 = Forschung"},
      {ImprovementsTitle,  "Improvements",                  "Konstruktionen"},
      {ImprovementsListed, "Improvements Listed:",          "Konstruktionen aufgelistet:"},
      {GeneratedFrom,      "report generated from",         "Bericht erstellt von"},
      {GeneratedBy,        "by KV2ED",                      "durch KV2ED"},
      {WondersListed,      "Wonders Listed:",               "Wunder aufgelistet:"},
      {UnitsTitle,         "Existing Starships",            "Raumschiff-Flotte"},
      {InOrbit,            " yes",                          "  ja"},
      {NotInOrbit,         "  no",                          "nein"},
      {AutoPilot,          "autopilot",                     "Autopilot"},
      {Sentried,           "sentried",                      "auf Wache"},
      {UnitsListed,        "Units Listed:",                 "Raumschiffe aufgelistet:"},
      {SummaryAttack,      "Summary: Attack:",              "Gesamt: Angriff:"},
      {SummaryDefense,     "Defense:",                      "Verteidigung:"},
      {SummaryStrength,    "Strength:",                     "Stärke:"},
  });
}

// Upper and Lower texts form one heading of two lines, read downwards: in the wonder table "Ship"
// stands over "Weapon". Where the upper cell is blank, the lower one is the whole heading.
// Technologies has a single line. The bars of both lines have to stand at the same character
// positions, in both languages.
Captions<HeaderText> HeaderCaps() {
  using enum HeaderText;
  // Widths count in characters, not bytes: the bar takes three bytes in UTF-8 and ä two, yet each
  // fills one column. German cells are padded to the English width, so "Stärke" has two more
  // leading spaces than "Strength" to make up for two fewer letters. The name column is 33 wide,
  // but 31 for ship types. A width changed here must also change in the partner line and in the
  // other language. 11 is the number of UnitsLower, the last enumerator.
  return InActiveLanguage<HeaderText>(11, {
      {Technologies,
       "Technology                       │  Time │ Moral   │ rq.1 │ rq.2 │ Key",
       "Technoloigie                     │  Zeit │ Moral   │ T. 1 │ T. 2 │ num"},
      {WondersUpper,
       "                                 │       │       │       │       │   Ship │   Ship │  plan. │      │       │       │  until │  needs │",
       "                                 │       │       │       │       │ Schiff │ Schiff │  plan. │      │       │       │    bis │   erf. │"},
      {WondersLower,
       "Wonder Name                      │ avail │ valid │ share │  Time │ Weapon │ Defen. │ Defen. │ Res. │ Moral │ Trade │ Techn. │ Techn. │",
       "Wunder Bezeichnung               │ verf. │ gült. │ mehrf │  Zeit │ Waffen │  Vert. │  Vert. │ For. │ Moral │ Hand. │ Techn. │ Techn. │"},
      {PlanetsUpper,
       "                                 │       │       │       │       │       │  Star │   Year │       │         │   Years │  social │  milit. │  Wonder │           │",
       "                                 │       │       │       │       │       │ Stern │   Jahr │       │         │   Jahre │  sozial │  milit. │  Wonder │           │"},
      {PlanetsLower,
       "Planet Name                      │ Quadr │ Sect. │ Class │ Popu. │ Owner │ Owner │ colon. │ Usage │ Approv. │ unhappy │ invest. │ invest. │ invest. │ Resources │",
       "Planetenname                     │ Quadr │ Sekt. │ Klas. │  Bev. │ Eign. │ Eign. │ kolon. │ nutzb │   Zufr. │ unzufr. │ invest. │ invest. │ invest. │ Resourcen │"},
      {ShipTypesUpper,
       "                               │       │        │        │          │       │   req. │        │  Base │",
       "                               │       │        │        │          │       │   erf. │        │ Reich │"},
      {ShipTypesLower,
       "Star Ship Type                 │ Speed │ Weapon │ Defen. │ Strength │  Time │ Techn. │ Maint. │ Reach │",
       "Raumschiff-Typ                 │ Gesch │ Waffen │  Vert. │   Stärke │  Zeit │ Techn. │  Wart. │ weite │"},
      {ImprovementsUpper,
       "                                 │        │       │        │          │  Ship- │   Ship- │        │ Poll. │        │   Plan. │",
       "                                 │        │       │        │          │ Schiff │ Schiff- │        │  Umw. │        │   Plan. │"},
      {ImprovementsLower,
       "Improvement                      │ Techn. │  Time │ Maint. │ Research │ weapon │ Defense │  Trade │ Decr. │ Morale │ Defense │",
       "Konstruktion                     │ Techn. │  Zeit │  Wart. │  Forsch. │ Waffen │   Vert. │ Handel │ verb. │  Moral │   Vert. │"},
      {UnitsUpper,
       "                                 │    in │    in │          │ Moves │         │          │          │    Sentry │    in │    to │    to │",
       "                                 │    in │    in │          │ verbl │         │          │          │     Wache │    im │  nach │  nach │"},
      {UnitsLower,
       "Unit Name                        │ Quadr │ Sect. │    Owner │  left │  Attack │  Defense │ Strength │ Autopilot │ orbit │ Quadr │ Sect. │",
       "Raumschiffname                   │ Quadr │ Sekt. │ Besitzer │  Bew. │ Angriff │ Verteid. │   Stärke │ Autopilot │ Orbit │ Quadr │ Sekt. │"},
  });
}

// clang-format on

}  // namespace kv2ed
