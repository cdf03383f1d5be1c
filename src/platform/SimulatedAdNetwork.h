#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Random.h"
#include "platform/AdNetwork.h"
#include "platform/DeliveryThread.h"
#include "platform/ServicePump.h"

namespace engine {
class Clock;
class Trace;
}  // namespace engine

namespace platform {

/// How an ad unit answers requests: the share of requests it fills (1 always, 0 never) and how
/// long, in real seconds, a request takes to be answered.
struct FillRule {
    double fillRate = 1.0;
    double latency = 0.5;
};

/// An ad network that lives on this machine: no network, no SDK. Each ad unit fills or fails
/// by its rule (an ad unit's own, else its format's, else the default), decided with the
/// network's own seeded generator in the order requests are made; each answer is due a latency
/// later on the world's real-time clock. When the frame reaches a report's time, the network
/// hands it to its own delivery thread, which calls the report handler there, as a phone's SDK
/// calls back from its threads; the frame waits for it, so the same seed gives the same run.
///
/// What a player does with an ad on screen comes in through CloseShown and the clock: a
/// rewarded ad runs kRewardedSeconds and reports its reward when it has run to the end.
/// Every request and every report is recorded on the trace as "adnet" {"what", ...}.
class SimulatedAdNetwork : public AdNetwork, public TimedService {
public:
    static constexpr double kInitializeSeconds = 0.25;
    /// How long a rewarded ad runs unless told otherwise.
    static constexpr double kRewardedSeconds = 15.0;
    /// A full-screen ad is on screen this long after Show before it says it opened.
    static constexpr double kPresentSeconds = 0.05;
    static constexpr const char* kCurrency = "USD";

    /// One ad the network knows.
    struct Ad {
        AdHandle handle = 0;
        AdFormat format = AdFormat::Banner;
        std::string adUnit;
        AdAnchor anchor = 1;
        AdSize size;
        bool fills = false;
        bool answered = false;  // Loaded or FailedToLoad has been reported
        bool loaded = false;
        bool hidden = false;
        bool impressed = false;  // a view's impression of this load has been paid
        bool used = false;       // a full-screen ad that has been shown
    };
    /// The full-screen ad on screen.
    struct Showing {
        AdHandle handle = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        double openedAt = 0;
        bool rewardEarned = false;
        double length = kRewardedSeconds;
    };

    SimulatedAdNetwork(const engine::Clock& clock, engine::Trace& trace, std::uint64_t seed);
    ~SimulatedAdNetwork() override;

    // ---- AdNetwork ----
    void SetReportHandler(AdReportHandler handler) override;
    void SetRequestConfiguration() override;
    void Initialize() override;
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    AdHandle Load(AdFormat format, const std::string& adUnit, AdAnchor anchor,
                  AdSize size) override;
    bool IsLoaded(AdHandle ad) const override;
    void Show(AdHandle ad) override;
    void Hide(AdHandle ad) override;
    void SetPosition(AdHandle ad, AdAnchor anchor) override;
    void Destroy(AdHandle ad) override;
    std::string ResponseInfo(AdHandle ad) const override;
    void SubscribeAppState() override;
    void NotifyAppState(AppState state) override;

    // ---- TimedService ----
    void Advance(double realNow) override;

    // ---- how the network answers ----
    /// The rule of one ad unit, or of a format when `key` is a format's name ("banner",
    /// "mrec", "interstitial", "rewarded", "appopen"). Requests already made keep their answer.
    void SetRule(const std::string& key, FillRule rule);
    void SetDefaultRule(FillRule rule) { defaultRule_ = rule; }
    /// How long rewarded ads shown from now on run before they report their reward.
    void SetRewardedSeconds(double seconds) { rewardedSeconds_ = seconds; }
    double rewardedSeconds() const { return rewardedSeconds_; }
    /// The next Show of a full-screen ad of `format` fails to present.
    void FailNextPresent(AdFormat format);
    /// The served format `key` names by its short name, if it names one.
    static std::optional<AdFormat> KindFromName(const std::string& key);

    // ---- what the player does ----
    /// Closes the full-screen ad on screen (a rewarded one before its end earns nothing).
    /// False when none is on screen.
    bool CloseShown();

    // ---- what is on screen ----
    /// Each banner view and medium rectangle that is loaded and not hidden.
    void ForEachVisibleView(const std::function<void(const Ad&)>& visit) const;
    const std::optional<Showing>& showing() const { return showing_; }
    /// Seconds left of the rewarded ad on screen (0 when it has run to its end or none is).
    double RewardedSecondsLeft() const;
    bool initialized() const { return initialized_; }
    std::size_t AdCount() const { return ads_.size(); }

private:
    struct Pending {
        double due;
        std::uint64_t order;
        AdReport report;
    };

    Ad* Find(AdHandle ad);
    const Ad* Find(AdHandle ad) const;
    const FillRule& RuleFor(const Ad& ad) const;
    void Schedule(double due, AdReport report);
    void Answer(const AdReport& report);
    void Impress(Ad& ad);
    std::int64_t PaidMicros(AdFormat format);
    void Record(const char* what, const Ad& ad);
    double Now() const;

    const engine::Clock& clock_;
    engine::Trace& trace_;
    engine::Random random_;
    AdReportHandler handler_;
    DeliveryThread delivery_;
    std::vector<std::function<void()>> batch_;
    std::vector<Pending> pending_;  // sorted by due time, then order
    std::vector<Ad> ads_;
    std::map<std::string, FillRule> rules_;
    FillRule defaultRule_;
    std::vector<AdFormat> failPresent_;
    std::optional<Showing> showing_;
    AdHandle nextHandle_ = 1;
    std::uint64_t nextOrder_ = 1;
    double rewardedSeconds_ = kRewardedSeconds;
    bool initialized_ = false;
    bool initializing_ = false;
    bool appStateSubscribed_ = false;
};

}  // namespace platform
