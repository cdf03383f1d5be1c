/*
 * Exposes one method by name so that a binding can reach the gun's muzzle handler.
 */
#include "ads/Flashoffer.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "firearms/MuzzleHandler.h"

void Flashoffer::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Method("Flashofferfun", &Flashoffer::Flashofferfun);
}

void Flashoffer::Flashofferfun() {
    // Without a handler the call does nothing.
    if (MuzzleHandler* muzzle = gameObject().GetComponentInParent<MuzzleHandler>()) {
        muzzle->OffFlash();
    }
}
