/*
 * Builds the menu bar and keeps its items in step with two facts: whether a game is open, and how
 * many commands are running. AppMenu creates the items and stores pointers to the changing ones in
 * `items`. After that, SetMenusForGame and RunningCommand each alter one fact and let UpdateMenus
 * apply both. Those functions and NameEmpireItems follow the stored pointers, so AppMenu has to
 * come first.
 */
#include "shell/appmenu.h"

#include <array>
#include <utility>
#include <vector>

#include "captions/shell.h"
#include "editors/commands.h"
#include "panels/kv2edpnl.h"
#include "platform/runtime/registry.h"
#include "reports/reports.h"
#include "services/gui.h"
#include "shell/filehand.h"
#include "shell/gui.h"
#include "shell/language.h"
#include "store/kv2edrun.h"

namespace kv2ed {
namespace {

using ui::MenuItem;
using Text = GuiText;

// The position gives the number: entry 0 belongs to empire 1. The items are created in this order,
// and NameEmpireItems finds them again by code - 1.
constexpr std::array kEmpireCaptions{"~1. Humanity",        "~2. Vurrak Empire",    "~3. Pellans", "~4. Empire",
                                     "~5. Brevonn Council", "~6. Dominion of Zeth", "~7. Rebels"};

// The items whose state changes.
struct {
  MenuItem* open;
  MenuItem* save;
  MenuItem* saveAs;
  MenuItem* close;
  MenuItem* reports;
  MenuItem* exit;
  MenuItem* edit;
  std::vector<MenuItem*> empires;
} items;

bool gameOpen = false;
// A count rather than a flag, because one command can start while another still runs; the first to
// end must not unlock the menus for the rest.
int runningCommands = 0;

// With a game open and one report running, Open, Save, Save as, Close and Exit are disabled, while
// Reports and Edit can still be chosen.
void UpdateMenus() {
  items.open->Enable(!gameOpen);
  for (MenuItem* item : {items.save, items.saveAs, items.close}) item->Enable(gameOpen && !IsCommandRunning());
  for (MenuItem* item : {items.reports, items.edit}) item->Enable(gameOpen);
  items.exit->Enable(!IsCommandRunning());
}

// Counts a command for as long as the object lives. The destructor takes it off the count even if
// the routine throws, so the file items do not stay disabled.
class RunningCommand {
 public:
  RunningCommand() { Count(+1); }
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;
  ~RunningCommand() { Count(-1); }

 private:
  static void Count(int change) {
    runningCommands += change;
    UpdateMenus();
  }
};

// Wraps a routine so that it counts as running until it returns. The file actions and the help
// items are added without it: saving or opening the manual does not disable anything.
ui::Action Command(ui::Action routine) {
  return [routine = std::move(routine)] {
    // Needs its name: an unnamed temporary would be destroyed before the routine starts.
    const RunningCommand running;
    routine();
  };
}

void AddReportsMenu(MenuItem& file, const Captions<Text>& caps) {
  MenuItem& menu = file.AddMenu(caps[Text::Reports]);
  items.reports = &menu;
  menu.SetHelpLink(HelpOn(HelpTopic::Reports));
  menu.AddItem(caps[Text::ReportImprovements], Command(RepoImpro));
  menu.AddItem(caps[Text::ReportShipTypes], Command(RepoShips));
  menu.AddItem(caps[Text::ReportTechAlpha], Command(RepoTechAlpha));
  menu.AddItem(caps[Text::ReportTechNumeric], Command(RepoTechNum));
  menu.AddItem(caps[Text::ReportWonders], Command(RepoWonders));
  menu.AddSeparator();
  menu.AddItem(caps[Text::ReportAllPlanets], Command(RepoPlanetsAll));
  menu.AddItem(caps[Text::ReportFreePlanets], Command(RepoPlanetsFree));
  menu.AddItem(caps[Text::ReportOwnPlanets], Command(RepoPlanetsOwn));
  menu.AddItem(caps[Text::ReportOwnUnits], Command(RepoUnitsOwn));
  menu.AddItem(caps[Text::ReportAllUnits], Command(RepoUnitsAll));
}

void AddFileMenu(MenuItem& bar, const Captions<Text>& caps) {
  MenuItem& menu = bar.AddMenu(caps[Text::File]);
  items.open = &menu.AddItem(caps[Text::Open], [] { ReadFile(); });
  items.save = &menu.AddItem(caps[Text::Save], SaveFile);
  items.saveAs = &menu.AddItem(caps[Text::SaveAs], SaveFileAs);
  items.close = &menu.AddItem(caps[Text::Close], CloseHandle);
  menu.AddSeparator();
  AddReportsMenu(menu, caps);
  menu.AddSeparator();
  items.exit = &menu.AddItem(caps[Text::Exit], CloseShop);
}

void StoreEmpireKey(std::vector<MenuItem*> empires) { items.empires = std::move(empires); }

// Adds one item for each entry of kEmpireCaptions, and keeps them in order for NameEmpireItems.
void AddEmpiresMenu(MenuItem& edit, const Captions<Text>& caps) {
  MenuItem& menu = edit.AddMenu(caps[Text::Empires]);
  menu.AddItem(caps[Text::WarAndPeace], Command(WarAndPeace));
  menu.AddSeparator();
  std::vector<MenuItem*> empires;
  for (int number = 1; number <= std::ssize(kEmpireCaptions); ++number) {
    // The number is captured by value because the loop variable is gone when the item is chosen.
    // The routine is looked up at that moment too, so it need not be registered while the menus
    // are built.
    const auto showEmpire = [number] { FindRoutine<void(int)>("SHOWEMPIRES")(number); };
    empires.push_back(&menu.AddItem(kEmpireCaptions[number - 1], Command(showEmpire)));
  }
  StoreEmpireKey(std::move(empires));
}

void AddEditMenu(MenuItem& bar, const Captions<Text>& caps) {
  MenuItem& menu = bar.AddMenu(caps[Text::Edit]);
  // The whole submenu is kept, so that UpdateMenus can disable all editors with one call.
  items.edit = &menu;
  menu.AddItem(caps[Text::Money], Command(ChgMoney));
  menu.AddItem(caps[Text::Improvements], Command(ChgBuild));
  menu.AddItem(caps[Text::Ships], Command(ChgShips));
  menu.AddItem(caps[Text::Technologies], Command(EditTechnology));
  menu.AddItem(caps[Text::Wonders], Command(EditWonders));
  menu.AddSeparator();
  menu.AddItem(caps[Text::TechnologyTree], Command(ShowTech));
  menu.AddSeparator();
  menu.AddItem(caps[Text::Player], Command(ChgPlayer));
  AddEmpiresMenu(menu, caps);

  MenuItem& fleet = menu.AddMenu(caps[Text::Fleet]);
  fleet.AddItem(caps[Text::SingleUnit], Command(ChgPosit));
  fleet.AddSeparator();
  fleet.AddItem(caps[Text::ColonyShips], Command(ChgColony));
  fleet.AddItem(caps[Text::ArmoredTransport], Command(ChgCombat));
  fleet.AddSeparator();
  fleet.AddItem(caps[Text::AutoPilotOff], Command(AutoPilotOff));

  MenuItem& planets = menu.AddMenu(caps[Text::Planets]);
  planets.AddItem(caps[Text::PlanetaryManager], Command(ResManager));
  planets.AddItem(caps[Text::PlanetInformation], Command(ListPlanets));
}

void AddHelpMenu(MenuItem& bar, const Captions<Text>& caps) {
  MenuItem& menu = bar.AddMenu(caps[Text::Help]);
  menu.AddItem(caps[Text::HelpIndex], [] { HelpObject().ShowIndex(); });
  menu.AddItem(caps[Text::GeneralHelp], [] { HelpObject().ShowGeneralHelp(); });
  menu.AddItem(caps[Text::UsingHelp], [] { HelpOn(HelpTopic::UsingHelp).Show(); });
  menu.AddItem(caps[Text::KeysHelp], [] { HelpObject().ShowKeysHelp(); });
  menu.AddSeparator();
  menu.AddItem(caps[Text::Manual], ShowManual);
  menu.AddSeparator();
  menu.AddItem(caps[Text::ProductInformation], AboutMe);
}

}  // namespace

void AppMenu(ui::MainWindow& window) {
  TellKv2edRunVersion();
  const auto caps = GuiCaps();
  MenuItem& bar = window.MenuBar();
  AddFileMenu(bar, caps);
  AddEditMenu(bar, caps);
  // Does not depend on an open game, but counts as a command, so Exit is disabled while the
  // language is being chosen.
  bar.AddMenu(caps[Text::Options]).AddItem(caps[Text::Language], Command(SetNewLanguage));
  AddHelpMenu(bar, caps);
  // Comes last because it follows the pointers that the calls above have set, and gives the items
  // their first state.
  UpdateMenus();
}

void SetMenusForGame(bool open) {
  gameOpen = open;
  UpdateMenus();
}

void NameEmpireItems(std::span<const EmpireClass> empires) {
  for (const EmpireClass& empire : empires) {
    // The rebels' item keeps the fixed caption and state that it was created with.
    if (empire.Code() == kRebels) continue;
    // Codes start at 1 and the vector at 0, so code 3 uses entry 2 and its caption starts with "3.
    // ". There is no range check: a code must have an item in kEmpireCaptions.
    MenuItem& item = *items.empires[empire.Code() - 1];
    item.SetPlainCaption(std::to_string(empire.Code()) + ". " + empire.Name);
    item.Enable(!empire.IsGone());
  }
}

bool IsCommandRunning() { return runningCommands > 0; }

}  // namespace kv2ed
