/*
 * Registers the identity fields and the Reload and BeDestroyed methods for every kind of item, and
 * gives derived items their way to the sound bank.
 */
#include "smoking/SS_SmokingItem.h"

#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "smoking/SS_SoundManager.h"

void SS_SmokingItem::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("itemIndex", &SS_SmokingItem::itemIndex)
        .Within(engine::limits::kItemIndex)
        .Field("itemType", &SS_SmokingItem::itemType);
    d.Method("Reload", &SS_SmokingItem::Reload);
    d.Method("BeDestroyed", &SS_SmokingItem::BeDestroyed);
}

void SS_SmokingItem::BeDestroyed() {
    // Destroys the whole object, so its other components go too.
    world().Destroy(gameObject());
}

SS_SoundManager* SS_SmokingItem::Bank() {
    return SS_SoundManager::Inst.Get();
}
