// The numbers of the help topics in data/help and of the icons in data/icons.
#pragma once

namespace kv2ed {

enum class HelpTopic {
  Keys = 1,
  General = 2,
  UsingHelp = 3,
  ShipTypes = 4,
  Money = 5,
  Player = 6,
  Improvements = 8,
  ManagerResult = 13,
  Technologies = 14,
  Units = 16,
  Reports = 18,
  LowestClass = 19,
  Wonders = 21,
  FleetValues = 22,
  PlanetInformation = 23,
  PlanetaryManager = 24,
  Language = 25,
  FinishTechnology = 26,
  Civilization = 27,
  CharacterPage = 29,
  EspionagePage = 30,
  TechnologyTree = 31,
  FinancePage = 32,
  RunMode = 33,
  WarAndPeace = 34,
  ResearchPage = 35,
  ErrorDialog = 36,
  Messages = 37,

  // What two dialog classes start out with. Their commands link the topics above instead.
  ImprovementDialog = 24,
  ManagerDialog = 34,
};

enum class Icon {
  Program = 1,
  Money = 3,
  ShipTypes = 4,
  Player = 5,
  Improvements = 7,
  Technologies = 8,
  Units = 9,
  Wonders = 10,
  Planets = 12,
  WarAndPeace = 13,
};

}  // namespace kv2ed
