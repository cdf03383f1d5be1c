#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "ads/AdsRegistry.h"
#include "ads/TQ_AdsManager.h"
#include "bombs/BombsRegistry.h"
#include "colorpicker/ColorPickerRegistry.h"
#include "devices/DevicesRegistry.h"
#include "devices/HapticsManager.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "firearms/CartridgeFirearm.h"
#include "firearms/FirearmsRegistry.h"
#include "firearms/SciFiGun_Handler.h"
#include "gameplay/GameplayRegistry.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/MenusRegistry.h"
#include "smoking/SmokingRegistry.h"
#include "support/AdsManager.h"
#include "support/GameWorld.h"

/// A catalogue template: a gun of class T with this identity at the root, and the effect
/// templates its automatic fire copies.
template <class T>
std::shared_ptr<const engine::Prefab> GunPrefab(engine::World& world, const std::string& name,
                                                WeaponType kind, int id) {
    engine::GameObject& root = world.CreateTemplate(name);
    T& gun = root.AddComponent<T>();
    gun.gunType = kind;
    gun.gunID = id;
    if constexpr (std::is_base_of_v<CartridgeFirearm, T>) {
        gun.bulletEffectDeafualt = &world.CreateTemplate("Shell", &root.transform());
    } else {
        gun.MuzzelsEffectsDeafualt = &world.CreateTemplate("Beam", &root.transform());
        gun.PariclesHolder = &world.CreateTemplate("Holder", &root.transform());
    }
    return std::make_shared<engine::Prefab>("items/" + name + ".json", root.SharedFromThis());
}

/// A gameplay-like world: every game component type known, the ad layer and the vibration
/// service present (so their calls reach the trace), and the scene-wide flags as a fresh
/// start of the app has them.
class GameplayFixture : public GameWorldTest {
protected:
    GameplayFixture() {
        engine::ComponentRegistry& registry = world.registry();
        RegisterGameplayComponents(registry);
        RegisterFirearmsComponents(registry);
        RegisterMenusComponents(registry);
        RegisterAdsComponents(registry);
        RegisterDevicesComponents(registry);
        RegisterBombsComponents(registry);
        RegisterSmokingComponents(registry);
        RegisterColorPickerComponents(registry);

        MS_GameManger::GunId = 0;
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        MS_GameManger::LoadingOn = false;

        AddAdsManager(world);
        world.CreateObject("Haptics").AddComponent<HapticsManager>();
    }

    /// An object built off-scene, so its component wakes with its designer fields already set,
    /// as a loaded scene's would.
    template <class T, class Configure>
    T& Build(const std::string& name, Configure configure) {
        engine::GameObject& object = world.CreateTemplate(name);
        T& component = object.AddComponent<T>();
        configure(component, object);
        world.Adopt(object);
        return component;
    }

    static void Store(const std::string& key, int value) {
        engine::PlayerPrefs::SetInt(key, value);
    }
    int Stored(const std::string& key) const { return store.Get(key).value_or(-1); }

    /// Live scene objects named `name` (copies keep their template's name).
    int LiveObjectsNamed(const std::string& name) const {
        int count = 0;
        for (engine::GameObject* root : world.RootObjects()) {
            count += root->name() == name && !root->IsDestroyed() ? 1 : 0;
        }
        return count;
    }
};
