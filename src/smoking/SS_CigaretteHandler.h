#pragma once

#include "engine/GameObject.h"
#include "smoking/SS_AshBurning.h"
#include "smoking/SS_InhaleItem.h"

/// A cigarette. It burns down slowly on its own and twice as fast while drawn on, its ember
/// glowing during the draw; burnt down to `minimumLength` it offers the gameplay screen's
/// reload button and cannot be drawn on until it is reloaded.
class SS_CigaretteHandler : public SS_InhaleItem {
    ENGINE_COMPONENT(SS_CigaretteHandler)
public:
    /// The local y of a whole cigarette's body.
    static constexpr float kFullLength = 2.76f;

    /// The cigarette most recently reloaded: the recharge button acts on it.
    static engine::Ref<SS_CigaretteHandler> Inst;

    /// The burning body; its local y falls as it burns.
    engine::Ref<engine::GameObject> cigaretteDrain;
    /// 0 after reload and falling: the body stands at kFullLength plus this.
    float _updateDrainValue = 0;
    float _drainPer = 0;
    /// Local y of the body at which the cigarette is burnt down.
    float minimumLength = 0;
    engine::Ref<SS_AshBurning> AshHandler;
    /// A burn rate of the cigarette's own, put into the controller's before reload copies it;
    /// 0 keeps the controller's.
    int ownDrainPer = 0;

    static void Describe(engine::Describer& d);
    void FixedUpdate() override;

    void Reload() override;
    /// Places the body at the value plus kFullLength.
    void CigaretteDrainValue(float value);
    float BodyY() const;

protected:
    void SetBarColor(engine::Color color) override;
};
