/*
 * Fixes the pressed part's body in place and passes a press on to the grenade in
 * BS_BombHandler::Inst.
 */
#include "bombs/BS_TriggerBomb.h"

#include "bombs/BS_BombHandler.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

void BS_TriggerBomb::Describe(engine::Describer& d) {
    Component::Describe(d);
}

void BS_TriggerBomb::OnEnable() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->bodyType = engine::RigidbodyType2D::Static;
    }
}

void BS_TriggerBomb::OnMouseDown() {
    // IsTriggered belongs to the class, not to one grenade, so while it is set a press on any
    // grenade is ignored.
    if (BS_BombHandler::IsTriggered || world().input().IsPointerOverUI()) {
        return;
    }
    if (BS_BombHandler* grenade = BS_BombHandler::Inst.Get()) {
        grenade->PinFalling();
    }
}
