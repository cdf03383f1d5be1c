/*
 * Checks under load that a rewarded ad's callback settles at most once, however its reports
 * interleave. A scripted network hands out handles and stores the adapter's handler; the main
 * thread decides what each sequence shows and which reports it gets, and the sender threads push
 * those batches through the handler. A barrier splits each sequence into turns, so the batches
 * pass between threads without a lock. Frames stepped afterwards work off what was posted, and the
 * answers are compared at the end with the handles whose reward or closing was sent.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "ads/AdsRegistry.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "engine/EngineSetup.h"
#include "engine/MemorySettingsStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/AdNetwork.h"
#include "platform/DeviceServices.h"
#include "support/AdsManager.h"

namespace {

using platform::AdHandle;
using platform::AdReport;

/// A network whose ads load at once and whose reports the test sends itself, from its own
/// threads, through the handler the adapter gave it.
class ScriptedNetwork : public platform::AdNetwork {
public:
    void SetReportHandler(platform::AdReportHandler handler) override { handler_ = handler; }
    void SetRequestConfiguration() override {}
    void Initialize() override {}
    platform::AdSize AnchoredAdaptiveBannerSize(int w) const override { return {w, 50}; }
    // The ad counts as loaded before its handle is even returned, and no Loaded report follows
    // from here. The set and the counter have no lock, so loading, showing and destroying must
    // stay on one thread.
    AdHandle Load(platform::AdFormat, const std::string&, platform::AdAnchor,
                  platform::AdSize) override {
        loaded_.insert(next_);
        return next_++;
    }
    bool IsLoaded(AdHandle ad) const override { return loaded_.count(ad) > 0; }
    // Showing uses the ad up: IsLoaded turns false, so the next show needs a new load.
    void Show(AdHandle ad) override { loaded_.erase(ad); }
    void Hide(AdHandle) override {}
    void SetPosition(AdHandle, platform::AdAnchor) override {}
    void Destroy(AdHandle ad) override { loaded_.erase(ad); }
    std::string ResponseInfo(AdHandle) const override { return "{}"; }
    void SubscribeAppState() override {}
    void NotifyAppState(platform::AppState) override {}

    // The senders call this at the same time and without a lock, so the handler must not be
    // replaced while they run.
    const platform::AdReportHandler& handler() const { return handler_; }

private:
    platform::AdReportHandler handler_;
    std::set<AdHandle> loaded_;
    // Starts at 1 because the test uses 0 for "no ad".
    AdHandle next_ = 1;
};

constexpr int kSequences = 100000;
constexpr int kThreads = 4;

// 100,000 random sequences of reports (rewards, closings, payments, loads and load failures of
// the ad on screen, of the next one, of old ones and of none) sent from four threads at once;
// the frame loop then runs past the late-reward wait. Every reward callback is answered at most
// once, only for a rewarded ad that was put on screen, true only when that ad's reward was
// reported and false only when its closing was.
TEST(RewardStress, RandomReportsFromSeveralThreadsAnswerEachShownAdAtMostOnce) {
    engine::World world;
    engine::MemorySettingsStore store;
    engine::ScopedPlayerPrefs prefs(store);
    engine::InstallEngine(world);
    platform::InstallHeadlessDevices(world);
    auto network = std::make_shared<ScriptedNetwork>();
    world.SetService<platform::AdNetwork>(network);
    RegisterAdsComponents(world.registry());
    world.trace().KeepNothing();
    world.log().KeepRecent(64);
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);

    auto setting = std::make_shared<TQ_AdsSetting>();
    setting->rewardedIds = {"ca-app-pub-1111111111111111/3000000000",
                            "ca-app-pub-1111111111111111/3000000001"};
    setting->IdleAdTime = setting->AutoAdTimer = 60;
    AddAdsManager(world, setting);
    TQ_ADmob& admob = *TQ_AdsManager::Instance->admob;
    AdReport started;
    started.kind = AdReport::Kind::Initialized;
    // Initialize() above reports nothing, so the test sends this itself; the rewarded slot must
    // hold a handle right after it, with no frame run in between.
    admob.HandleReport(started);
    ASSERT_NE(admob.slot(AdFormat::Rewarded).handle, 0u);

    struct Answer {
        int calls = 0;
        bool value = false;
        AdHandle ad = 0;
    };
    // Sized once, before any callback exists: each callback writes to the entry of its own press,
    // even if it is answered in a later sequence.
    std::vector<Answer> answers(kSequences);
    std::set<AdHandle> rewardSent;
    std::set<AdHandle> closeSent;
    std::vector<std::vector<AdReport>> work(kThreads);

    // One place for each sender and one for the main thread. All of them must arrive twice in
    // every sequence, or the rest would wait forever.
    std::barrier sync(kThreads + 1);
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kSequences; ++i) {
                sync.arrive_and_wait();
                for (const AdReport& r : work[t]) {
                    network->handler()(r);
                }
                sync.arrive_and_wait();
            }
        });
    }

    std::mt19937_64 random(20240611);
    // Closed and RewardEarned stand here twice, so half of the draws (4 of 8) are of the kinds the
    // final checks look for.
    const AdReport::Kind kinds[] = {AdReport::Kind::Closed, AdReport::Kind::RewardEarned,
                                    AdReport::Kind::Paid,   AdReport::Kind::Opened,
                                    AdReport::Kind::Loaded, AdReport::Kind::FailedToLoad,
                                    AdReport::Kind::Closed, AdReport::Kind::RewardEarned};
    AdHandle stale = 0;
    int shown = 0;
    for (int i = 0; i < kSequences; ++i) {
        AdHandle onScreen = 0;
        if (random() % 5 != 0 && TQ_AdsManager::RewardedAdAvailable()) {
            onScreen = admob.slot(AdFormat::Rewarded).handle;
            answers[i].ad = onScreen;
            TQ_AdsManager::ShowRewardedAd(
                [&answers, i](bool earned) {
                    ++answers[i].calls;
                    answers[i].value = earned;
                },
                "Stress");
            ++shown;
        }
        // In a sequence that shows nothing the first entry is 0 as well, and the third is 0 until
        // an ad has been shown.
        const AdHandle targets[] = {onScreen, admob.slot(AdFormat::Rewarded).handle, stale, 0};
        for (auto& list : work) {
            list.clear();
        }
        const int count = static_cast<int>(random() % 7);
        for (int k = 0; k < count; ++k) {
            AdReport r;
            r.kind = kinds[random() % std::size(kinds)];
            r.ad = targets[random() % std::size(targets)];
            r.format = platform::AdFormat::Rewarded;
            r.valueMicros = 1000;
            if (r.kind == AdReport::Kind::RewardEarned) {
                // Noted before the senders start, so only the main thread touches these sets. They
                // span the whole run: the final check asks whether a report was sent for the
                // handle at all, not in which order.
                rewardSent.insert(r.ad);
            } else if (r.kind == AdReport::Kind::Closed) {
                closeSent.insert(r.ad);
            }
            work[random() % kThreads].push_back(r);
        }
        sync.arrive_and_wait();  // the senders start
        sync.arrive_and_wait();  // and are done
        world.Step(0.01);        // the posted reports are handled
        world.Step(0.6);         // past the wait for a late reward
        if (onScreen) {
            stale = onScreen;
        }
        // A random report can leave the slot empty or its ad used up; asking again gives later
        // sequences something to show.
        if (admob.slot(AdFormat::Rewarded).handle == 0 || !TQ_AdsManager::RewardedAdAvailable()) {
            admob.RequestRewardedAd();
        }
    }
    for (auto& sender : senders) {
        sender.join();
    }

    int settled = 0;
    for (int i = 0; i < kSequences; ++i) {
        const Answer& a = answers[i];
        ASSERT_LE(a.calls, 1) << "sequence " << i;
        if (a.calls == 0) {
            continue;
        }
        ++settled;
        ASSERT_NE(a.ad, 0u) << "a callback of a sequence that showed no ad, " << i;
        if (a.value) {
            EXPECT_TRUE(rewardSent.count(a.ad)) << "rewarded without a reward report, " << i;
        } else {
            EXPECT_TRUE(closeSent.count(a.ad)) << "refused without a closing, " << i;
        }
    }
    // Guards against a run that proves little: over 50,000 shows and over 25,000 answers are
    // required.
    EXPECT_GT(shown, kSequences / 2);
    EXPECT_GT(settled, kSequences / 4) << "the sequences settle a good share of the ads";
}

}  // namespace
