#pragma once

#include "smoking/SS_BatteryInhaleItem.h"

/// A vape: drawn on against the controller's vape battery.
class SS_VapeHandler : public SS_BatteryInhaleItem {
    ENGINE_COMPONENT(SS_VapeHandler)
public:
    /// The vape most recently reloaded: the recharge button acts on it.
    static engine::Ref<SS_VapeHandler> Inst;

    static void Describe(engine::Describer& d);

protected:
    void Publish() override;
    SmokingBattery Battery() const override;
};
