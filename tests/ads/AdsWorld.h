#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsRegistry.h"
#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsManager.h"
#include "ads/TQ_AdsSetting.h"
#include "engine/PlayerPrefs.h"
#include "platform/AdServices.h"
#include "platform/EventLog.h"
#include "platform/HeadlessReachability.h"
#include "platform/LocalFirebaseAnalytics.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/AdsManager.h"
#include "support/GameWorld.h"

/// A headless game world with the local ad network and analytics (event log in memory) and the
/// ad components, and a way to start the ad manager with settings made for each test.
class AdsWorldTest : public GameWorldTest {
protected:
    // The times the start-up routine and the local services take, as the code sets them.
    static constexpr double kNetworkStarts = 0.1 + 0.5 + 1.0;
    static constexpr double kAdsRequested =
        kNetworkStarts + platform::SimulatedAdNetwork::kInitializeSeconds;

    AdsWorldTest() {
        platform::InstallAdServices(world, {});
        RegisterAdsComponents(world.registry());
        TQ_AdsManager::OnAdmobInitSuccess.clear();
    }

    /// Settings with three banner ids and two of every other format, logs and toasts on, every
    /// analytics switch on, the automatic interstitials off, a gap of 30 s.
    static std::shared_ptr<TQ_AdsSetting> Settings() {
        auto s = std::make_shared<TQ_AdsSetting>();
        s->appID = "ca-app-pub-1111111111111111~2222222222";
        auto ids = [](char format, int count) {
            std::vector<std::string> out;
            for (int i = 0; i < count; ++i) {
                out.push_back("ca-app-pub-1111111111111111/" + std::string(1, format) +
                              std::string(8, '0') + std::to_string(i));
            }
            return out;
        };
        s->bannerIds = ids('1', 3);
        s->interstitialIds = ids('2', 2);
        s->rewardedIds = ids('3', 2);
        s->appOpenIds = ids('4', 2);
        s->mrecIds = ids('5', 2);
        s->Logs = true;
        s->showDebugOnToast = true;
        s->SendFireBasePaidEvent = s->SendFireBaseEvent = s->SendGAAdsEvent = s->SendGAEvent = true;
        s->IdleAdTime = 45;
        s->InterAdGap = 30;
        s->AutoAdTimer = 90;
        return s;
    }

    /// Starts the manager; unless `firstLaunch`, the app has been launched before.
    TQ_AdsManager& Start(std::shared_ptr<TQ_AdsSetting> setting = Settings(),
                         bool firstLaunch = false) {
        if (!firstLaunch) {
            engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
        }
        return AddAdsManager(world, std::move(setting));
    }

    /// Runs until the network has started and its first ads have answered.
    void UntilAdsLoaded() { Seconds(kAdsRequested + 0.6); }

    TQ_AdsManager& manager() { return *TQ_AdsManager::Instance; }
    TQ_ADmob& admob() { return *manager().admob; }
    platform::SimulatedAdNetwork& network() {
        return *world.Service<platform::SimulatedAdNetwork>();
    }
    platform::HeadlessReachability& reachability() {
        return *world.Service<platform::HeadlessReachability>();
    }
    platform::EventLog& eventLog() { return *world.Service<platform::EventLog>(); }

    /// Every event the analytics services were sent, as written to the log.
    std::vector<platform::EventLog::Event> LoggedEvents() {
        eventLog().Flush();
        return eventLog().ReadAll();
    }
    /// The names of the events one service was sent, in order.
    std::vector<std::string> Sent(const std::string& service) {
        std::vector<std::string> names;
        for (const auto& e : LoggedEvents()) {
            if (e.service == service) {
                names.push_back(e.name);
            }
        }
        return names;
    }
    bool WasSent(const std::string& service, const std::string& name) {
        for (const auto& n : Sent(service)) {
            if (n == name) {
                return true;
            }
        }
        return false;
    }
    /// The ad units of the network's load requests of one format, in order.
    std::vector<std::string> Loads(const std::string& format) const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("adnet")) {
            if (e.data["what"] == "load" && e.data["format"] == format) {
                out.push_back(e.data["unit"]);
            }
        }
        return out;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& e : world.trace().Named("toast")) {
            out.push_back(e.data["text"]);
        }
        return out;
    }
};
