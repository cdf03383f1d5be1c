/*
 * Describes a component that adds no fields to its base.
 */
#include "smoking/SS_UIManager.h"

#include "engine/Describer.h"

void SS_UIManager::Describe(engine::Describer& d) {
    Component::Describe(d);
}
