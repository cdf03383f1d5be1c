/*
 * Checks that the manager's static calls act through the one live manager and that only one
 * manager exists at a time. Calls are observed through the trace, where each leaves an entry
 * naming the request and its argument. The later tests add a second manager, directly or by
 * loading another scene, and expect the first to stay in charge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/TQ_AdsManager.h"
#include "engine/SceneSource.h"
#include "engine/Trace.h"
#include "support/GameWorld.h"

namespace {

class AdsManagerTest : public GameWorldTest {};

/// Two scenes, each with an ad manager of its own, as every screen of the game might hold one.
class ManagerScenes : public engine::SceneSource {
public:
    int SceneCount() const override { return 2; }
    // Names and indexes must agree in both directions, since scenes are loaded by index but built
    // by name. An unknown index gives an empty name and an unknown name gives -1.
    std::string SceneName(int i) const override { return i == 0 ? "Splash" : i == 1 ? "Menu" : ""; }
    int SceneIndex(const std::string& name) const override {
        return name == "Splash" ? 0 : name == "Menu" ? 1 : -1;
    }
    void Build(engine::World& world, const std::string& name) override {
        engine::GameObject& root = world.CreateObject(name);
        // The manager sits below the scene's root, so it outlives the scene only if it detaches
        // itself.
        world.CreateObject("Ads", &root.transform()).AddComponent<TQ_AdsManager>();
    }
};

TEST_F(AdsManagerTest, EachCallSaysWhatWasAskedForThroughTheLiveManager) {
    world.CreateObject("Ads").AddComponent<TQ_AdsManager>();
    bool rewarded = false;

    TQ_AdsManager::ShowBanner();
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Bottom);
    TQ_AdsManager::HideBanner();
    TQ_AdsManager::DestroyBanner();
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::RepositionMrecBanner(AdScreenPosition::TopLeft);
    TQ_AdsManager::HideMREC();
    TQ_AdsManager::DestroyMREC();
    TQ_AdsManager::PlayInterstitialAd("ReloadGun");
    TQ_AdsManager::ShowRewardedAd([&](bool) { rewarded = true; }, "UnlockGun");
    // A second of frames gives a late answer time to arrive; with no ad loaded, the callback must
    // stay uncalled.
    world.Run(1.0, 0.02);

    // Compared as a whole list, so a missing, extra or reordered entry fails. Calls without
    // arguments need an explicit empty object, because a default JSON value is null and not equal
    // to it.
    const std::vector<std::pair<std::string, nlohmann::json>> expected = {
        {"ads.banner.show", nlohmann::json::object()},
        {"ads.banner.position", {{"position", "Bottom"}}},
        {"ads.banner.hide", nlohmann::json::object()},
        {"ads.banner.destroy", nlohmann::json::object()},
        {"ads.mrec.show", nlohmann::json::object()},
        {"ads.mrec.position", {{"position", "TopLeft"}}},
        {"ads.mrec.hide", nlohmann::json::object()},
        {"ads.mrec.destroy", nlohmann::json::object()},
        {"ads.interstitial", {{"placement", "ReloadGun"}}},
        {"ads.rewarded", {{"placement", "UnlockGun"}}},
    };
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    for (const auto& entry : world.trace().Entries()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that leaves out the trace's other entries.
        if (entry.event.rfind("ads.", 0) == 0) {
            seen.emplace_back(entry.event, entry.data);
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(TQ_AdsManager::RewardedAdAvailable());
}

// The static calls return quietly when no manager is live, and not even a trace entry is left.
TEST_F(AdsManagerTest, WithoutAManagerNothingHappens) {
    TQ_AdsManager::ShowMREC();
    TQ_AdsManager::PlayInterstitialAd("ReloadGun");
    EXPECT_EQ(world.trace().Count("ads.mrec.show"), 0u);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
}

TEST_F(AdsManagerTest, TheFirstManagerStaysAndALaterOneRemovesItsObject) {
    engine::GameObject& holder = world.CreateObject("Start");
    engine::GameObject& first = world.CreateObject("Ads", &holder.transform());
    auto& manager = first.AddComponent<TQ_AdsManager>();
    // The object was created under a holder, so a null parent shows that adding the manager moved
    // it to the top level.
    EXPECT_EQ(first.transform().parent(), nullptr) << "a kept object must be a root";
    engine::GameObject& second = world.CreateObject("Ads (copy)");
    second.AddComponent<TQ_AdsManager>();

    // No step has run since the second manager was added, so its object must be marked destroyed
    // during AddComponent itself.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(TQ_AdsManager::Instance.Get(), &manager);
    TQ_AdsManager::HideMREC();
    // One entry rather than two: the rejected manager doesn't answer the call as well.
    EXPECT_EQ(world.trace().Count("ads.mrec.hide"), 1u);
}

TEST_F(AdsManagerTest, TheFirstManagerOutlivesTheSceneThatMadeIt) {
    world.SetSceneSource(std::make_shared<ManagerScenes>());
    world.LoadScene(0);
    world.Step(0.02);
    TQ_AdsManager* first = TQ_AdsManager::Instance.Get();
    ASSERT_NE(first, nullptr);

    world.LoadScene(1);
    world.Step(0.02);
    // The same pointer, and not just some manager, must still be live after the second scene was
    // built with one of its own.
    EXPECT_EQ(TQ_AdsManager::Instance.Get(), first);
    EXPECT_EQ(world.FindObjectsOfType<TQ_AdsManager>().size(), 1u);
    // The first scene's root is gone though its manager lives on, and the second scene has lost
    // its own ad object.
    EXPECT_EQ(world.FindPath("Splash"), nullptr);
    EXPECT_EQ(world.FindPath("Menu/Ads"), nullptr);
}

}  // namespace
