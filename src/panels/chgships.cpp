/*
 * Sets the frame, icon, title and help topic of the dialog.
 */
#include "panels/chgships.h"

namespace kv2ed {

ShipSettings::ShipSettings()
    : Panel({4, 80, 520, 462}, Icon::ShipTypes, ChgShipsCaps()[Text::Title], HelpTopic::ShipTypes) {}

}  // namespace kv2ed
