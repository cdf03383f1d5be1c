#pragma once

#include <cstdint>
#include <functional>

#include "core/WeaponType.h"

namespace engine {
class Transform;
}

/// Item unlocks for the light-saber selection buttons, gameplay backgrounds and the three
/// gameplay toggles. No state of its own: every call reads or writes the stored settings at
/// once. Properties are overload pairs: `Name()` reads, `Name(value)` writes.
class Prefs {
public:
    Prefs() = delete;

    // Item unlocks: the same keys as PrefManager's ("{kind}_{gunID}").

    /// True when the item's unlock key holds exactly 1.
    static bool IsWeaponUnlocked(WeaponType gunType, std::int32_t gunID);
    /// Stores 1 under the item's unlock key. Unlocks are permanent.
    static void UnlockGun(WeaponType gunType, std::int32_t gunID);

    // Gameplay backgrounds.

    /// "BGIndex", 0 when absent.
    static std::int32_t CurrentBGIndex();
    static void CurrentBGIndex(std::int32_t value);
    /// True when "BackGround_{index}" holds exactly 1.
    static bool IsBGUnlocked(std::int32_t index);
    /// Stores 1 under "BackGround_{index}".
    static void UnlockBG(std::int32_t index);

    // Gameplay toggles: on when absent, on only when the stored value is exactly 1.

    /// Key "SoundToggle" (no "s" after Sound).
    static bool SoundsToggle();
    static void SoundsToggle(bool value);
    /// Key "FlashLightToggle".
    static bool FlashLightToggle();
    static void FlashLightToggle(bool value);
    /// Key "HapticsToggle".
    static bool HapticsToggle();
    static void HapticsToggle(bool value);

    // The pop-up of panels and their parts.

    /// Grows `objTrans` to `scalingFact` times its target scale over `time` after `delay`,
    /// then settles it to the target over a fifth of that and calls `completed`. With
    /// `keepOrigScale` the target is its current scale; without it the target is (1, 1, 1)
    /// and every tween already on it is stopped where it is. `startFromZero` starts the growth
    /// from nothing. The object is made active if it is not. A missing object is only reported
    /// as a warning.
    static void PopUp(engine::Transform* objTrans, float scalingFact, float time, float delay = 0,
                      bool keepOrigScale = true, bool startFromZero = false,
                      std::function<void()> completed = {});
};
