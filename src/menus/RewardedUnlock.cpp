#include "menus/RewardedUnlock.h"

#include <utility>

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/World.h"
#include "menus/MenuToast.h"

namespace RewardedUnlock {

void Offer(engine::World& world, const std::string& placement, std::function<void()> unlock) {
    // The manager shows nothing in these cases and never answers; the player is told here.
    if (!TQ_VariableExtension::InternetAvailable()) {
        MenuToast::Show(world, kNoInternet);
    } else if (!TQ_AdsManager::RewardedAdAvailable()) {
        MenuToast::Show(world, kNoAdYet);
    }
    // The answer comes on a later frame; the world outlives every scene it may come in.
    engine::World* in = &world;
    TQ_AdsManager::ShowRewardedAd(
        [in, unlock = std::move(unlock)](bool earned) {
            if (earned) {
                unlock();
            } else {
                MenuToast::Show(*in, kAdNotFinished);
            }
        },
        placement);
}

}  // namespace RewardedUnlock
