#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Analytics.h"
#include "platform/DeliveryThread.h"
#include "platform/ServicePump.h"

namespace engine {
class Clock;
}

namespace platform {

class EventLog;

/// Firebase Analytics kept on this machine: each event logged while collection is enabled goes
/// to the event log as service "firebase". The dependency check answers kCheckSeconds of real
/// time after it was asked for, from a thread of its own (as the real check completes on a
/// worker), with the outcome set for it (available unless told otherwise).
class LocalFirebaseAnalytics : public FirebaseAnalytics, public TimedService {
public:
    static constexpr double kCheckSeconds = 0.3;

    LocalFirebaseAnalytics(const engine::Clock& clock, EventLog& log);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    void Advance(double realNow) override;

    void SetDependencyOutcome(DependencyStatus status) { outcome_ = status; }
    bool collecting() const { return collecting_; }

private:
    struct Check {
        double due;
        std::function<void(DependencyStatus)> done;
    };

    const engine::Clock& clock_;
    EventLog& log_;
    std::atomic<bool> collecting_{false};
    DependencyStatus outcome_ = DependencyStatus::Available;
    std::vector<Check> checks_;
    std::vector<std::function<void()>> batch_;
    DeliveryThread delivery_;
};

/// GameAnalytics kept on this machine: every event after Initialize goes to the event log as
/// service "gameanalytics": a design event under its id with {"type": "design"}, an ad event as
/// "ad" {"type": "ad", "action", "adType", "adSdkName", "placement"?}, a progression event under
/// the progression's name with {"type": "progression", "status"}.
class LocalGameAnalytics : public GameAnalytics {
public:
    explicit LocalGameAnalytics(EventLog& log) : log_(log) {}

    void Initialize() override { initialized_ = true; }
    bool IsInitializeCalled() const override { return initialized_; }
    void NewDesignEvent(const std::string& eventId) override;
    void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                    const std::string& placement) override;
    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression) override;

private:
    EventLog& log_;
    bool initialized_ = false;
};

}  // namespace platform
