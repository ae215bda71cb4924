/*
 * Sets the dialog's frame, icon, title and starting help topic.
 */
#include "panels/chgconst.h"

namespace kv2ed {

ChgConstruct::ChgConstruct()
    : Panel({4, 27, 720, 405}, Icon::Improvements, ChgConstCaps()[Text::Title], HelpTopic::ImprovementDialog) {}

}  // namespace kv2ed
