#include "shell/gui.h"

#include "captions/shell.h"
#include "model/datacons.h"
#include "model/dataempi.h"
#include "model/dataplan.h"
#include "model/dataship.h"
#include "model/datastar.h"
#include "model/datatech.h"
#include "model/dataunit.h"
#include "model/datawond.h"
#include "platform/runtime/error.h"
#include "platform/ui/boxes.h"
#include "platform/ui/events.h"
#include "services/filehand.h"
#include "services/infotext.h"
#include "shell/filehand.h"

namespace kv2ed {
namespace {

bool running = false;

bool IsDebugSwitch(std::string_view parameter) {
  const std::string upper = Upper(parameter);
  return upper.starts_with("/D") || upper.starts_with("-D");
}

void TakeParameters(std::span<const std::string> parameters) {
  if (parameters.empty()) return;
  if (parameters.size() > 1 && IsDebugSwitch(parameters[1])) RunningUnderDebug(true);

  // A path such as /data/my.kv or /dev/shm/GAME.KV begins like the switch: whatever stands where it leads is the game,
  // opened or refused with the message for it. Only a name that leads to nothing is taken for the switch.
  const std::string& first = parameters[0];
  if (FileExists(first)) {
    ReadFile(first);
  } else if (IsDebugSwitch(first)) {
    RunningUnderDebug(true);
  }
}

}  // namespace

void Main(std::span<const std::string> parameters) {
  try {
    RunGuarded([&] { TakeParameters(parameters); });
    running = true;
    ui::RunLoop([] { return running; });
  } catch (const Break&) {
    // The error handler's way of ending the program in good order.
  }
}

void KillThisJob() { running = false; }

void AppExit() { CloseAllTables(); }

void GenInfo() {
  const auto caps = GuiCaps();
  const auto build = [&](GuiText text, const ui::Action& generate) {
    const TextInfo info(caps[text]);
    generate();
  };
  build(GuiText::RetrievingImprovements, GenConst);
  build(GuiText::RetrievingCivilizations, GenEmpires);
  build(GuiText::RetrievingShipTypes, GenShip);
  build(GuiText::RetrievingTechnologies, GenTech);
  build(GuiText::RetrievingWonders, GenWonders);
}

void KillInfo() {
  KillConst();
  KillEmpires();
  KillPlanets();
  KillShip();
  KillStars();
  KillTech();
  KillUnits();
  KillWonders();
}

void AboutMe() {
  const auto caps = GuiCaps();
  ui::ShowBox(caps[GuiText::Product] + '\r' + caps[GuiText::Version] + '\r' + caps[GuiText::Build],
              caps[GuiText::AboutTitle]);
}

}  // namespace kv2ed
