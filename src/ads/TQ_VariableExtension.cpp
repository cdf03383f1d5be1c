/*
 * Answers the ad code's questions from two sources: the live manager's world for reachability, and
 * the stored player preferences for flags. Nothing is cached here, so a changed preference or
 * connection shows on the next call.
 */
#include "ads/TQ_VariableExtension.h"

#include "ads/TQ_AdsManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/Reachability.h"

bool TQ_VariableExtension::InternetAvailable() {
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    if (!manager) {
        return false;
    }
    const auto* reachability = manager->world().Service<platform::Reachability>();
    return reachability && reachability->Current() != platform::NetworkReachability::NotReachable;
}

bool TQ_VariableExtension::ShowAppOpenAfterwards() {
    // Only the key's presence counts, not its value: a stored 0 would also answer true. Asking has
    // a side effect, so a second call in the same session already answers true.
    if (engine::PlayerPrefs::HasKey("ShowAppOpenAfterwards")) {
        return true;
    }
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
    return false;
}

bool TQ_VariableExtension::AdsRemoved() {
    return engine::PlayerPrefs::GetInt("AdsRemoved", 0) == 1;
}

std::string TQ_VariableExtension::GetAdmobTestID(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::MREC:
            return "ca-app-pub-3940256099942544/6300978111";
        case AdFormat::Interstitial:
            return "ca-app-pub-3940256099942544/1033173712";
        case AdFormat::Rewarded:
            return "ca-app-pub-3940256099942544/5224354917";
        case AdFormat::AppOpen:
            return "ca-app-pub-3940256099942544/3419835294";
        case AdFormat::NativeAd:
            return "ca-app-pub-3940256099942544/2247696110";
    }
    return "";
}
