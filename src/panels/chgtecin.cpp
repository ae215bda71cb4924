/*
 * Sets up the frame around the lists that the header declares.
 */
#include "panels/chgtecin.h"

namespace kv2ed {

TecHistory::TecHistory()
    : Panel({4, 27, 620, 460}, Icon::Program, ChgTecInCaps()[Text::Title], HelpTopic::TechnologyTree) {}

}  // namespace kv2ed
