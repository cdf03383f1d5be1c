#pragma once

#include "smoking/SS_BatteryInhaleItem.h"

/// A pipe: drawn on against the controller's pipe battery.
class SS_PipeHandler : public SS_BatteryInhaleItem {
    ENGINE_COMPONENT(SS_PipeHandler)
public:
    /// The pipe most recently reloaded: the recharge button acts on it.
    static engine::Ref<SS_PipeHandler> Inst;

    static void Describe(engine::Describer& d);

protected:
    void Publish() override;
    SmokingBattery Battery() const override;
};
