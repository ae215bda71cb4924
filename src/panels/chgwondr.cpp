/*
 * Sets the frame and fetches the title from WonderCaps().
 */
#include "panels/chgwondr.h"

namespace kv2ed {

ChgWonder::ChgWonder() : Panel({4, 27, 688, 447}, Icon::Wonders, WonderCaps()[Text::Title], HelpTopic::Wonders) {}

}  // namespace kv2ed
