#include "ads/Flashoffer.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"

void Flashoffer::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("Flashofferfun", &Flashoffer::Flashofferfun);
}

void Flashoffer::Flashofferfun() {
    // The gun's muzzle is called by name, as a designer's binding calls an operation: the ad
    // layer, where this component is kept, builds on nothing of the guns.
    for (engine::Transform* at = &transform(); at; at = at->parent()) {
        if (engine::Component* muzzle = at->gameObject().GetComponentByName("MuzzleHandler")) {
            if (const auto* off = muzzle->Descriptor().FindOperation("OffFlash")) {
                off->Invoke(*muzzle, "");
            }
            return;
        }
    }
}
