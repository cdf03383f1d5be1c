#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdScreenPosition.h"
#include "engine/Asset.h"
#include "engine/Describer.h"
#include "engine/RecordAsset.h"

/// The advertising layer's designer values, one asset for the whole game (content/ads/
/// settings.json), read through the manager's `Setting`. Each run starts from the file's
/// values; the positions written while the game runs are not kept.
///
/// The file is refused at start, naming the file, the field and the reason, when a field is
/// unknown or of the wrong type, a time lies outside its range, an ad-unit or application id is
/// not in the network's form, or an anchor or width is no value of its kind.
struct TQ_AdsSetting {
    static constexpr int kLongestSeconds = 3600;

    std::string appID;
    std::vector<std::string> bannerIds;
    std::vector<std::string> interstitialIds;
    std::vector<std::string> rewardedIds;
    std::vector<std::string> appOpenIds;
    std::vector<std::string> mrecIds;
    bool TestAds = false;
    bool PlayIdleInterstital = false;
    bool AutoplayInterstitial = false;
    bool ShowAppOpenOnStart = false;
    bool Logs = false;
    bool showDebugOnToast = false;
    bool SendFireBasePaidEvent = false;
    bool SendFireBaseEvent = false;
    bool SendGAAdsEvent = false;
    bool SendGAEvent = false;
    bool DisableRewardedBtnifAdIsNotAvailable = false;
    std::int32_t IdleAdTime = 0;
    std::int32_t InterAdGap = 0;
    std::int32_t AutoAdTimer = 0;
    BannerWidth StartingBannerWidth = BannerWidth::Full;
    AdScreenPosition BannerPos = AdScreenPosition::Bottom;
    AdScreenPosition MrecPos = AdScreenPosition::TopLeft;
    std::shared_ptr<const engine::Sprite> adLoadingIcon;

    static void Describe(engine::BasicDescriber<TQ_AdsSetting>& d);
    /// What is wrong with the values as a whole, once all are read.
    static std::optional<engine::RecordProblem> Check(const TQ_AdsSetting& setting);

    /// Whether `id` has the form of an ad-unit id ("ca-app-pub-" 16 digits "/" 10 digits).
    static bool IsAdUnitId(const std::string& id);
    /// Whether `id` has the form of an application id ("ca-app-pub-" 16 digits "~" 10 digits).
    static bool IsAppId(const std::string& id);
};
