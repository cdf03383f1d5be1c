/*
 * Checks the gameplay screen's buttons for the time bomb and the grenade with one set of test
 * bodies, each run once per kind. A case holds pointers to the manager's methods and to its button
 * field, so a body calls whichever the case names. Most bodies put a bomb in the world and set it
 * up through _reloadBomb, then build a manager whose button field points at a fresh button. After
 * the call they read the objects, the handler's static Inst and the ad events in the trace. The
 * set-up has to come first, because the manager finds its bomb through that published instance and
 * is never handed one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bombs/BS_BombHandler.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "gameplay/GameplayFixture.h"

namespace {

using engine::GameObject;

/// The gameplay screen's bomb buttons: leaving a bomb, reloading it, and the reload button
/// that becomes pressable two seconds after a blast.
class MS_UIManagerBombsTest : public GameplayFixture {
protected:
    MS_UIManager& Ui(std::function<void(MS_UIManager&, GameObject&)> configure) {
        return Build<MS_UIManager>("UI", configure);
    }
};

// One kind of bomb, given as member pointers so that a test body needs no branch of its own:
// (ui.*c.reload)() runs ReloadTimeBomb for the first case and ReloadBomb for the second.
struct BombCase {
    const char* name;
    void (MS_UIManager::*reload)();
    void (MS_UIManager::*later)();
    void (MS_UIManager::*leave)();
    // A pointer to a data member: ui.*c.button is the manager's own Ref, so it can be assigned
    // while the manager is configured and followed to the button later.
    engine::Ref<GameObject> MS_UIManager::*button;
    const char* item;
    const char* placement;
};

class BombButtons : public MS_UIManagerBombsTest, public ::testing::WithParamInterface<BombCase> {
protected:
    MS_UIManager& UiWithBombButton(const BombCase& c) {
        return Ui([&](MS_UIManager& u, GameObject&) {
            GameObject& reload = world.CreateObject("Reload");
            reload.AddComponent<engine::Button>();
            u.*c.button = &reload;
        });
    }
    engine::Button& Button(MS_UIManager& ui, const BombCase& c) {
        return *(ui.*c.button)->GetComponent<engine::Button>();
    }
    // Compares the text of the item, so any other string than this one is treated as the grenade.
    bool IsTimeBomb(const BombCase& c) const { return std::string(c.item) == "BS_TimeBombHandler"; }
    /// A bomb of the case's kind, on an object of its own, not set up yet.
    engine::Component& Bomb(const BombCase& c) {
        GameObject& bomb = world.CreateObject("Bomb");
        if (IsTimeBomb(c)) {
            return bomb.AddComponent<BS_TimeBombHandler>();
        }
        return bomb.AddComponent<BS_BombHandler>();
    }
    /// The bomb the screen's buttons act on: the one set up last.
    engine::Component* Published(const BombCase& c) const {
        if (IsTimeBomb(c)) {
            return BS_TimeBombHandler::Inst.Get();
        }
        return BS_BombHandler::Inst.Get();
    }
};

TEST_P(BombButtons, ReloadHidesAndLocksTheButtonReloadsTheBombAndAsksForAnAd) {
    const BombCase& c = GetParam();
    engine::Component& bomb = Bomb(c);
    // Must succeed before the button is used, as Published reads the instance that the set-up
    // leaves behind.
    ASSERT_TRUE(bomb.CallOperation("_reloadBomb"));
    bomb.gameObject().SetActive(false);  // blasted
    MS_UIManager& ui = UiWithBombButton(c);
    // Drops what the set-up traced, so that the single ad counted below can only come from the
    // reload call.
    world.trace().Clear();

    (ui.*c.reload)();
    EXPECT_FALSE((ui.*c.button)->activeSelf());
    EXPECT_FALSE(Button(ui, c).interactable);
    EXPECT_TRUE(bomb.gameObject().activeSelf()) << "the bomb is back";
    EXPECT_EQ(Published(c), &bomb);
    const auto ads = Events("ads.interstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].at("placement"), c.placement);
}

TEST_P(BombButtons, TheButtonBecomesPressableTwoSecondsAfterTheBlast) {
    const BombCase& c = GetParam();
    MS_UIManager& ui = UiWithBombButton(c);
    // Starts locked, so that being pressable at the end proves the delayed call did it.
    Button(ui, c).interactable = false;
    (ui.*c.later)();
    world.Run(1.9, kFrame);
    EXPECT_FALSE(Button(ui, c).interactable);
    // The two runs add up to 2 seconds and a billionth; the tiny surplus keeps rounding in 1.9 +
    // 0.1 from stopping just short of the moment the button unlocks.
    world.Run(0.1 + 1e-9, kFrame);
    EXPECT_TRUE(Button(ui, c).interactable);
}

TEST_P(BombButtons, LeavingDestroysTheBombOnlyIfItIsStillThereAndAlwaysStopsItsSounds) {
    const BombCase& c = GetParam();
    GameObject& bank = world.CreateTemplate("BombSounds");
    auto& sounds = bank.AddComponent<BS_SoundManager>();
    auto& tick =
        world.CreateTemplate("Tick", &bank.transform()).AddComponent<engine::AudioSource>();
    tick.clip = std::make_shared<engine::AudioClip>("sounds/tick.json", 5.0f);
    // The list is filled while the bank is still a template, before Adopt brings it into the
    // world.
    sounds.sounds = {&tick};
    world.Adopt(bank);
    engine::Component& bomb = Bomb(c);
    ASSERT_TRUE(bomb.CallOperation("_reloadBomb"));
    MS_UIManager& ui = UiWithBombButton(c);
    tick.Play();

    (ui.*c.leave)();
    EXPECT_TRUE(bomb.gameObject().IsDestroyed());
    EXPECT_FALSE(tick.isPlaying());
    Frames(1);
    // Played again because the first leave stopped it; this time the bomb is already destroyed, so
    // only the sound part of leaving is left to do.
    tick.Play();
    (ui.*c.leave)();
    EXPECT_FALSE(tick.isPlaying()) << "with the bomb gone its sounds still stop";
}

// The last argument names each run after its case, so a failure shows up under a name ending in
// /TimeBomb or /Grenade.
INSTANTIATE_TEST_SUITE_P(
    Bombs, BombButtons,
    ::testing::Values(BombCase{"TimeBomb", &MS_UIManager::ReloadTimeBomb,
                               &MS_UIManager::InvokeReloadTimeBombEnable,
                               &MS_UIManager::IfExistingTimeBomb, &MS_UIManager::reloadTimeBomb,
                               "BS_TimeBombHandler", "ReloadTimeBomb"},
                      BombCase{"Grenade", &MS_UIManager::ReloadBomb,
                               &MS_UIManager::InvokeReloadBombEnable, &MS_UIManager::IfExistingBomb,
                               &MS_UIManager::reloadBomb, "BS_BombHandler", "ReloadBomb"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
