#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

/// Shows on a rewarded-ad button whether a rewarded ad is ready. While none is, the ad icon
/// is the settings' spinning loading icon in the loading colour, its badge (the icon's first
/// child) is hidden and, when the settings ask for it, the button cannot be pressed and shows
/// its disabled tint. It asks the manager every `recheckingTime` seconds; it never starts the
/// ad itself.
///
/// The button is the one on its own object or, when there is none, the nearest one above it:
/// an ad badge drawn inside a larger button (a locked item's) speaks for that button. Turned
/// off (the badge hidden once the item is unlocked), it hands the button back interactable.
class TQ_RewardedButton : public engine::Component {
    ENGINE_COMPONENT(TQ_RewardedButton)
public:
    /// The pressed and disabled tints, as fractions of the normal colour's alpha.
    static constexpr float kPressedAlpha = 0.8f;
    static constexpr float kDisabledAlpha = 0.5f;
    static constexpr float kFadeDuration = 0.1f;

    engine::Ref<engine::Image> adIconImage;
    bool useSameColor = false;
    engine::Color loadingIconColor = engine::Color::White();
    bool clockWiseLoadingIconRotation = false;
    float recheckingTime = 2.5f;
    float loadingAdRotationAngle = 10.0f;

    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;
    /// Turned on again after its first frame, it looks again at once rather than leave the
    /// button pressable until the next check.
    void OnEnable() override;
    void OnDisable() override;
    void checkAdAvailability();

    bool adAvailable() const { return _adAvailable; }

private:
    void ShowLoadingLook();
    /// The button's colours made from its normal colour: pressed and disabled take a part of
    /// its alpha.
    void SetButtonColors(engine::Button& button) const;

    engine::Ref<engine::Button> _button;
    std::shared_ptr<const engine::Sprite> _DefaultAdIconSprite;
    std::shared_ptr<const engine::Sprite> _loadingAdIconSprite;
    engine::Color _DefaultAdIconColor = engine::Color::White();
    float _recheckingTimer = 3.0f;
    float _adIconDefaultRotation = 0;
    bool _adAvailable = false;
    // It took the button's interactability away, and owes it back when turned off.
    bool _madeUninteractable = false;
};
