/*
 * Lists sortingOrder as a designer field after those of Component.
 */
#include "engine/Canvas.h"

#include "engine/Describer.h"

namespace engine {

void Canvas::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
