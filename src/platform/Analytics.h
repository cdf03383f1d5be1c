#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// One parameter of an analytics event: a text, a whole number or a real number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// What Firebase's dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

/// The Firebase Analytics client as the game uses it.
class FirebaseAnalytics {
public:
    virtual ~FirebaseAnalytics() = default;
    /// Checks, and where it can fixes, what Firebase needs on the phone. `done` is called once,
    /// later, on another thread than the frame loop's.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// Safe from any thread.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

/// GameAnalytics' ad actions and ad types, in the service's own words.
enum class GAAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType {
    Undefined,
    Video,
    RewardedVideo,
    Playable,
    Interstitial,
    OfferWall,
    Banner,
    AppOpen,
    MrecBanner
};
enum class GAProgressionStatus { Undefined, Start, Complete, Fail };

const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);
const char* GAProgressionStatusName(GAProgressionStatus status);

/// The GameAnalytics client as the game uses it.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    /// Whether Initialize has been called.
    virtual bool IsInitializeCalled() const = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    /// `placement` may be empty: none.
    virtual void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                            const std::string& placement) = 0;
    virtual void NewProgressionEvent(GAProgressionStatus status,
                                     const std::string& progression) = 0;
};

}  // namespace platform
