/*
 * Sends game, level and ad events on to the analytics services. An event first calls Live() for
 * the current manager's world and settings, then tests the settings switch and the ready flag, and
 * only then looks the service up. FireBaseInitialize and GASdKInitialized raise those flags, so
 * they have to run before events can get through. GaAdType and RevenueValue only convert values
 * and need no manager.
 */
#include "ads/TQ_EventHandler.h"

#include <vector>

#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_Log.h"
#include "engine/Describer.h"
#include "engine/World.h"

std::atomic<bool> TQ_EventHandler::FireBaseInitialized{false};
// Holds the service's own answer after Initialize, not merely the fact that GASdKInitialized ran.
bool TQ_EventHandler::GAInitialized = false;

namespace {

// Borrowed pointers, either both set or both null, so testing one is enough. They are fetched anew
// for each call because the manager can change between calls.
struct Reach {
    engine::World* world = nullptr;
    const TQ_AdsSetting* setting = nullptr;
};

// A manager without settings counts as no manager at all, which spares callers a separate test.
Reach Live() {
    TQ_AdsManager* manager = TQ_AdsManager::Instance.Get();
    if (!manager || !manager->Setting) {
        return {};
    }
    return {&manager->world(), manager->Setting.get()};
}

// Null covers both no live manager and no such service in its world.
platform::FirebaseAnalytics* Firebase(const Reach& r) {
    return r.world ? r.world->Service<platform::FirebaseAnalytics>() : nullptr;
}

platform::GameAnalytics* Ga(const Reach& r) {
    return r.world ? r.world->Service<platform::GameAnalytics>() : nullptr;
}

}  // namespace

void TQ_EventHandler::Describe(engine::Describer& d) {
    Component::Describe(d);
}

void TQ_EventHandler::FireBaseInitialize() {
    const Reach r = Live();
    platform::FirebaseAnalytics* firebase = Firebase(r);
    if (!firebase) {
        return;
    }
    // A service was found, so r.world cannot be null here. The callback captures plain pointers by
    // value because `r` is gone once this method returns; the service and the queue must outlive
    // the check.
    engine::MainThreadQueue* frameLoop = &r.world->mainThread();
    // Runs on the check's own thread: it touches only the service's collection switch (safe
    // from any thread) and the atomic flag, and hands the log line to the frame loop.
    firebase->CheckAndFixDependenciesAsync([firebase, frameLoop](platform::DependencyStatus s) {
        // With another status the flag is left as it was, so after a failed first check Firebase
        // events go on being dropped.
        if (s != platform::DependencyStatus::Available) {
            return;
        }
        // Collection is switched on before the flag is raised, so an event that sees the flag set
        // comes after the switch.
        firebase->SetAnalyticsCollectionEnabled(true);
        FireBaseInitialized.store(true);
        frameLoop->Post([] { TQ_Log::DebugLog("Enabling firebase Analytics"); });
    });
}

void TQ_EventHandler::GASdKInitialized() {
    if (platform::GameAnalytics* ga = Ga(Live())) {
        ga->Initialize();
        GAInitialized = ga->IsInitializeCalled();
    }
}

// The two services are judged separately: with SendGAEvent off and Firebase ready and switched on,
// only Firebase gets the event.
void TQ_EventHandler::Event(const std::string& Value) {
    const Reach r = Live();
    if (!r.setting) {
        return;
    }
    if (r.setting->SendFireBaseEvent && FireBaseInitialized.load()) {
        if (platform::FirebaseAnalytics* firebase = Firebase(r)) {
            firebase->LogEvent(Value);
        }
    }
    if (r.setting->SendGAEvent && GAInitialized) {
        if (platform::GameAnalytics* ga = Ga(r)) {
            ga->NewDesignEvent(Value);
        }
    }
}

// Obeys SendGAAdsEvent, not SendGAEvent, so ad events can flow while design and progression events
// are off.
void TQ_EventHandler::GAAdEvent(platform::GAAdAction Status, platform::GAAdType AdType,
                                const std::string& Placment) {
    const Reach r = Live();
    if (!r.setting || !GAInitialized || !r.setting->SendGAAdsEvent) {
        return;
    }
    if (platform::GameAnalytics* ga = Ga(r)) {
        ga->NewAdEvent(Status, AdType, "ADmob", Placment);
    }
}

// NativeAd has no counterpart and ends as Undefined, as would a value outside the enumeration.
platform::GAAdType TQ_EventHandler::GaAdType(AdFormat ad) {
    switch (ad) {
        case AdFormat::Banner:
            return platform::GAAdType::Banner;
        case AdFormat::MREC:
            return platform::GAAdType::MrecBanner;
        case AdFormat::Interstitial:
            return platform::GAAdType::Interstitial;
        case AdFormat::Rewarded:
            return platform::GAAdType::RewardedVideo;
        case AdFormat::AppOpen:
            return platform::GAAdType::AppOpen;
        case AdFormat::NativeAd:
            break;
    }
    return platform::GAAdType::Undefined;
}

// Firebase carries the outcome in the event name, GameAnalytics in the status argument. Starting
// level 3 gives "LevelStart_Level_3" to the first and Start with "LevelNum3" to the second.
void TQ_EventHandler::Level(const char* firebasePrefix, platform::GAProgressionStatus status,
                            int level) {
    const Reach r = Live();
    if (!r.setting) {
        return;
    }
    if (r.setting->SendFireBaseEvent && FireBaseInitialized.load()) {
        if (platform::FirebaseAnalytics* firebase = Firebase(r)) {
            firebase->LogEvent(firebasePrefix + std::to_string(level));
        }
    }
    if (r.setting->SendGAEvent && GAInitialized) {
        if (platform::GameAnalytics* ga = Ga(r)) {
            ga->NewProgressionEvent(status, "LevelNum" + std::to_string(level));
        }
    }
}

// The class name in the call is needed: the parameter `Level` hides the method of the same name.
void TQ_EventHandler::LevelStartEvent(int Level) {
    TQ_EventHandler::Level("LevelStart_Level_", platform::GAProgressionStatus::Start, Level);
}

void TQ_EventHandler::LevelCompleteEvent(int Level) {
    TQ_EventHandler::Level("LevelComplete_Level_", platform::GAProgressionStatus::Complete, Level);
}

void TQ_EventHandler::LevelFailEvent(int Level) {
    TQ_EventHandler::Level("LevelFail_Level_", platform::GAProgressionStatus::Fail, Level);
}

void TQ_EventHandler::ModeSelectionEvent(const std::string& ModeName) {
    Event("ModeSelected_" + ModeName);
}

// 1500000 micros become 1.5. A float holds whole numbers exactly only up to 16777216, so larger
// amounts may be rounded before the division: 16777217 is treated as 16777216.
double TQ_EventHandler::RevenueValue(std::int64_t micros) {
    return static_cast<double>(static_cast<float>(micros) / 1000000.0f);
}

// Depends on SendFireBasePaidEvent alone among the switches; turning SendFireBaseEvent off does
// not stop revenue events. The value goes out in whole currency units, not micros.
void TQ_EventHandler::ReportRevenue_Admob(const AdValue& admobAd, const ImpressionData& data) {
    const Reach r = Live();
    if (!r.setting || !FireBaseInitialized.load() || !r.setting->SendFireBasePaidEvent) {
        return;
    }
    platform::FirebaseAnalytics* firebase = Firebase(r);
    if (!firebase) {
        return;
    }
    const std::vector<platform::AnalyticsParameter> parameters = {
        {"ad_platform", std::string("Admob")},
        {"ad_source", std::string("Simple Admob")},
        {"ad_unit_name", data.adUnit()},
        {"ad_format", std::string("Admob_") + AdFormatName(data.format())},
        {"value", RevenueValue(admobAd.Value)},
        {"currency", admobAd.CurrencyCode},
    };
    firebase->LogEvent("ad_impression", parameters);
}
