#pragma once

#include <memory>

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "engine/GameObject.h"
#include "engine/World.h"

/// An ad manager on an object named "Ads", woken with its settings already in place as a
/// loaded scene's would be (default settings: every switch off, no ad-unit ids).
inline TQ_AdsManager& AddAdsManager(engine::World& world, std::shared_ptr<TQ_AdsSetting> setting =
                                                              std::make_shared<TQ_AdsSetting>()) {
    engine::GameObject& object = world.CreateTemplate("Ads");
    auto& manager = object.AddComponent<TQ_AdsManager>();
    manager.Setting = std::move(setting);
    world.Adopt(object);
    return manager;
}
