#pragma once

#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"

/// Takes a short-lived effect off screen: by itself `Time` seconds after it appears (unless
/// `NotAnim`), or on an animation event or a button.
class offObject : public engine::Component {
    ENGINE_COMPONENT(offObject)
public:
    engine::Ref<engine::GameObject> obj;
    bool IsParticle = false;  // a designer label only
    bool NotAnim = false;
    float Time = 0;

    static void Describe(engine::Describer& d);
    void OnEnable() override;

    void OffMYSelf();
    void OffObject();
    void StopAnim();
};
