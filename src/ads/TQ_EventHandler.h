#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "ads/AdScreenPosition.h"
#include "ads/ImpressionData.h"
#include "engine/Component.h"
#include "platform/Analytics.h"

/// What the ad network says one impression earned: micros of a currency.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

/// The game's one way to its two analytics services, Firebase Analytics and GameAnalytics,
/// found as services of the live ad manager's world. Every event goes to a service only while
/// that service is ready and its switch in the ad settings is on; nothing is queued for later.
/// A component by declaration; all it has is static.
class TQ_EventHandler : public engine::Component {
    ENGINE_COMPONENT(TQ_EventHandler)
public:
    /// Set from the dependency check's own thread, read on the frame loop.
    static std::atomic<bool> FireBaseInitialized;
    static bool GAInitialized;

    static void Describe(engine::Describer& d);

    /// Starts Firebase's dependency check; Firebase is ready once it reports all available.
    static void FireBaseInitialize();
    static void GASdKInitialized();
    /// A Firebase event named `Value` (no parameters) and a GameAnalytics design event `Value`.
    static void Event(const std::string& Value);
    static void GAAdEvent(platform::GAAdAction Status, platform::GAAdType AdType,
                          const std::string& Placment = "");
    static platform::GAAdType GaAdType(AdFormat ad);
    static void LevelStartEvent(int Level);
    static void LevelCompleteEvent(int Level);
    static void LevelFailEvent(int Level);
    static void ModeSelectionEvent(const std::string& ModeName);
    /// The Firebase "ad_impression" event of one paid impression.
    static void ReportRevenue_Admob(const AdValue& admobAd, const ImpressionData& data);
    /// Micros as the revenue event reports them: a single-precision quotient, widened.
    static double RevenueValue(std::int64_t micros);

private:
    static void Level(const char* firebasePrefix, platform::GAProgressionStatus status, int level);
};
