/*
 * Turns Firebase and GameAnalytics calls into entries of an event log, dropping them until
 * collection is enabled or Initialize has been called. Dependency checks take another path: each
 * request is queued with a due time, and Advance hands the due callbacks to the delivery thread
 * and waits for them.
 */
#include "platform/LocalFirebaseAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "platform/EventLog.h"

namespace platform {

LocalFirebaseAnalytics::LocalFirebaseAnalytics(const engine::Clock& clock, EventLog& log)
    : clock_(clock), log_(log) {}

void LocalFirebaseAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    checks_.push_back({clock_.realtimeSinceStartup() + kCheckSeconds, std::move(done)});
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name,
                                      const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) {
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    for (const AnalyticsParameter& p : parameters) {
        // The value is stored as the JSON type that matches the alternative it holds. A name given
        // twice keeps the last value.
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    }
    log_.Append("firebase", name, std::move(params));
}

void LocalFirebaseAnalytics::Advance(double realNow) {
    if (checks_.empty()) {
        return;
    }
    // The outcome is read when a check falls due, not when it was asked for, and copied so that
    // the delivery thread does not touch the member.
    const DependencyStatus outcome = outcome_;
    for (auto it = checks_.begin(); it != checks_.end();) {
        // A check asked for at 2.0 s is due at 2.3 s and runs in the first frame to reach that.
        // Callbacks run only after the loop, so one that asks for another check cannot disturb the
        // iteration.
        if (it->due <= realNow + engine::Clock::kTimeEpsilon) {
            batch_.push_back([done = std::move(it->done), outcome] { done(outcome); });
            it = checks_.erase(it);
        } else {
            ++it;
        }
    }
    delivery_.RunAndWait(batch_);
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId) {
    if (initialized_) {
        log_.Append("gameanalytics", eventId, {{"type", "design"}});
    }
}

void LocalGameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                                    const std::string& placement) {
    if (!initialized_) {
        return;
    }
    nlohmann::json params = {{"type", "ad"},
                             {"action", GAAdActionName(action)},
                             {"adType", GAAdTypeName(type)},
                             {"adSdkName", sdkName}};
    if (!placement.empty()) {
        params["placement"] = placement;
    }
    log_.Append("gameanalytics", "ad", std::move(params));
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                             const std::string& progression) {
    if (initialized_) {
        log_.Append("gameanalytics", progression,
                    {{"type", "progression"}, {"status", GAProgressionStatusName(status)}});
    }
}

}  // namespace platform
