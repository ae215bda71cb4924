/*
 * Builds the label tables of the panels, one function for each enum, from rows of id, English text
 * and German text. InActiveLanguage settles the language on first use and turns the rows into a
 * Captions table, which the caller then owns. In these tables the number before the rows equals
 * the count of rows, so both change together when a text is added or removed. Names such as Ok,
 * Title and Moral recur in several enums, which is why each using enum is kept inside its
 * function. The same word may be translated differently from table to table, so a changed wording
 * does not carry over.
 */
#include "captions/panels.h"

#include "captions/translations.h"

namespace kv2ed {

// clang-format off

Captions<WarPeaceText> ChgPeaceCaps() {
  using enum WarPeaceText;
  // The title holds a single "&". Qt shows it as it is in a window title, but takes it for a
  // shortcut mark in the text of a button or menu item, where it would have to be doubled.
  return InActiveLanguage<WarPeaceText>(4, {
      {Ok,     "OK",                     "OK"},
      {Cancel, "Cancel",                 "Abbruch"},
      {Help,   "Help",                   "Hilfe"},
      {Title,  "Change War & Alliances", "Kriege & Allianzen ändern"},
  });
}

// Required1 and Required2 are two texts of their own, with Moral between them in the rows. They
// are to be read by id and not as steps of a scale.
Captions<TechText> ChgTechnCaps() {
  using enum TechText;
  return InActiveLanguage<TechText>(10, {
      {Title,      "Change Technologies:", "Technologie-Anpassung:"},
      {Settings,   "Settings",             "Einstellungen"},
      {Technology, "Technology",           "Technologie"},
      {Required1,  "req. Technology (1)",  "abh. Technologie (1)"},
      {Moral,      "Moral",                "Moral"},
      {Required2,  "req. Technology (2)",  "abh. Technologie (2)"},
      {TimeUnits,  "Time Units",           "Zeitraum"},
      {Ok,         "OK",                   "OK"},
      {More,       "more",                 "weitere"},
      {Cancel,     "Cancel",               "Abbruch"},
  });
}

// The bench goes through "Planetary Manager" and presses "fast", "full" and "all own planets" by
// their English words. Rewording these texts means changing bench/bench.cpp as well.
Captions<PlanManagText> ChgPlanCaps() {
  using enum PlanManagText;
  return InActiveLanguage<PlanManagText>(10, {
      {Title,           "Planetary Manager",     "Planeten-Manager"},
      {Ok,              "OK",                    "OK"},
      {Cancel,          "Cancel",                "Abbruch"},
      {DefineResources, "Define your resources", "Aufteilung der Resourcen"},
      {Usability,       "plan. Usability",       "plan. Nutzbarkeit"},
      {Allocation,      "Resources Allocation:", "Verteilung der Resourcen:"},
      {RunMode,         "Run Mode",              "Verarbeitungsart"},
      {Full,            "full",                  "komplett"},
      {Fast,            "fast",                  "schnell"},
      {AllOwnPlanets,   "all own planets",       "alle eigenen"},
  });
}

// Requires and Allows are lower-case verbs, while the other labels are capitalized as nouns.
// MoralLevel has two words in English but is just "Moral" in German, so a check for the English
// wording does not hold for the other language.
Captions<TechTreeText> ChgTecInCaps() {
  using enum TechTreeText;
  return InActiveLanguage<TechTreeText>(10, {
      {Title,        "Technology Hierarchy", "Technologie-Stammbaum"},
      {Ok,           "OK",                   "OK"},
      {Help,         "Help",                 "Hilfe"},
      {Technology,   "Technology",           "Technologie"},
      {Requires,     "requires",             "erfordert"},
      {Allows,       "allows",               "erlaubt"},
      {Improvements, "Improvements",         "Konstruktionen"},
      {Starships,    "Starships",            "Raumschiffe"},
      {Wonders,      "Wonders",              "Wunder"},
      {MoralLevel,   "Moral Level",          "Moral"},
  });
}

// The title and both amounts bring their own colon, in both languages. A caller that adds one
// would show it twice.
Captions<MoneyText> ChgMoneyCaps() {
  using enum MoneyText;
  return InActiveLanguage<MoneyText>(5, {
      {Title,          "Raise Funds:",     "Kapitalaufstockung:"},
      {ActualCapital,  "actual capital:",  "derzeitiges Kapital:"},
      {DesiredCapital, "desired capital:", "gewünschtes Kapital:"},
      {Ok,             "OK",               "OK"},
      {Cancel,         "Cancel",           "Abbruch"},
  });
}

// The bench types into the field called "lowest class to list" and then presses "OK", so the
// English wording of these two is also relied on there.
Captions<LowerClassText> ChgPlClsCaps() {
  using enum LowerClassText;
  return InActiveLanguage<LowerClassText>(5, {
      {Title,       "Define Low Limit Planets", "Untergrenze Planeten festlegen"},
      {LowestClass, "lowest class to list",     "niedrigste Klasse"},
      {Ok,          "OK",                       "OK"},
      {Cancel,      "Cancel",                   "Abbruch"},
      {Help,        "Help",                     "Hilfe"},
  });
}

// Character and Personality differ in English but are both "Persönlichkeit" in German. Code that
// has to tell them apart must go by id, never by the text shown.
Captions<EmpireText> ChgEmpirCaps() {
  using enum EmpireText;
  // ExtraSpending comes after the texts of the buttons. Adding at the end like this leaves the
  // positions of the earlier texts alone, whereas a text put in the middle would shift those
  // behind it.
  return InActiveLanguage<EmpireText>(31, {
      {Research,         "Research",             "Forschung"},
      {WorkingOn,        "currently working on", "derzeitiges Ziel"},
      {Done,             "done",                 "fertiggestellt"},
      {Wonders,          "Wonders",              "Wunder"},
      {Finance,          "Finance",              "Finanzen"},
      {Treasury,         "Treasury",             "Kapital"},
      {TaxRate,          "tax rate",             "Steuersatz"},
      {SocialSpending,   "social spending",      "Soziale Ausgaben"},
      {MilitarySpending, "military spending",    "Militärische Ausgaben"},
      {ResearchSpending, "research spending",    "Forschungs-Ausgaben"},
      {Leases,           "current leases",       "Leasingaufwand"},
      {Government,       "government",           "Regierungsform"},
      {Character,        "Character",            "Persönlichkeit"},
      {Difficulty,       "Difficulty",           "Schwierigkeitsgrad"},
      {Personality,      "Personality",          "Persönlichkeit"},
      {Aggression,       "Aggression",           "Aggressivität"},
      {Greed,            "Greed",                "Habsucht"},
      {Ethics,           "Ethics",               "Ethik"},
      {Cooperation,      "Cooperation",          "Zusammenarbeit"},
      {Moral,            "Moral",                "Moral"},
      {Espionage,        "Espionage",            "Spionage"},
      {Destabilize,      "destabilize",          "destabilisieren"},
      {Spying,           "spend for spying",     "Spionageaufwand"},
      {Revenge,          "revenge",              "Rache"},
      {DestabRate,       "destab. rate",         "Destab.Satz"},
      {SpyRate,          "spy rate",             "Spionagesatz"},
      {Ok,               "OK",                   "OK"},
      {Cancel,           "Cancel",               "Abbruch"},
      {Help,             "Help",                 "Hilfe"},
      {Restore,          "Restore",              "Widerruf"},
      {ExtraSpending,    "extra spending",       "Sonderausgaben"},
  });
}

// Attack is "Bewaffnung" here but "Angriff" in ChgUnPosCaps, and Moves is "Geschwindigkeit". The
// German column is worded for this table and is no word-for-word match of the English one, so
// neither can be derived from the other.
Captions<ShipText> ChgShipsCaps() {
  using enum ShipText;
  return InActiveLanguage<ShipText>(13, {
      {Title,            "Starship Settings:", "Schiffseinstellungen:"},
      {Settings,         "Settings",           "Einstellungen"},
      {Moves,            "Moves",              "Geschwindigkeit"},
      {Attack,           "Attack",             "Bewaffnung"},
      {Defense,          "Defense",            "Verteidigung"},
      {Unit,             "Unit",               "Einheit"},
      {Strength,         "Strength",           "Stärke"},
      {ConstructionTime, "Construction Time",  "Konstruktionseinheiten"},
      {Maintenance,      "Maintenance",        "Wartungskosten"},
      {Technology,       "Req. Technology",    "Basistechnologie"},
      {Ok,               "OK",                 "OK"},
      {Cancel,           "Cancel",             "Abbruch"},
      {BaseReach,        "Base Reach",         "Reichweite"},
  });
}

// Some German texts are much longer than the English ones, such as "Name des Raumschiffs" for
// "Starship Name", and others are shortened, such as "verbl. Bewegungen". A layout has to fit both
// columns. Sentry reads the same in either language.
Captions<UnitText> ChgUnPosCaps() {
  using enum UnitText;
  return InActiveLanguage<UnitText>(14, {
      {Title,        "Change Existing Units:", "Raumschiffe bearbeiten:"},
      {Settings,     "Settings",               "Einstellungen"},
      {Sentry,       "Sentry/Autopilot",       "Sentry/Autopilot"},
      {GoingTo,      "Going To",               "Ziel"},
      {HomeAndOrbit, "Home Planet/Orbitting",  "Heimatplanet / Orbit"},
      {Strength,     "Strength",               "Stärke"},
      {Coordinate,   "Actual Coordinate",      "aktuelle Koordinate"},
      {Defense,      "Defense",                "Verteidigung"},
      {Attack,       "Attack",                 "Angriff"},
      {MovesLeft,    "Moves Left",             "verbl. Bewegungen"},
      {Name,         "Starship Name",          "Name des Raumschiffs"},
      {Ok,           "OK",                     "OK"},
      {More,         "more",                   "weitere"},
      {Cancel,       "Cancel",                 "Abbruch"},
  });
}

// ShipDefense comes before PlanDefense here, and the other way round in WonderCaps. The two enums
// share names but not positions, so rows copied from one table to the other must be matched to the
// enum they go into. Improvement carries a colon, while the title has none.
Captions<ImprovementText> ChgConstCaps() {
  using enum ImprovementText;
  return InActiveLanguage<ImprovementText>(16, {
      {Title,       "Change Improvements",   "Konstruktionen ändern"},
      {Settings,    "Settings",              "Einstellungen"},
      {ShipDefense, "Startship Defense",     "Raumschiffverteidigung"},
      {PlanDefense, "plan. Defense",         "planet. Verteidigung"},
      {ShipWeapon,  "Starship Weapon",       "Raumschiffwaffen"},
      {Research,    "Research",              "Forschung"},
      {Maintenance, "Maintenance",           "Wartung"},
      {Time,        "Time Required",         "Zeitaufwand"},
      {Technology,  "Technology",            "Technologie"},
      {Moral,       "Moral",                 "Moral"},
      {Pollution,   "Pollution Elimination", "Umweltverbesserung"},
      {Trade,       "Trade",                 "Handel"},
      {Ok,          "OK",                    "OK"},
      {More,        "more",                  "weitere"},
      {Cancel,      "Cancel",                "Abbruch"},
      {Improvement, "Improvements:",         "Konstruktion:"},
  });
}

// The title ends in a colon in English but not in German. Punctuation belongs to the single text,
// so code that strips or adds a colon must not assume the same form in both languages.
Captions<PlayerText> ChgPlayrCaps() {
  using enum PlayerText;
  return InActiveLanguage<PlayerText>(8, {
      {Title,            "Set Player's Data:", "Einstellungen zum Spieler"},
      {Government,       "Government",         "Regierung"},
      {Player,           "Player",             "Spieler"},
      {Party,            "political party",    "politische Partei"},
      {Civilization,     "civilization",       "Rasse"},
      {Ok,               "OK",                 "OK"},
      {Cancel,           "Cancel",             "Abbruch"},
      {FinishTechnology, "finish technology",  "Technologie fertigstellen"},
  });
}

// Inside this function, Language means the enumerator and would hide the struct of that name in
// kv2edcap.h. The texts keep to the language already settled, even after StoreCountryCode has
// written another one for the next start.
Captions<LanguageText> ChgLanguageCaps() {
  using enum LanguageText;
  return InActiveLanguage<LanguageText>(4, {
      {Language, "Language",        "Sprache"},
      {Title,    "Select Language", "Sprache auswählen"},
      {Ok,       "OK",              "OK"},
      {Cancel,   "Cancel",          "Abbruch"},
  });
}

// Available and Valid are both "verfügbar" in German, so they can be told apart by id but not by
// text. Settings has a colon here, unlike in the other tables of the panels. The "(*)" in
// DevelopedBy is part of the text in both languages, so a change to that mark has to be made in
// both columns.
Captions<WonderText> WonderCaps() {
  using enum WonderText;
  return InActiveLanguage<WonderText>(19, {
      {Title,       "Change Wonders",   "Wunder bearbeiten"},
      {Settings,    "Settings:",        "Einstellungen:"},
      {PlanDefense, "plan. Defense",    "plan. Verteidigung"},
      {ShipDefense, "Starship Defense", "Raumschiffverteidigung"},
      {ShipWeapon,  "Starship Weapon",  "Raumschiffwaffen"},
      {TimeUnits,   "Time Units",       "Zeitaufwand"},
      {Multiple,    "multiple",         "mehrfach"},
      {Available,   "availiable",       "verfügbar"},
      {Valid,       "valid",            "verfügbar"},
      {Research,    "Research",         "Forschung"},
      {Moral,       "Moral",            "Moral"},
      {Trade,       "Trade",            "Handel"},
      {ValidUntil,  "valid until",      "gültig bis"},
      {DependsFrom, "depends from",     "verfügbar nach"},
      {DevelopedBy, "developed by (*)", "wird gebaut von (*)"},
      {Wonder,      "Wonder",           "Wunder"},
      {Ok,          "OK",               "OK"},
      {More,        "more",             "weitere"},
      {Cancel,      "Cancel",           "Abbruch"},
  });
}

// clang-format on

}  // namespace kv2ed
