/*
 * Builds the panel's frame and takes its title from a fresh DefUnPosCaps() call, because caps_
 * does not exist yet when the base class is constructed.
 */
#include "editors/defunpos.h"

namespace kv2ed {

DefUnitDefault::DefUnitDefault()
    : Panel({4, 27, 288, 281}, Icon::Units, DefUnPosCaps()[Text::Title], HelpTopic::FleetValues) {}

}  // namespace kv2ed
