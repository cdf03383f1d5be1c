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
/// child) is hidden and, when the settings ask for it, the button cannot be pressed. It asks the
/// manager every `recheckingTime` seconds; it never starts the ad itself.
///
/// The phone's button also had its pressed and disabled tints rebuilt from its normal colour;
/// the engine's buttons have no tints, so there is nothing to rebuild.
class TQ_RewardedButton : public engine::Component {
    ENGINE_COMPONENT(TQ_RewardedButton)
public:
    engine::Ref<engine::Image> adIconImage;
    bool useSameColor = false;
    engine::Color loadingIconColor = engine::Color::White();
    bool clockWiseLoadingIconRotation = false;
    float recheckingTime = 2.5f;
    float loadingAdRotationAngle = 10.0f;

    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;
    void checkAdAvailability();

    bool adAvailable() const { return _adAvailable; }

private:
    void ShowLoadingLook();

    engine::Ref<engine::Button> _button;
    std::shared_ptr<const engine::Sprite> _DefaultAdIconSprite;
    std::shared_ptr<const engine::Sprite> _loadingAdIconSprite;
    engine::Color _DefaultAdIconColor = engine::Color::White();
    float _recheckingTimer = 3.0f;
    float _adIconDefaultRotation = 0;
    bool _adAvailable = false;
};
