/*
 * Sets up the frame and disables HomeBase and Orbit.
 */
#include "panels/chgunpos.h"

namespace kv2ed {

ChgUnitPos::ChgUnitPos() : Panel({4, 27, 560, 485}, Icon::Units, ChgUnPosCaps()[Text::Title], HelpTopic::Units) {
  HomeBase.Disable();
  Orbit.Disable();
}

}  // namespace kv2ed
