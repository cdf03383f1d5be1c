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
    float& Rate(MS_GameManger& controller) const override;
    float& Offset(MS_GameManger& controller) const override;
    engine::Ref<engine::RectTransform> Meter(const MS_GameManger& controller) const override;
    void Drain(MS_GameManger& controller) const override;
    float Bar(const MS_GameManger& controller) const override;
    void BarColor(MS_GameManger& controller, engine::Color color) const override;
};
