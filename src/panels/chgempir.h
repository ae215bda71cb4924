/*
 * Spreads the figures of a civilization over a notebook, with OK, Help and Cancel outside it on
 * the dialog. Construction runs from captions to notebook to pages to controls, since later
 * members are handed earlier ones; a control declared above its page would get a parent that is
 * not built yet. The espionage rows are the exception: their containers start empty, and the
 * constructor fills them once the pages stand.
 */
#pragma once

#include <array>
#include <deque>

#include "panels/kv2edpnl.h"
#include "panels/spinclas.h"

namespace kv2ed {

// One civilization, on four tab pages.
class EmpirePage : public Panel {
  using Text = EmpireText;
  const Captions<Text> caps_ = ChgEmpirCaps();

 public:
  // One for each of the civilizations 1 to 6.
  static constexpr int kEspionageRows = 6;

  EmpirePage();

  ui::Notebook Tabs{*this, {10, 70, 580, 350}};
  ui::TabPageWindow ResearchPage{Tabs, caps_[Text::Research]};
  ui::TabPageWindow FinancePage{Tabs, caps_[Text::Finance]};
  ui::TabPageWindow CharacterPage{Tabs, caps_[Text::Character]};
  ui::TabPageWindow EspionagePage{Tabs, caps_[Text::Espionage]};
  // Lets a page be picked by index, in declaration order: TabPage[2] is CharacterPage. The
  // pointers refer to this object's own members and do not own them.
  const std::array<ui::TabPageWindow*, 4> TabPage{&ResearchPage, &FinancePage, &CharacterPage, &EspionagePage};

  ui::ListBoxWindow Technologies{ResearchPage, {10, 70, 300, 230}, ui::ListBoxWindow::Selection::Multiple};
  ui::StaticWindow CapCurrentTech{ResearchPage, {330, 280, 240, 20}, caps_[Text::WorkingOn]};
  ui::EntryFieldWindow CurrentTech{ResearchPage, {330, 250, 240, 30}};
  ui::StaticWindow CapPercentDone{ResearchPage, {330, 220, 140, 20}, caps_[Text::Done]};
  // Right-aligned so that the number ends at 490 + 50 = 540, just before the percent sign at 550,
  // however many digits it has.
  ui::StaticWindow PercentDone{ResearchPage, {490, 220, 50, 20}, "", ui::StaticWindow::Align::Right};
  ui::StaticWindow CapPercentSign{ResearchPage, {550, 220, 20, 20}, "%"};
  ui::StaticWindow CapWonders{ResearchPage, {330, 180, 240, 20}, caps_[Text::Wonders]};
  ui::ListBoxWindow Wonders{ResearchPage, {330, 70, 240, 100}};
  ui::PushButtonWindow ButtonRestore{ResearchPage, {20, 20, 150, 30}, caps_[Text::Restore]};

  ui::StaticWindow CapTreasury{FinancePage, {20, 240, 140, 20}, caps_[Text::Treasury]};
  // Accepts negative amounts too; the bound is 2^24 - 1 either way. The right edge, 200 + 170 =
  // 370, is shared by the number fields below it.
  ui::NvpSpinButton Treasury{FinancePage, {200, 240, 170, 23}, {-16777215, 16777215}};
  ui::StaticWindow CapTaxRate{FinancePage, {20, 210, 140, 20}, caps_[Text::TaxRate]};
  // The limits hold for this field alone. They do not tie the tax and spending rates together, so
  // 60 in each of the four would pass.
  ui::NvpSpinButton TaxRate{FinancePage, {310, 210, 60, 23}, {0, 100}};
  ui::StaticWindow CapSocialSpending{FinancePage, {20, 180, 240, 20}, caps_[Text::SocialSpending]};
  ui::NvpSpinButton SocialSpending{FinancePage, {310, 180, 60, 23}, {0, 100}};
  ui::StaticWindow CapMilitarySpending{FinancePage, {20, 150, 240, 20}, caps_[Text::MilitarySpending]};
  ui::NvpSpinButton MilitarySpending{FinancePage, {310, 150, 60, 23}, {0, 100}};
  ui::StaticWindow CapResearchSpending{FinancePage, {20, 120, 240, 20}, caps_[Text::ResearchSpending]};
  ui::NvpSpinButton ResearchSpending{FinancePage, {310, 120, 60, 23}, {0, 100}};
  ui::StaticWindow CapLeasesSpending{FinancePage, {20, 90, 240, 20}, caps_[Text::Leases]};
  ui::StaticWindow LeasesSpending{FinancePage, {290, 90, 80, 20}, "", ui::StaticWindow::Align::Right};
  ui::StaticWindow CapExtraSpending{FinancePage, {20, 60, 240, 20}, caps_[Text::ExtraSpending]};
  ui::NvpSpinButton ExtraSpending{FinancePage, {310, 60, 60, 23}, {0, 32767}};
  ui::StaticWindow CapGovernment{FinancePage, {20, 30, 240, 20}, caps_[Text::Government]};
  ui::NvpSpinButton Government{FinancePage, {340, 30, 30, 23}, {0, 2}};
  ui::StaticWindow GovernmentName{FinancePage, {380, 30, 110, 20}};

  ui::StaticWindow CapDifficulty{CharacterPage, {20, 240, 200, 20}, caps_[Text::Difficulty]};
  // Starts at 1, as does Personality, whereas Aggression, Greed, Ethics and Cooperation start at
  // 0.
  ui::NvpSpinButton Difficulty{CharacterPage, {240, 240, 60, 23}, {1, 6}};
  ui::StaticWindow KeyDifficulty{CharacterPage, {310, 240, 200, 20}};
  ui::StaticWindow CapPersonality{CharacterPage, {20, 210, 200, 20}, caps_[Text::Personality]};
  ui::NvpSpinButton Personality{CharacterPage, {240, 210, 60, 23}, {1, 6}};
  ui::StaticWindow KeyPersonality{CharacterPage, {310, 210, 200, 20}};
  ui::StaticWindow CapAggression{CharacterPage, {20, 180, 200, 20}, caps_[Text::Aggression]};
  ui::NvpSpinButton Aggression{CharacterPage, {240, 180, 60, 23}, {0, 9}};
  ui::StaticWindow KeyAggression{CharacterPage, {310, 180, 200, 20}};
  ui::StaticWindow CapGreed{CharacterPage, {20, 150, 200, 20}, caps_[Text::Greed]};
  ui::NvpSpinButton Greed{CharacterPage, {240, 150, 60, 23}, {0, 9}};
  ui::StaticWindow KeyGreed{CharacterPage, {310, 150, 200, 20}};
  ui::StaticWindow CapEthics{CharacterPage, {20, 120, 200, 20}, caps_[Text::Ethics]};
  ui::NvpSpinButton Ethics{CharacterPage, {240, 120, 60, 23}, {0, 9}};
  ui::StaticWindow KeyEthics{CharacterPage, {310, 120, 200, 20}};
  ui::StaticWindow CapCooperation{CharacterPage, {20, 90, 200, 20}, caps_[Text::Cooperation]};
  ui::NvpSpinButton Cooperation{CharacterPage, {240, 90, 60, 23}, {0, 9}};
  ui::StaticWindow KeyCooperation{CharacterPage, {310, 90, 200, 20}};
  ui::StaticWindow CapEvil{CharacterPage, {20, 60, 200, 20}, caps_[Text::Moral]};
  // The only field on this page that may be negative, with a range symmetric around 0.
  ui::NvpSpinButton Evil{CharacterPage, {240, 60, 60, 23}, {-127, 127}};
  ui::StaticWindow KeyEvil{CharacterPage, {310, 60, 200, 20}};

  ui::StaticWindow CapDestabHead{EspionagePage, {160, 270, 120, 20}, caps_[Text::Destabilize]};
  ui::StaticWindow CapSpyHead{EspionagePage, {300, 270, 180, 20}, caps_[Text::Spying]};
  ui::StaticWindow CapRevengeHead{EspionagePage, {500, 270, 75, 20}, caps_[Text::Revenge]};
  // The four deques are filled in step, so one index names the same row in each. A deque grows at
  // the end without moving earlier elements, so the windows keep their addresses and need not be
  // movable.
  std::deque<ui::NameLabel> Race;
  std::deque<ui::CheckBoxWindow> Destab;
  // Limited only by what an int can hold, while Revenge stops at 255.
  std::deque<ui::NvpSpinButton> Spy;
  std::deque<ui::NvpSpinButton> Revenge;
  ui::StaticWindow CapDestabRate{EspionagePage, {20, 50, 120, 20}, caps_[Text::DestabRate]};
  ui::NvpSpinButton DestabRate{EspionagePage, {160, 50, 60, 23}, {0, 255}};
  ui::StaticWindow CapSpyRate{EspionagePage, {300, 50, 120, 20}, caps_[Text::SpyRate]};
  ui::NvpSpinButton SpyRate{EspionagePage, {440, 50, 60, 23}, {0, 255}};

  ui::PushButtonWindow ButtonOK{*this, {30, 12, 108, 30}, caps_[Text::Ok], Role::Ok};
  HelpButton ButtonHelp{*this, {246, 12, 108, 30}, caps_[Text::Help], HelpTopic::Civilization};
  ui::PushButtonWindow ButtonCancel{*this, {462, 12, 108, 30}, caps_[Text::Cancel], Role::Cancel};
};

}  // namespace kv2ed
