#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "menus/SpriteManager.h"
#include "menus/WeaponTypeSelectionManger.h"
#include "platform/HeadlessReachability.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/SceneLookup.h"

inline void PrintTo(WeaponType kind, std::ostream* out) {
    *out << WeaponTypeName(kind);
}

/// The whole game on its shipped content, headless, from its first frame: the splash over the
/// main menu, the item selection and the gameplay scene as a player goes through them, the
/// finger at screen pixels (origin bottom-left, 1080 x 1920). Time moves only when a test steps
/// it, 1/60 s a frame.
class ShippedMenus {
public:
    static constexpr double kFrame = 1.0 / 60;
    /// The splash covers the main menu this long (its bar is full after 6.65 s).
    static constexpr double kSplash = 6.7;

    /// Stored settings in memory, or in the SQLite file `prefsFile`; another content folder
    /// than the shipped one when `content` is given.
    explicit ShippedMenus(const std::filesystem::path& prefsFile = {},
                          const std::filesystem::path& content = PRANK_CONTENT_DIR)
        : game_(Options(prefsFile, content)) {
        // What a fresh process starts with; a test binary runs many games in one.
        WeaponTypeSelectionManger::IsFirstTime = false;
        MS_GameManger::GunId = 0;
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        game_.world().trace().KeepAll();
        game_.Start();
    }

    engine::World& world() { return game_.world(); }
    double Now() { return world().time().time(); }

    // ---- time ----
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world().Step(kFrame);
        }
    }
    void Seconds(double seconds) { world().Run(seconds, kFrame); }
    /// Runs frames until the game time reaches `time` (the first frame at or after it; game
    /// time adds frame times up, so it is held to half a frame).
    void Until(double time) {
        while (Now() < time - kFrame / 2) {
            world().Step(kFrame);
        }
    }

    // ---- the finger, one frame each ----
    void Tap(engine::Vector2 at) {
        world().input().FeedPointerDown(at);
        world().input().FeedPointerUp(at);
        world().Step(kFrame);
    }
    void Press(engine::Vector2 at) {
        world().input().FeedPointerDown(at);
        world().Step(kFrame);
    }
    void Release() {
        world().input().FeedPointerUp(world().input().mousePosition());
        world().Step(kFrame);
    }
    /// A tap in the middle of an object's rectangle on the screen.
    void TapOn(const std::string& path) { Tap(CentreOf(path)); }

    engine::GameObject& Object(const std::string& path) {
        return scene_lookup::Object(world(), path);
    }
    template <class T>
    T& Part(const std::string& path) {
        return scene_lookup::Part<T>(world(), path);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* found = world().FindPath(path);
        return found && found->activeInHierarchy();
    }
    engine::Vector2 CentreOf(const std::string& path) {
        return engine::RectTransform::ScreenRectOf(Object(path)).center();
    }

    // ---- the way through the menus ----
    static std::string KindCard(WeaponType kind) {
        return std::string("Canvas/Selection/Kinds/") + WeaponTypeName(kind);
    }
    static std::string ItemCard(WeaponType kind, int index) {
        return std::string("Canvas/Panels/") + WeaponTypeName(kind) + "/Items/Item" +
               std::to_string(index);
    }
    /// From the start to the main menu's kind cards, the splash gone.
    void ToMainMenu() { Until(kSplash); }
    /// Taps a kind's card and waits until its item list shows.
    void PickKind(WeaponType kind) {
        TapOn(KindCard(kind));
        Seconds(0.4 + 3.0);
        ASSERT_EQ(world().activeSceneName(), "WeaponsSelection");
    }
    /// Taps an item's card and waits until the gameplay scene has loaded.
    void PickItem(WeaponType kind, int index) {
        TapOn(ItemCard(kind, index));
        Seconds(2.8);
        ASSERT_EQ(world().activeSceneIndex(), 2);
    }

    /// The name of the item the gameplay scene plays now; "" when it plays none.
    static std::string ItemInHand() {
        MS_GameManger* controller = MS_GameManger::Instance.Get();
        engine::Component* item = controller ? controller->currentItem() : nullptr;
        return item ? item->gameObject().name() : "";
    }

    // ---- what happened ----
    std::vector<engine::TraceEntry> Named(const std::string& event) {
        return world().trace().Named(event);
    }
    /// The placements asked for since the trace was last cleared, of "ads.interstitial" or
    /// "ads.rewarded".
    std::vector<std::string> Placements(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : Named(event)) {
            out.push_back(e.data["placement"]);
        }
        return out;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& e : Named("toast")) {
            out.push_back(e.data["text"]);
        }
        return out;
    }
    /// The game times at which a stored setting was written with this key.
    std::vector<double> Writes(const std::string& key) {
        std::vector<double> out;
        for (const auto& e : Named("setting.write")) {
            if (e.data["key"] == key) {
                out.push_back(e.time);
            }
        }
        return out;
    }
    /// The game time of the load of the scene with this name; -1 when none happened.
    double LoadedAt(const std::string& scene) {
        for (const auto& e : Named("scene.load")) {
            if (e.data["name"] == scene) {
                return e.time;
            }
        }
        return -1;
    }

    // ---- rewarded ads ----
    platform::SimulatedAdNetwork& Network() {
        return *world().Service<platform::SimulatedAdNetwork>();
    }
    bool AdOnScreen() { return Network().showing().has_value(); }
    /// Lets the rewarded ad on screen run to its end and closes it, as the player would.
    void WatchAd() {
        ASSERT_TRUE(AdOnScreen()) << "no ad on screen to watch";
        for (int i = 0; i < 60 * 30 && !Network().showing()->rewardEarned; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Network().showing()->rewardEarned);
        Frames(1);
        CloseAd();
    }
    /// Closes the full-screen ad on screen.
    void CloseAd() {
        world().RunBetweenFrames([this] { Network().CloseShown(); });
        Frames(2);
    }
    /// Runs until the ad network has started and its first ads have loaded.
    void UntilAdsReady() { Until(3.0); }
    void SetOnline(bool online) {
        using platform::NetworkReachability;
        world().Service<platform::HeadlessReachability>()->Set(
            online ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable);
    }

    /// The shipped gameplay scene's file.
    static nlohmann::json GameplayScene() {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/scenes/Gameplay.json");
        return nlohmann::json::parse(in);
    }
    /// A prefab file of the shipped content.
    static nlohmann::json ContentFile(const std::string& path) {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/" + path);
        return nlohmann::json::parse(in);
    }

private:
    static app::GameOptions Options(const std::filesystem::path& prefsFile,
                                    const std::filesystem::path& content) {
        app::GameOptions options;
        options.contentDir = content;
        options.prefsFile = prefsFile;
        options.memoryPrefs = prefsFile.empty();
        return options;
    }

    app::Game game_;
};
