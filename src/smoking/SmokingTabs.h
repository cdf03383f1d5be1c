#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// The smoking module's tab bar: one list of items in view at a time. Choosing a tab hides the
/// item panels (meters and gauges) until the next item shows its own.
class SmokingTabs : public engine::Component {
    ENGINE_COMPONENT(SmokingTabs)
public:
    /// The lists, by tab.
    std::vector<engine::Ref<engine::GameObject>> tabs;
    /// The item panels that a new tab clears away.
    std::vector<engine::Ref<engine::GameObject>> panels;

    static void Describe(engine::Describer& d);

    void Show(int index);
    /// Hides the item panels, as when the item in hand is put away.
    void HidePanels();
};
