/*
 * Sets the frame and fetches the title straight from ChgTechnCaps().
 */
#include "panels/chgtechn.h"

namespace kv2ed {

ChgTech::ChgTech()
    : Panel({4, 27, 520, 320}, Icon::Technologies, ChgTechnCaps()[Text::Title], HelpTopic::Technologies) {}

}  // namespace kv2ed
