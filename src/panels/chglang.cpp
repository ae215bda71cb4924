/*
 * Sets up the frame; the controls come from the header.
 */
#include "panels/chglang.h"

namespace kv2ed {

ChgLanguage::ChgLanguage()
    : Panel({28, 44, 376, 150}, Icon::Program, ChgLanguageCaps()[Text::Title], HelpTopic::Language) {}

}  // namespace kv2ed
