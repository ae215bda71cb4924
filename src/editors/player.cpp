/*
 * Edits the player's names and form of government, and can mark the technology under research as
 * finished. ChgPlayer fills the controls from the image; on storing, GotPlayer gathers the changes
 * in one ImageEdit and writes them back together.
 */
#include "editors/player.h"

#include "captions/editors.h"
#include "editors/commands.h"
#include "model/image.h"
#include "panels/chgplayr.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

void GovernChange(PlayerData& dialog) { dialog.Static5.SetCaption(DeliverGovernment(dialog.PlayerGovern.GetData())); }

void GotPlayer(PlayerData& dialog) {
  ImageEdit image;
  image.PutText(kPlayerName, dialog.PlayerName.GetData());
  image.PutText(kPartyName, dialog.PlayerParty.GetData());
  image.PutText(kRaceName, dialog.PlayerRace.GetData());
  image.PutNumber(kGovernment, dialog.PlayerGovern.GetData());

  // Past the last technology's flag lie the wonders and the treasury.
  const int researched = ReadNumber(kResearchedTechnology);
  // The bound is inclusive because technology numbers run up to the count itself; with a higher
  // number the ticked box has no effect.
  if (dialog.PlayerTech.GetData() && researched <= kTechnologies.count) image.PutNumber(FinishedFlagOf(researched), 1);
  image.WriteBack();
}

}  // namespace

std::string DeliverGovernment(int government) {
  const auto names = PlayerCaps();
  const bool known = government >= 0 && government < std::ssize(names);
  // Governments count from 0 but steps from 1, so government 0 yields the Imperial caption itself.
  return known ? names.Step(GovernmentText::Imperial, government + 1) : "?";
}

void ChgPlayer() {
  const BusyLock lock;
  if (!lock) return;

  PlayerData dialog;
  dialog.PlayerName.SetData(ReadText(kPlayerName));
  dialog.PlayerParty.SetData(ReadText(kPartyName));
  dialog.PlayerRace.SetData(ReadText(kRaceName));
  dialog.PlayerGovern.SetData(ReadNumber(kGovernment));
  dialog.PlayerGovern.Stepped = [&] { GovernChange(dialog); };
  // Shows the wording for the loaded number before the user has stepped it.
  GovernChange(dialog);
  RunEditor(dialog, {.focus = &dialog.ButtonOK, .store = [&] { GotPlayer(dialog); }});
}

}  // namespace kv2ed
