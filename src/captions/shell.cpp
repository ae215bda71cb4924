/*
 * Holds the English and German wording for the program's frame: menus and progress lines, the
 * application title, file messages, the error box and the help viewer. A call builds its table,
 * lets InActiveLanguage choose one language by the current country code, and returns the texts
 * addressed by enum value. The count handed over must be at least the highest number in the enum,
 * not the number of rows, because several enums here skip numbers. Each using enum is local to its
 * function, since names such as File and Title occur in more than one of these enums.
 */
#include "captions/shell.h"

#include "captions/translations.h"

namespace kv2ed {

// clang-format off

Captions<GuiText> GuiCaps() {
  using enum GuiText;
  // The numbers run to 59, so 60 leaves one element spare; 2, 3, 25 and 40 are skipped and stay
  // empty too. The tilde is the OS/2 mark for a mnemonic: the letter after it is underlined and
  // picks the menu entry. Letters should differ within one menu; the German file entries mark f,
  // S, u, l and E, for example. When a translation changes, check its tilde against its
  // neighbours.
  return InActiveLanguage<GuiText>(60, {
      {Product,                 "KV/2 Editor",              "KV/2 Editor"},
      {AboutTitle,              "About",                    "Produktinformation"},
      {File,                    "~File",                    "~Datei"},
      {Open,                    "~Open...",                 "Ö~ffnen..."},
      {Save,                    "~Save",                    "~Sichern"},
      {SaveAs,                  "Save ~As...",              "Sichern ~unter..."},
      {Close,                   "~Close",                   "Sch~ließen"},
      {Exit,                    "E~xit",                    "~Ende"},
      {Edit,                    "~Edit",                    "~Bearbeiten"},
      {Money,                   "~Money",                   "~Geld"},
      {Improvements,            "~Improvements",            "~Konstruktionen"},
      {Ships,                   "~Ships",                   "~Schiffe"},
      {Technologies,            "~Technologies",            "~Technologien"},
      {Wonders,                 "~Wonders",                 "~Wunder"},
      {Player,                  "Pla~yer",                  "Sp~ieler"},
      {Fleet,                   "~Fleet ...",               "~Flotte ..."},
      {SingleUnit,              "singl~e",                  "~einzeln"},
      {ColonyShips,             "~Colony Ships",            "~Kolonie-Schiffe"},
      {ArmoredTransport,        "Armored ~Transport",       "~Truppen-Transporter"},
      {AutoPilotOff,            "~Auto-Pilot OFF",          "~Auto-Pilot AUS"},
      {Planets,                 "~Planets ...",             "~Planeten ..."},
      {PlanetaryManager,        "Planetar~y Manager",       "Planeten-Manage~r"},
      {PlanetInformation,       "~Information",             "~Informationen"},
      {Help,                    "~Help",                    "~Hilfe"},
      {HelpIndex,               "Help ~index",              "Hilfe~index"},
      {GeneralHelp,             "~General Help",            "~Erweiterte Hilfe"},
      {UsingHelp,               "~Using Help",              "Hilfe für Hilfe~funktionen"},
      {KeysHelp,                "~Keys Help",               "Hilfe für ~Tasten"},
      {Manual,                  "~Manual",                  "Hand~buch"},
      {ProductInformation,      "~Product information",     "~Produktinformation"},
      {HelpTitle,               "Help For KV/2 Editor",     "Hilfe zu KV/2 Editor"},
      {RetrievingImprovements,  "Retrieving Improvements",  "Ermitteln Konstruktionen"},
      {RetrievingCivilizations, "Retrieving Civilizations", "Ermitteln Zivilisationen"},
      {RetrievingShipTypes,     "Retrieving Ship Types",    "Ermitteln Schiffstypen"},
      {RetrievingTechnologies,  "Retrieving Technologies",  "Ermitteln Technologien"},
      {RetrievingWonders,       "Retrieving Wonders",       "Ermitteln Wunder"},
      {Version,                 "Version 1.00",             "Version 1.00"},
      {Build,                   "build 0.112",              "build 0.112"},
      {Options,                 "~Options",                 "~Optionen"},
      {Language,                "Language",                 "Sprache"},
      {Empires,                 "~Empires ...",             "and. ~Zivilisationen ..."},
      {WarAndPeace,             "~War and Peace",           "~Krieg und Frieden"},
      {Reports,                 "~Reports",                 "~Berichte"},
      {ReportTechAlpha,         "Technologies (~alpha)",    "Technologien (~alpha)"},
      {ReportTechNumeric,       "Technologies (~numeric)",  "Technologien (~numerisch)"},
      {ReportWonders,           "~Wonders",                 "~Wunder"},
      {ReportAllPlanets,        "all ~planets",             "alle ~Planeten"},
      {ReportFreePlanets,       "~free planets",            "~freie Planeten"},
      {ReportOwnPlanets,        "~own, free planets",       "~eigene, freie Planeten"},
      {ReportShipTypes,         "~Star Ships Blue Prints",  "~Raumschiffe Definitionen"},
      {ManualTopic,             "welcome",                  "willkommen"},
      {TechnologyTree,          "Technology T~ree",         "Technologie-Stamm~baum"},
      {ReportImprovements,      "~Improvements",            "~Konstruktionen"},
      {ReportOwnUnits,          "Sta~rfleet (own)",         "eigene Rau~mflotte"},
      {ReportAllUnits,          "a~ll starships",           "a~lle Raumschiffe"},
  });
}

// This title has a table of its own, so a caller can fetch it without building the 55 rows of
// GuiCaps.
Captions<AppSysText> AppSysCaps() {
  using enum AppSysText;
  return InActiveLanguage<AppSysText>(1, {
      {Title, "Editor for Kelvane Voyages 2", "Editor für Kelvane Voyages 2"},
  });
}

Captions<FileText> FileHandXCaps() {
  using enum FileText;
  // 20 is the number of KeptName; the table has 16 rows, and the texts for 11 and 14 to 16 stay
  // empty. Long messages are split into adjacent literals that the compiler joins, so the space
  // before a closing quote is needed: without it "des " and "Speicherns" would run together. No
  // comma may stand between such pieces, as it would start a fourth value where Translation has
  // three members, and the row would not compile. KeptName quotes the pattern .NAME.kv2ed-new in
  // both languages, so a new pattern means editing both.
  return InActiveLanguage<FileText>(20, {
      {ErrorTitle,      "Error Encountered:",                   "Fehlerhinweis:"},
      {OpenTitle,       "Select Saved Game",                    "Sicherungsstand auswählen"},
      {CouldNotOpen,    "Could Not Open File!",                 "Datei konnte nicht geöffnet werden!"},
      {SaveAsTitle,     "Save This Game As:",                   "neuen Sicherungsstand schreiben:"},
      {CouldNotWrite,   "File Could Not Be Written!",           "Datei konnte nicht geschrieben werden!"},
      {SaveNow,         "File Not Saved, Save Now?",            "Datei wurde noch nicht gesichert, jetzt sichern?"},
      {SaveNowTitle,    "Save Changes",                         "Änderung sichern"},
      {EndProgram,      "End Program?",                         "Programm beenden?"},
      {EndProgramTitle, "End Program Requested",                "Programm-Ende angefordert"},
      {LengthError,     "Length Error While Transferring Data",
                        "Längenfehler bei Rückübertragung der Sicherungsdaten!"},
      {Yes,             "yes",                                  "ja"},
      {No,              "no",                                   "nein"},
      {InvalidSize,     "Selected file has an invalid size - file ignored.",
                        "Ausgewählte Datei hat eine ungültige Größe - Auswahl ignoriert."},
      {FolderChanged,   "File Could Not Be Written! Another user changed the folder during the save.",
                        "Datei konnte nicht geschrieben werden! Ein anderer Benutzer hat den Ordner während des "
                        "Speicherns verändert."},
      {LinkRefused,     "File Could Not Be Written! The path goes through a symbolic link of another user, which is "
                        "not followed.",
                        "Datei konnte nicht geschrieben werden! Der Pfad führt über einen symbolischen Link eines "
                        "anderen Benutzers, dem nicht gefolgt wird."},
      {KeptName,        "File Could Not Be Written! Names such as .NAME.kv2ed-new are kept for the editor's unfinished "
                        "saves.",
                        "Datei konnte nicht geschrieben werden! Namen wie .NAME.kv2ed-new sind den unfertigen "
                        "Sicherungen des Editors vorbehalten."},
  });
}

Captions<ErrorText> ErrorLogCaps() {
  using enum ErrorText;
  // 13 is the number of Log, though there are 12 rows: number 2 has no enumerator, so element 1
  // stays empty. Passing 12 would make at() throw on Log, whose index is 12 in a vector that would
  // end at 11.
  return InActiveLanguage<ErrorText>(13, {
      {Title,     "Programm Error:",  "Programmfehler:"},
      {Code,      "Error Code:",      "Fehlercode:"},
      {Operation, "Operation:",       "Operation:"},
      {File,      "Used File:",       "bezogene Datei:"},
      {Arguments, "Arguments:",       "Argumente:"},
      {Subsystem, "Subsystem:",       "Subsystem:"},
      {OsCode,    "OS/2 Error Code:", "OS/2 Fehlercode:"},
      {CallStack, "Call Stack:",      "Aufrufstapel:"},
      {Abort,     "Abort",            "Abbruch"},
      {Retry,     "Retry",            "Wiederholen"},
      {Ignore,    "Ignore",           "Ignorieren"},
      {Log,       "Log Error",        "Protokoll"},
  });
}

Captions<HelpViewerText> HelpViewerCaps() {
  using enum HelpViewerText;
  // Here the numbers have no gap, so the count equals the number of rows. The colon that ends
  // MissingFile and MissingTopic belongs to the text and is present in both languages.
  return InActiveLanguage<HelpViewerText>(4, {
      {Index,        "Index",                           "Index"},
      {MissingFile,  "This help file cannot be read:",  "Diese Hilfedatei kann nicht gelesen werden:"},
      {MissingTopic, "There is no help on this topic:", "Zu diesem Thema gibt es keine Hilfe:"},
      {ManualTitle,  "Manual For KV/2 Editor",          "Handbuch zu KV/2 Editor"},
  });
}

// clang-format on

}  // namespace kv2ed
