/*
 * Plays an ad network against the world's clock: calls queue reports with a due time in pending_,
 * and Advance delivers those whose time has come. For each one Answer first updates the ad
 * concerned, then the handler call joins batch_, which delivery_ runs while the frame waits.
 * showing_ holds the one full-screen ad that may be up, from Show until CloseShown or Destroy.
 * Fills and payments draw from the same seeded random_, so a run repeats only if the calls that
 * draw come in the same order.
 */
#include "platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Trace.h"

namespace platform {

namespace {

constexpr const char* kNoFill = "No fill.";
constexpr const char* kNotReady = "The ad is not ready to be shown.";
constexpr const char* kAlreadyShowing = "Another full-screen ad is on screen.";
constexpr const char* kPresentFailed = "The ad failed to present.";

// What one impression of each format earns, in micros: plausible eCPMs divided by a thousand.
struct PaidRange {
    std::int64_t low;
    std::int64_t high;
};

PaidRange RangeOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return {200, 1500};
        case AdFormat::MREC:
            return {500, 3000};
        case AdFormat::Interstitial:
            // That is 0.003 to 0.012 of the currency for one impression, or 3 to 12 for a
            // thousand.
            return {3000, 12000};
        case AdFormat::Rewarded:
            return {8000, 25000};
        case AdFormat::AppOpen:
            return {2000, 9000};
        case AdFormat::NativeAd:
            // A native ad gets the range 0 to 0, so it earns nothing.
            break;
    }
    return {0, 0};
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const engine::Clock& clock, engine::Trace& trace,
                                       std::uint64_t seed)
    : clock_(clock), trace_(trace), random_(seed ^ 0xad5eedULL) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

double SimulatedAdNetwork::Now() const {
    return clock_.realtimeSinceStartup();
}

void SimulatedAdNetwork::SetReportHandler(AdReportHandler handler) {
    handler_ = std::move(handler);
}

void SimulatedAdNetwork::SetRequestConfiguration() {}

void SimulatedAdNetwork::Initialize() {
    // A repeated call, before or after the answer, queues no second report. initialized_ turns
    // true only when Answer handles the report.
    if (initialized_ || initializing_) {
        return;
    }
    initializing_ = true;
    trace_.Record("adnet", {{"what", "initialize"}});
    AdReport report;
    report.kind = AdReport::Kind::Initialized;
    Schedule(Now() + kInitializeSeconds, report);
}

AdSize SimulatedAdNetwork::AnchoredAdaptiveBannerSize(int width) const {
    // A 1080-pixel-wide phone is 360 points wide; adaptive banners are a little taller on wider
    // screens, never lower than the classic 50 points.
    const int w = width == kFullWidth ? 360 : width;
    // 360 points give 54; 320 would give 48 and is raised to 50; 800 would give 120 and is cut to
    // 90.
    const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return {w, h};
}

// Returns the handle at once. Whether the ad fills is settled here, but the ad counts as loaded
// only when Advance reaches the report.
AdHandle SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnit, AdAnchor anchor,
                                  AdSize size) {
    Ad ad;
    ad.handle = nextHandle_++;
    ad.format = format;
    ad.adUnit = adUnit;
    ad.anchor = anchor;
    ad.size = size;
    const FillRule& rule = RuleFor(ad);
    // One draw a request, whatever the rule, so changing one unit's rule leaves the answers of
    // the others as they were.
    const double draw = random_.Unit();
    ad.fills = draw < rule.fillRate;
    // A negative latency counts as none: the report is due now and goes out with the next Advance.
    const double due = Now() + std::max(0.0, rule.latency);
    ads_.push_back(ad);

    AdReport report;
    report.kind = ad.fills ? AdReport::Kind::Loaded : AdReport::Kind::FailedToLoad;
    report.ad = ad.handle;
    report.format = format;
    if (!ad.fills) {
        report.error = kNoFill;
    }
    Schedule(due, report);
    trace_.Record("adnet", {{"what", "load"},
                            {"format", AdFormatKey(format)},
                            {"unit", adUnit},
                            {"fills", ad.fills},
                            {"due", due}});
    return ad.handle;
}

bool SimulatedAdNetwork::IsLoaded(AdHandle handle) const {
    const Ad* ad = Find(handle);
    // Only full-screen ads are ever marked used, so a view stays loaded however often it is shown,
    // while a full-screen ad serves one Show.
    return ad && ad->loaded && !ad->used;
}

void SimulatedAdNetwork::Show(AdHandle handle) {
    Ad* ad = Find(handle);
    if (!ad) {
        return;
    }
    // A view just becomes visible. If its load has not come in yet, Answer queues the payment when
    // it does.
    if (IsViewFormat(ad->format)) {
        ad->hidden = false;
        if (ad->loaded) {
            Impress(*ad);
        }
        return;
    }
    AdReport report;
    report.ad = handle;
    report.format = ad->format;
    const double due = Now() + kPresentSeconds;
    auto failing = std::find(failPresent_.begin(), failPresent_.end(), ad->format);
    // The first reason that holds is the one reported: not ready, then another ad on screen, then
    // a failure asked for by FailNextPresent.
    const char* failure = !IsLoaded(handle)               ? kNotReady
                          : showing_                      ? kAlreadyShowing
                          : failing != failPresent_.end() ? kPresentFailed
                                                          : nullptr;
    if (failure) {
        if (failing != failPresent_.end()) {
            // One entry is spent for each failed show, so two requested failures last for two
            // shows.
            failPresent_.erase(failing);
        }
        // A loaded ad is used up by the failure and must be loaded anew; one still loading stays
        // unused and can be shown once its load arrives.
        ad->used = ad->loaded;
        report.kind = AdReport::Kind::FailedToPresent;
        report.error = failure;
        Schedule(due, report);
        Record("presentFailed", *ad);
        return;
    }
    ad->used = true;
    // The ad counts as opened at `due`, when Opened is reported, so the time towards the reward
    // starts there and not at this call.
    showing_ = Showing{handle, ad->format, ad->adUnit, due, false, rewardedSeconds_};
    report.kind = AdReport::Kind::Opened;
    Schedule(due, report);
    // Schedule took its own copy, so the same report can be refilled. Both are due together, and
    // the order of queuing keeps Opened ahead of Paid.
    report.kind = AdReport::Kind::Paid;
    report.valueMicros = PaidMicros(ad->format);
    report.currency = kCurrency;
    Schedule(due, report);
    Record("show", *ad);
}

void SimulatedAdNetwork::Hide(AdHandle handle) {
    if (Ad* ad = Find(handle)) {
        // A view hidden before its load arrives is not paid for until Show makes it visible.
        ad->hidden = true;
    }
}

void SimulatedAdNetwork::SetPosition(AdHandle handle, AdAnchor anchor) {
    if (Ad* ad = Find(handle)) {
        ad->anchor = anchor;
    }
}

void SimulatedAdNetwork::Destroy(AdHandle handle) {
    auto it =
        std::find_if(ads_.begin(), ads_.end(), [&](const Ad& a) { return a.handle == handle; });
    if (it == ads_.end()) {
        return;
    }
    // Recorded before the erase, which ends the life of the ad `it` points to.
    Record("destroy", *it);
    ads_.erase(it);
    // Reports still queued for the ad go with it, so a load under way gets no answer.
    std::erase_if(pending_, [&](const Pending& p) { return p.report.ad == handle; });
    if (showing_ && showing_->handle == handle) {
        showing_.reset();
    }
}

std::string SimulatedAdNetwork::ResponseInfo(AdHandle handle) const {
    const Ad* ad = Find(handle);
    if (!ad) {
        return "{}";
    }
    return nlohmann::json{{"responseId", "local-" + std::to_string(ad->handle)},
                          {"adUnit", ad->adUnit},
                          {"adapter", "local"}}
        .dump();
}

void SimulatedAdNetwork::SubscribeAppState() {
    appStateSubscribed_ = true;
}

void SimulatedAdNetwork::NotifyAppState(AppState state) {
    // A change before the subscription is dropped, not kept for later.
    if (!appStateSubscribed_) {
        return;
    }
    AdReport report;
    report.kind = AdReport::Kind::AppStateChanged;
    report.state = state;
    Schedule(Now(), report);
}

bool SimulatedAdNetwork::CloseShown() {
    if (!showing_) {
        return false;
    }
    AdReport report;
    report.kind = AdReport::Kind::Closed;
    report.ad = showing_->handle;
    report.format = showing_->format;
    Schedule(Now(), report);
    trace_.Record("adnet", {{"what", "close"},
                            {"format", AdFormatKey(showing_->format)},
                            {"unit", showing_->adUnit},
                            {"rewardEarned", showing_->rewardEarned}});
    // Advance grants a reward only while showing_ is set, so closing a rewarded ad before its time
    // is up forfeits the reward. Clearing it also lets the next full-screen ad be shown.
    showing_.reset();
    return true;
}

double SimulatedAdNetwork::RewardedSecondsLeft() const {
    if (!showing_ || showing_->format != AdFormat::Rewarded) {
        return 0;
    }
    // Opened at 10 with a length of 5, the ad has 3 seconds left at 12 and 0 from 15 on.
    return std::max(0.0, showing_->openedAt + showing_->length - Now());
}

void SimulatedAdNetwork::ForEachVisibleView(const std::function<void(const Ad&)>& visit) const {
    for (const Ad& ad : ads_) {
        if (IsViewFormat(ad.format) && ad.loaded && !ad.hidden) {
            visit(ad);
        }
    }
}

void SimulatedAdNetwork::SetRule(const std::string& key, FillRule rule) {
    // The key is an ad unit or a format key, as RuleFor looks it up. A new rule affects later
    // loads only, since Load has already drawn the answer for earlier ones.
    rules_[key] = rule;
}

void SimulatedAdNetwork::FailNextPresent(AdFormat format) {
    failPresent_.push_back(format);
}

std::optional<AdFormat> SimulatedAdNetwork::KindFromName(const std::string& key) {
    return AdFormatFromKey(key);
}

void SimulatedAdNetwork::Advance(double realNow) {
    // The small tolerance keeps a report due at this very moment from slipping to the next frame
    // through rounding.
    const double reached = realNow + engine::Clock::kTimeEpsilon;
    if (showing_ && showing_->format == AdFormat::Rewarded && !showing_->rewardEarned &&
        showing_->openedAt + showing_->length <= reached) {
        // Set at once so the reward is queued a single time for each showing. Being due now, it
        // goes out in the loop below.
        showing_->rewardEarned = true;
        AdReport report;
        report.kind = AdReport::Kind::RewardEarned;
        report.ad = showing_->handle;
        report.format = AdFormat::Rewarded;
        Schedule(realNow, report);
    }
    if (pending_.empty() || pending_.front().due > reached) {
        return;
    }
    // A report that is answered may bring another that is due at once (a view's impression).
    while (!pending_.empty() && pending_.front().due <= reached) {
        // Taken out of the queue before Answer runs, because Answer may insert a payment and shift
        // the entries.
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Answer(next.report);
        if (trace_.Wanted()) {
            nlohmann::json line = {{"what", AdReportKindName(next.report.kind)},
                                   {"format", AdFormatKey(next.report.format)},
                                   {"ad", next.report.ad}};
            if (next.report.kind == AdReport::Kind::Paid) {
                line["micros"] = next.report.valueMicros;
            }
            trace_.Record("adnet", std::move(line));
        }
        if (handler_) {
            // The report is moved here because the trace line above was the last to read it.
            batch_.push_back([this, report = std::move(next.report)] { handler_(report); });
        }
    }
    // The handler runs after the loop, so it sees the ads as the whole batch left them. Reports
    // queued by its calls back into the network wait for a later Advance.
    delivery_.RunAndWait(batch_);
}

SimulatedAdNetwork::Ad* SimulatedAdNetwork::Find(AdHandle handle) {
    auto it =
        std::find_if(ads_.begin(), ads_.end(), [&](const Ad& a) { return a.handle == handle; });
    return it == ads_.end() ? nullptr : &*it;
}

const SimulatedAdNetwork::Ad* SimulatedAdNetwork::Find(AdHandle handle) const {
    auto it =
        std::find_if(ads_.begin(), ads_.end(), [&](const Ad& a) { return a.handle == handle; });
    return it == ads_.end() ? nullptr : &*it;
}

// The most specific rule wins: the ad unit's own, then the format's, then the default.
const FillRule& SimulatedAdNetwork::RuleFor(const Ad& ad) const {
    if (auto it = rules_.find(ad.adUnit); it != rules_.end()) {
        return it->second;
    }
    if (auto it = rules_.find(AdFormatKey(ad.format)); it != rules_.end()) {
        return it->second;
    }
    return defaultRule_;
}

void SimulatedAdNetwork::Schedule(double due, AdReport report) {
    Pending entry{due, nextOrder_++, std::move(report)};
    // Advance looks only at the front, so the queue must stay sorted. A new entry has the highest
    // order and lands after those due at the same time: added to 5, 5, 7, another 5 becomes the
    // third.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry,
                               [](const Pending& a, const Pending& b) {
                                   return a.due < b.due || (a.due == b.due && a.order < b.order);
                               });
    pending_.insert(at, std::move(entry));
}

// Only the start-up and load reports change state here; the other kinds were applied when they
// were queued and pass on to the handler as they are.
void SimulatedAdNetwork::Answer(const AdReport& report) {
    using K = AdReport::Kind;
    if (report.kind == K::Initialized) {
        initialized_ = true;
        initializing_ = false;
        return;
    }
    Ad* ad = Find(report.ad);
    if (!ad) {
        return;
    }
    if (report.kind == K::Loaded) {
        ad->answered = true;
        ad->loaded = true;
        ad->impressed = false;
        if (IsViewFormat(ad->format) && !ad->hidden) {
            Impress(*ad);
        }
    } else if (report.kind == K::FailedToLoad) {
        ad->answered = true;
    }
}

void SimulatedAdNetwork::Impress(Ad& ad) {
    // A view pays once for its load, however often it is hidden and shown again.
    if (ad.impressed) {
        return;
    }
    ad.impressed = true;
    AdReport report;
    report.kind = AdReport::Kind::Paid;
    report.ad = ad.handle;
    report.format = ad.format;
    report.valueMicros = PaidMicros(ad.format);
    report.currency = kCurrency;
    Schedule(Now(), report);
}

std::int64_t SimulatedAdNetwork::PaidMicros(AdFormat format) {
    const PaidRange range = RangeOf(format);
    return random_.Between(range.low, range.high);
}

void SimulatedAdNetwork::Record(const char* what, const Ad& ad) {
    trace_.Record("adnet",
                  {{"what", what}, {"format", AdFormatKey(ad.format)}, {"unit", ad.adUnit}});
}

}  // namespace platform
