// The texts of the dialog classes.
#pragma once

#include "captions/captions.h"

namespace kv2ed {

// Numbers start at 1 because InActiveLanguage puts a text at its number minus one, so Ok goes to
// element 0. A value of 0 would wrap round to the largest std::size_t and make at() throw.
enum class WarPeaceText { Ok = 1, Cancel, Help, Title };
Captions<WarPeaceText> ChgPeaceCaps();

// The two requirements are not neighbours: Required1 is 4 and Required2 is 6, with Moral between
// them, so adding one to the first does not give the second.
enum class TechText { Title = 1, Settings, Technology, Required1, Moral, Required2, TimeUnits, Ok, More, Cancel };
Captions<TechText> ChgTechnCaps();

// clang-format off
enum class PlanManagText {
  Title = 1, Ok, Cancel, DefineResources, Usability, Allocation, RunMode, Full, Fast, AllOwnPlanets,
};
// clang-format on
Captions<PlanManagText> ChgPlanCaps();

// clang-format off
enum class TechTreeText {
  Title = 1, Ok, Help, Technology, Requires, Allows, Improvements, Starships, Wonders, MoralLevel,
};
// clang-format on
Captions<TechTreeText> ChgTecInCaps();

enum class MoneyText { Title = 1, ActualCapital, DesiredCapital, Ok, Cancel };
Captions<MoneyText> ChgMoneyCaps();

enum class LowerClassText { Title = 1, LowestClass, Ok, Cancel, Help };
Captions<LowerClassText> ChgPlClsCaps();

// clang-format off
enum class EmpireText {
  // There is no Title here, as the empire editor takes the dialog title from the empire's name.
  // Research, Finance, Character and Espionage (1, 5, 13 and 21) each open the group of one page,
  // in the order in which the editor numbers its pages.
  Research = 1, WorkingOn, Done, Wonders, Finance, Treasury, TaxRate, SocialSpending, MilitarySpending,
  ResearchSpending, Leases, Government, Character, Difficulty, Personality, Aggression, Greed, Ethics, Cooperation,
  Moral, Espionage, Destabilize, Spying, Revenge, DestabRate, SpyRate, Ok, Cancel, Help, Restore, ExtraSpending,
};
// clang-format on
Captions<EmpireText> ChgEmpirCaps();

// clang-format off
enum class ShipText {
  Title = 1, Settings, Moves, Attack, Defense, Unit, Strength, ConstructionTime, Maintenance, Technology, Ok, Cancel,
  BaseReach,
};
// clang-format on
Captions<ShipText> ChgShipsCaps();

// clang-format off
enum class UnitText {
  Title = 1, Settings, Sentry, GoingTo, HomeAndOrbit, Strength, Coordinate, Defense, Attack, MovesLeft, Name, Ok, More,
  Cancel,
};
// clang-format on
Captions<UnitText> ChgUnPosCaps();

// clang-format off
enum class ImprovementText {
  // PlanDefense is 4 here but 3 in WonderText, so a number has a meaning only together with its
  // own enum.
  Title = 1, Settings, ShipDefense, PlanDefense, ShipWeapon, Research, Maintenance, Time, Technology, Moral, Pollution,
  Trade, Ok, More, Cancel, Improvement,
};
// clang-format on
Captions<ImprovementText> ChgConstCaps();

enum class PlayerText { Title = 1, Government, Player, Party, Civilization, Ok, Cancel, FinishTechnology };
Captions<PlayerText> ChgPlayrCaps();

enum class LanguageText { Language = 1, Title, Ok, Cancel };
Captions<LanguageText> ChgLanguageCaps();

// clang-format off
enum class WonderText {
  Title = 1, Settings, PlanDefense, ShipDefense, ShipWeapon, TimeUnits, Multiple, Available, Valid, Research, Moral,
  Trade, ValidUntil, DependsFrom, DevelopedBy, Wonder, Ok, More, Cancel,
};
// clang-format on
Captions<WonderText> WonderCaps();

}  // namespace kv2ed
