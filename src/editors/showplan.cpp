/*
 * Builds the planet panel; the title is fetched directly because caps_ is not yet constructed when
 * the base class is.
 */
#include "editors/showplan.h"

namespace kv2ed {

ShowPlanets::ShowPlanets()
    : Panel({4, 27, 392, 330}, Icon::Program, ShowPlanCaps()[Text::Title], HelpTopic::PlanetInformation) {}

}  // namespace kv2ed
