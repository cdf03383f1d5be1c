#pragma once

#include <string>

#include "core/WeaponType.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

/// One item button of the item selection; its index is its place among its siblings. An
/// unlocked item is handed to the gameplay controller and played; a locked one, marked with the
/// advertisement badge, offers a rewarded ad that unlocks it for good. Every press also asks
/// for an interstitial naming the pick.
class MS_SelectionButtonHandler : public engine::Component {
    ENGINE_COMPONENT(MS_SelectionButtonHandler)
public:
    /// From the press to the step towards the gameplay scene.
    static constexpr float kForwardAfter = 0.2f;
    /// Light sabers and sci-fi guns sound twice as their panel shows, this far apart.
    static constexpr float kDoubleClickAfter = 0.3f;

    WeaponType MyWeaponType = WeaponType::Artillery;
    engine::Ref<engine::GameObject> adIndicationObject;
    engine::Ref<engine::AudioSource> Click;
    bool isUnlocked = false;
    /// Where the item's picture and title show.
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;

    static void Describe(engine::Describer& d);
    void OnEnable() override;
    void Awake() override;
    void Start() override;

    void OnClicked();
    /// What the rewarded ad answers: whether the reward was earned.
    void RewardCallback(bool earned);
    void InvokeForward();
    void DoubleClick();

    int index() const { return _index; }
    /// "{what}_{index + 1}_From_{kind}", as the ad placements name a pick.
    std::string Placement(const std::string& what) const;

private:
    void ShowBadge();

    int _index = 0;
};
