// The commands of the Edit menu. All but the technology tree take the busy lock, and do nothing while it is taken.
#pragma once

namespace kv2ed {

void ChgMoney();
void ChgBuild();
void ChgShips();
void EditTechnology();
void EditWonders();
void ShowTech();
void ChgPlayer();

void WarAndPeace();
void ShowEmpires(int civilization);

void ChgPosit();
void ChgColony();
void ChgCombat();
void AutoPilotOff();

void ResManager();
void ListPlanets();

}  // namespace kv2ed
