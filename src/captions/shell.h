// The texts of the main window, its menu, the file commands and the error dialog.
#pragma once

#include "captions/captions.h"

namespace kv2ed {

// clang-format off
enum class GuiText {
  // Numbers 2 and 3 are unused, so AboutTitle lands in element 3.
  Product = 1,
  AboutTitle = 4, File, Open, Save, SaveAs, Close, Exit, Edit, Money, Improvements, Ships, Technologies, Wonders,
  Player, Fleet, SingleUnit, ColonyShips, ArmoredTransport, AutoPilotOff, Planets, PlanetaryManager,
  // Restarts at 26, as 25 has no text; from there the numbers run on to 39 for RetrievingWonders.
  PlanetInformation = 26, Help, HelpIndex, GeneralHelp, UsingHelp, KeysHelp, Manual, ProductInformation, HelpTitle,
  RetrievingImprovements, RetrievingCivilizations, RetrievingShipTypes, RetrievingTechnologies, RetrievingWonders,
  // Number 40 is skipped. The last enumerator, ReportAllUnits, is 59, just below the count of 60
  // in GuiCaps.
  Version = 41, Build, Options, Language, Empires, WarAndPeace, Reports, ReportTechAlpha, ReportTechNumeric,
  ReportWonders, ReportAllPlanets, ReportFreePlanets, ReportOwnPlanets, ReportShipTypes, ManualTopic, TechnologyTree,
  ReportImprovements, ReportOwnUnits, ReportAllUnits,
};
// clang-format on
Captions<GuiText> GuiCaps();

enum class AppSysText { Title = 1 };
Captions<AppSysText> AppSysCaps();

// clang-format off
enum class FileText {
  ErrorTitle = 1, OpenTitle, CouldNotOpen, SaveAsTitle, CouldNotWrite, SaveNow, SaveNowTitle, EndProgram,
  EndProgramTitle, LengthError,
  // LengthError is 10, so number 11 is left out.
  Yes = 12, No,
  // Leaves out 14 to 16. KeptName is 20 and equals the count in FileHandXCaps, so a further
  // enumerator needs a larger count there.
  InvalidSize = 17, FolderChanged, LinkRefused, KeptName,
};
// clang-format on
Captions<FileText> FileHandXCaps();

// clang-format off
enum class ErrorText {
  Title = 1,
  // Continues at 3, which makes Log 13, the count in ErrorLogCaps.
  Code = 3, Operation, File, Arguments, Subsystem, OsCode, CallStack, Abort, Retry, Ignore, Log,
};
// clang-format on
Captions<ErrorText> ErrorLogCaps();

enum class HelpViewerText { Index = 1, MissingFile, MissingTopic, ManualTitle };
Captions<HelpViewerText> HelpViewerCaps();

}  // namespace kv2ed
