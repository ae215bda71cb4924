/*
 * Sets up the frame and links PlayerTech to separate help.
 */
#include "panels/chgplayr.h"

namespace kv2ed {

PlayerData::PlayerData() : Panel({4, 27, 400, 317}, Icon::Player, ChgPlayrCaps()[Text::Title], HelpTopic::Player) {
  PlayerTech.SetHelpLink(HelpOn(HelpTopic::FinishTechnology));
}

}  // namespace kv2ed
