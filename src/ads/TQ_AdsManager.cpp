/*
 * Creates the single ad manager, starts the online services and turns static ad calls into
 * requests on the adapter. Awake claims Instance, builds the adapter on a child object and loads
 * the state that depends on the settings; Start then runs the Initialization routine, which waits
 * for internet before it starts analytics and, last, the ad network. Banner and MREC calls leave a
 * trace event and find the adapter through Instance, so callers need no manager of their own.
 * Positions travel by way of the shared Setting object, which the adapter can reach through link_.
 */
#include "ads/TQ_AdsManager.h"

#include <utility>

#include "ads/TQ_ADmob.h"
#include "ads/TQ_AdsSetting.h"
#include "ads/TQ_EventHandler.h"
#include "ads/TQ_Log.h"
#include "ads/TQ_VariableExtension.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/RecordAsset.h"
#include "engine/StaticFields.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/ScreenSettings.h"

engine::Ref<TQ_AdsManager> TQ_AdsManager::Instance;
bool TQ_AdsManager::CanCheckAdButtonAdAvailability = false;
bool TQ_AdsManager::AdsRemoved = false;
OnAdnetworkInit TQ_AdsManager::OnAdmobInitSuccess;
OnAdnetworkInit TQ_AdsManager::OnApplovinInitSuccess;

void TQ_AdsManager::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("Setting", &TQ_AdsManager::Setting);
    d.Field("adGapTimer", &TQ_AdsManager::adGapTimer);
    d.Field("adsGapOver", &TQ_AdsManager::adsGapOver);
    d.Field("idleAdTimerStatus", &TQ_AdsManager::idleAdTimerStatus);
    d.Field("IdleAdTimer", &TQ_AdsManager::IdleAdTimer);
    d.Field("AutoAdtimer", &TQ_AdsManager::AutoAdtimer);
    d.Field("AutoAdStatus", &TQ_AdsManager::AutoAdStatus);
    d.Field("showingAppOpen", &TQ_AdsManager::showingAppOpen);
    d.Field("showAppOpenOnLoad", &TQ_AdsManager::showAppOpenOnLoad);
    d.Field("_mostFrequentRewardWatched", &TQ_AdsManager::_mostFrequentRewardWatched);
    d.Field("_canShowNextAppOpen", &TQ_AdsManager::_canShowNextAppOpen);
    d.Method("InterstitialDismissed", &TQ_AdsManager::InterstitialDismissed);
    d.Method("PauseAdButtonCheck", &TQ_AdsManager::PauseAdButtonCheck);
    d.Method("EnableAdButtonAdAvailabilityCheck",
             &TQ_AdsManager::EnableAdButtonAdAvailabilityCheck);
    d.Method("ResetAdTimer", &TQ_AdsManager::ResetAdTimer);
    d.Method("AutoplayInterstitial", &TQ_AdsManager::AutoplayInterstitial);
    d.Method("ShowIdelAd", &TQ_AdsManager::ShowIdelAd);
    d.Method("HideAllBanners", &TQ_AdsManager::HideAllBanners);
    d.Method("BlockNextAppOpen", &TQ_AdsManager::BlockNextAppOpen);
    d.Method("ShowAppOpen", &TQ_AdsManager::ShowAppOpen);
    d.Method("CheckFirstTimeAppOpen", &TQ_AdsManager::CheckFirstTimeAppOpen);
    d.Method("AppOpenDismissed", &TQ_AdsManager::AppOpenDismissed);
    d.Method("CheckShowBannerOnLoad", &TQ_AdsManager::CheckShowBannerOnLoad);
    d.Method("Initialize_AdNetworks", &TQ_AdsManager::Initialize_AdNetworks);
}

void TQ_AdsManager::RegisterStatics() {
    engine::StaticFields::RegisterVariable("TQ_AdsManager.AdsRemoved", AdsRemoved);
    engine::StaticFields::RegisterVariable("TQ_AdsManager.CanCheckAdButtonAdAvailability",
                                           CanCheckAdButtonAdAvailability);
    engine::StaticFields::RegisterVariable("TQ_EventHandler.GAInitialized",
                                           TQ_EventHandler::GAInitialized);
    engine::StaticFields::Register(
        "TQ_EventHandler.FireBaseInitialized",
        {[] { return nlohmann::json(TQ_EventHandler::FireBaseInitialized.load()); },
         [](const nlohmann::json& j) {
             if (!j.is_boolean()) {
                 throw engine::FieldError("expected true or false");
             }
             TQ_EventHandler::FireBaseInitialized.store(j.get<bool>());
         }});
}

void TQ_AdsManager::Awake() {
    // A second manager removes only itself: it leaves before it touches the shared flags or makes
    // an adapter, so the first manager's state stays whole. Its own admob stays empty, which
    // OnDestroy allows for.
    if (Instance && Instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Only a root object survives a scene load on its own.
    transform().SetParent(nullptr);
    world().DontDestroyOnLoad(gameObject());
    TQ_EventHandler::FireBaseInitialized.store(false);
    // Nothing of an earlier run in this process counts (tests make many worlds).
    TQ_EventHandler::GAInitialized = false;

    // The adapter's object is parented to this one, so it lives through scene loads with the
    // manager and is destroyed with it.
    engine::GameObject& holder =
        world().CreateObject("[AutoInstancing] Admob_Network", &transform());
    admob = &holder.AddComponent<TQ_ADmob>();
    // Set before Initialization can start the adapter, whose reports reach the manager by this
    // link. It is a bare pointer into this manager, which is why OnDestroy takes it back.
    admob->SetPolicyLink(&link_);
    if (!Setting) {
        world().log().Error("Ads Settings Reference not Found");
        // Without its values the manager still answers every call, with every switch off and
        // no ad-unit ids: nothing is ever requested.
        Setting = std::make_shared<TQ_AdsSetting>();
    }
    // Must follow the fallback above, because TimerReset reads Setting without a null check. With
    // an InterAdGap of 30, adGapTimer starts at 30 and interstitials are held back until it has
    // run down.
    TimerReset();
    CanCheckAdButtonAdAvailability = true;
    _canShowNextAppOpen = TQ_VariableExtension::ShowAppOpenAfterwards();
    showingAppOpen = false;
    showAppOpenOnLoad = Setting->ShowAppOpenOnStart;
    AdsRemoved = TQ_VariableExtension::AdsRemoved();
    if (auto* screen = world().Service<platform::ScreenSettings>()) {
        screen->NeverSleep();
    }
}

void TQ_AdsManager::OnDestroy() {
    // The adapter goes with this object; until it has gone it tells no one.
    if (TQ_ADmob* adapter = admob.Get()) {
        adapter->SetPolicyLink(nullptr);
    }
}

void TQ_AdsManager::Start() {
    StartCoroutine(Initialization());
}

void TQ_AdsManager::Initialize_AdNetworks() {
    StartCoroutine(Initialization());
}

// Runs as a coroutine, so the waits hold up this routine and not the frame loop. While offline it
// asks again every 2 seconds, with no limit on tries. Once online, Firebase starts after 0.1 s,
// GameAnalytics 0.5 s later and the ad network 1.0 s after that, so Admob starts no sooner than
// 1.6 s after the connection is seen.
engine::Routine TQ_AdsManager::Initialization() {
    // Every wait is in real time: a game paused at time scale 0 still starts its services.
    while (!TQ_VariableExtension::InternetAvailable()) {
        TQ_Log::DebugLog("No Internet Re-Running Initialization");
        co_await engine::WaitForSecondsRealtime(2.0);
    }
    co_await engine::WaitForSecondsRealtime(0.1);
    TQ_EventHandler::FireBaseInitialize();
    TQ_EventHandler::Event("FireBaseInitialized");
    co_await engine::WaitForSecondsRealtime(0.5);
    TQ_EventHandler::GASdKInitialized();
    TQ_EventHandler::Event("GAInitialized");
    co_await engine::WaitForSecondsRealtime(1.0);
    // Looked up after the waits and not before them, since a pointer taken earlier could outlive
    // the adapter.
    if (TQ_ADmob* adapter = admob.Get()) {
        adapter->Initialize();
    }
    TQ_EventHandler::Event("AdmobInitialized");
    TQ_Log::DebugLog("All SDKs Initialized");
}

void TQ_AdsManager::Record(const char* event) {
    Record(event, nlohmann::json::object());
}

void TQ_AdsManager::Record(const char* event, nlohmann::json data) {
    if (TQ_AdsManager* manager = Instance.Get()) {
        manager->world().trace().Record(event, std::move(data));
    }
}

// Gives null both when there is no manager and when the manager has no adapter, so callers need a
// single check.
TQ_ADmob* TQ_AdsManager::Adapter() {
    TQ_AdsManager* manager = Instance.Get();
    return manager ? manager->admob.Get() : nullptr;
}

void TQ_AdsManager::ShowBanner() {
    if (!Instance) {
        return;
    }
    Record("ads.banner.show");
    TQ_Log::DebugLog("AdsManager: ShowBanner Called");
    // With ads removed a show request becomes a hide, which takes down a banner that was already
    // up. The trace then holds "ads.banner.show" followed by "ads.banner.hide".
    if (AdsRemoved) {
        TQ_Log::DebugLog("AdsManager: Ads Removed, Hiding Banner");
        HideBanner();
        return;
    }
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->ShowBanner();
    }
    TQ_Log::DebugLog("AdsManager: Calling Admob Banner");
}

void TQ_AdsManager::HideBanner() {
    Record("ads.banner.hide");
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->HideBanner();
    }
}

void TQ_AdsManager::DestroyBanner() {
    Record("ads.banner.destroy");
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->DestroyBanner();
    }
}

void TQ_AdsManager::RepositionBanner(AdScreenPosition bannerPosition) {
    Record("ads.banner.position", {{"position", AdScreenPositionName(bannerPosition)}});
    TQ_AdsManager* manager = Instance.Get();
    // Asking for the current position ends here, so Bottom on top of Bottom leaves a trace event
    // but does not disturb the banner.
    if (!manager || manager->Setting->BannerPos == bannerPosition) {
        return;
    }
    // Written before the adapter is told, because ChangeBannerPos takes no argument: the settings
    // are what carries the new position.
    manager->Setting->BannerPos = bannerPosition;
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->ChangeBannerPos();
    }
}

void TQ_AdsManager::ShowMREC() {
    if (!Instance) {
        return;
    }
    Record("ads.mrec.show");
    if (AdsRemoved) {
        HideMREC();
        return;
    }
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->ShowMREC();
    }
}

void TQ_AdsManager::HideMREC() {
    Record("ads.mrec.hide");
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->HideMREC();
    }
}

void TQ_AdsManager::DestroyMREC() {
    Record("ads.mrec.destroy");
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->DestroyMREC();
    }
}

void TQ_AdsManager::RepositionMrecBanner(AdScreenPosition position) {
    Record("ads.mrec.position", {{"position", AdScreenPositionName(position)}});
    TQ_AdsManager* manager = Instance.Get();
    if (!manager) {
        return;
    }
    // Unlike the banner, the same position is not filtered out: each call with a live adapter
    // reaches ChangeMrecBannerPos.
    manager->Setting->MrecPos = position;
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->ChangeMrecBannerPos();
    }
}

bool TQ_AdsManager::RewardedAdAvailable() {
    TQ_ADmob* adapter = Adapter();
    return adapter && adapter->HasRewarded(false);
}

// Calls the adapter directly and not the static hides, so no trace events are recorded for it.
void TQ_AdsManager::HideAllBanners() {
    if (TQ_ADmob* adapter = Adapter()) {
        adapter->HideBanner();
        adapter->HideMREC();
    }
}

void TQ_AdsManager::PauseAdButtonCheck(float pauseTime) {
    // The flag is static, so the pause holds for every rewarded button at once. ShowRewarded asks
    // for 3 seconds.
    CanCheckAdButtonAdAvailability = false;
    // The string has to match the name under which Describe registers the method.
    Invoke("EnableAdButtonAdAvailabilityCheck", pauseTime);
}

void TQ_AdsManager::EnableAdButtonAdAvailabilityCheck() {
    CanCheckAdButtonAdAvailability = true;
}

void TQ_AdsManager::CheckShowBannerOnLoad() {
    ShowBanner();
}
