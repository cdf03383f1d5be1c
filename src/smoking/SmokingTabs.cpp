/*
 * Switches on the list whose position matches the chosen index, switches off the others, and hides
 * the item panels on each switch.
 */
#include "smoking/SmokingTabs.h"

#include "engine/Describer.h"

void SmokingTabs::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("tabs", &SmokingTabs::tabs).Field("panels", &SmokingTabs::panels);
    d.Method("Show", &SmokingTabs::Show);
    d.Method("HidePanels", &SmokingTabs::HidePanels);
}

// An index that matches no entry, such as -1, leaves no list active.
void SmokingTabs::Show(int index) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]) {
            tabs[i]->SetActive(static_cast<int>(i) == index);
        }
    }
    HidePanels();
}

void SmokingTabs::HidePanels() {
    for (const auto& panel : panels) {
        if (panel) {
            panel->SetActive(false);
        }
    }
}
