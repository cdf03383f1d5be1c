#include "engine/Canvas.h"

#include "engine/Fields.h"

namespace engine {

void Canvas::Describe(Fields& f) {
    Component::Describe(f);
    f.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
