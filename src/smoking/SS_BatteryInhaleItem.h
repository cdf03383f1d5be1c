#pragma once

#include "core/GameplayLink.h"
#include "smoking/SS_AshBurning.h"
#include "smoking/SS_InhaleItem.h"

/// What pipes and vapes share: drawn on like a cigarette, but instead of burning down they
/// drain a battery on the gameplay controller, slowly while idle and twice as fast while drawn
/// on. An empty battery blocks the draw and offers the gameplay screen's reload button.
class SS_BatteryInhaleItem : public SS_InhaleItem {
public:
    /// The idle battery rate, copied from the controller on reload.
    float _drainPer = 0;
    /// A battery rate of the item's own, put into the controller's before reload copies it;
    /// 0 keeps the controller's.
    float ownDrainPer = 0;
    /// What glows while the item is drawn on: a pipe's bowl, a vape's light. None has no glow.
    engine::Ref<SS_AshBurning> AshHandler;

    static void Describe(engine::Describer& d);
    void FixedUpdate() override;

    void Reload() override;

protected:
    /// Publishes the item in its class's static.
    virtual void Publish() = 0;
    /// The controller's battery this kind drains.
    virtual SmokingBattery Battery() const = 0;

    void SetBarColor(engine::Color color) override;
};
