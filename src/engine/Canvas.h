#pragma once

#include "engine/Component.h"

namespace engine {

/// The root of a UI layer. It covers the whole screen; its UI objects are laid out inside it
/// and drawn over the scene. Canvases with a higher sortingOrder draw on top; with equal
/// orders, the one made later does. A canvas below another one starts a layer of its own.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;

    static void Describe(Describer& d);
};

}  // namespace engine
