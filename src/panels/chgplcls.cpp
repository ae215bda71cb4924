/*
 * Sets up the frame, with LowestClass as the help topic.
 */
#include "panels/chgplcls.h"

namespace kv2ed {

GetLowerClass::GetLowerClass()
    : Panel({68, 122, 424, 161}, Icon::Program, ChgPlClsCaps()[Text::Title], HelpTopic::LowestClass) {}

}  // namespace kv2ed
