/*
 * Checks GameplayLink, through which items reach the gameplay controller and the screen, with
 * neither of them in the scene, with both, and through the static flags. A test that needs the two
 * components makes them with Build, so their fields are set before they wake, and afterwards the
 * static instance references point to them. Values then go both ways: some are set on a component
 * and read through the link, others are set through the link and looked up in the component's
 * field.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameplayLink.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "gameplay/GameplayFixture.h"

namespace {

using engine::GameObject;

class ScreenLinkTest : public GameplayFixture {
protected:
    ScreenLinkTest() {
        // The base fixture resets only the gun id and the mode flags. These two references are
        // static and outlive a test's world, so they are cleared before and after each test; the
        // first test depends on both being null.
        MS_GameManger::Instance = nullptr;
        MS_UIManager::inst = nullptr;
    }
    ~ScreenLinkTest() override {
        MS_GameManger::Instance = nullptr;
        MS_UIManager::inst = nullptr;
    }
};

// With neither the controller nor its screen in the scene, every question reads as it did when
// the items asked those two themselves and found nobody.
TEST_F(ScreenLinkTest, WithoutControllerOrScreenEveryAnswerIsTheDefault) {
    GameplayLink& link = GameplayLink::Get();
    EXPECT_FALSE(link.AutoFire());
    EXPECT_FALSE(link.UseShake());
    EXPECT_EQ(link.MaxLightSaberTime(), 0);
    EXPECT_EQ(link.MaxTrimmerTime(), 0);
    EXPECT_EQ(link.UserColor(), std::nullopt);
    EXPECT_FALSE(link.Plays(WeaponType::Artillery));
    EXPECT_EQ(link.LighterFuel(), 1.0f);
    EXPECT_EQ(link.Battery(SmokingBattery::Pipe), nullptr);
    EXPECT_TRUE(link.AllowToPlay());
    EXPECT_FALSE(link.HasScreen());
    EXPECT_FALSE(link.Panel(GameplayPanel::PipeReload));
    EXPECT_FALSE(link.Background(0).has_value());
    // Starts at 5 so that a refused call which still wrote to this output parameter would show.
    float drainPer = 5;
    engine::Ref<engine::RectTransform> meter;
    EXPECT_FALSE(link.TakeCigaretteGauge(3, drainPer, meter));
    EXPECT_EQ(drainPer, 5);
}

// With them, the link answers from the controller's and the screen's own fields, and what it
// sets lands there.
TEST_F(ScreenLinkTest, ItAnswersFromTheControllerAndTheScreenAndSetsTheirFields) {
    GameObject& fuelGauge = world.CreateObject("Fuel");
    engine::Image& fuel = fuelGauge.AddComponent<engine::Image>();
    // A quarter full differs from the 1.0 given without a controller, so reading 0.25 below proves
    // the link follows lighterBattery to this image.
    fuel.fillAmount(0.25f);
    MS_GameManger& controller =
        Build<MS_GameManger>("GameManager", [&](MS_GameManger& gm, GameObject&) {
            gm.autoFire = true;
            gm.maxTrimmerTime = 7;
            gm.maxLightSaberTime = 9;
            gm.userColor = {1, 0, 0, 1};
            gm.cigaretteDrainPer = 4;
            gm.pipeBatteryDrainPer = 2.5f;
            gm.vapeBatteryDrainPer = 6.5f;
            gm.lighterBattery = &fuel;
        });
    GameObject& reload = world.CreateObject("ReloadPipe");
    MS_UIManager& screen =
        Build<MS_UIManager>("UI", [&](MS_UIManager& ui, GameObject&) { ui.reloadPipe = &reload; });
    ASSERT_EQ(MS_GameManger::Instance.Get(), &controller);
    ASSERT_EQ(MS_UIManager::inst.Get(), &screen);

    GameplayLink& link = GameplayLink::Get();
    EXPECT_TRUE(link.AutoFire());
    EXPECT_FALSE(link.UseShake());
    EXPECT_EQ(link.MaxTrimmerTime(), 7);
    EXPECT_EQ(link.MaxLightSaberTime(), 9);
    EXPECT_EQ(link.UserColor(), std::optional<engine::Color>(engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(link.Plays(controller.curWeapon()));
    EXPECT_EQ(link.LighterFuel(), 0.25f);
    link.LighterReloaded(0);
    EXPECT_EQ(fuel.fillAmount(), 1.0f);

    float drainPer = 0;
    engine::Ref<engine::RectTransform> meter;
    // Passing 0 hands out the controller's own drain of 4, while passing 11 below stores 11 in the
    // controller.
    EXPECT_TRUE(link.TakeCigaretteGauge(0, drainPer, meter));
    EXPECT_EQ(drainPer, 4);
    EXPECT_TRUE(link.TakeCigaretteGauge(11, drainPer, meter));
    EXPECT_EQ(controller.cigaretteDrainPer, 11);

    ASSERT_NE(link.Battery(SmokingBattery::Pipe), nullptr);
    EXPECT_EQ(link.Battery(SmokingBattery::Pipe)->Rate(), 2.5f);
    EXPECT_EQ(link.Battery(SmokingBattery::Vape)->Rate(), 6.5f);
    // Offset gives a reference, so the assignment lands directly in the controller's
    // UpdateVapeBattery.
    link.Battery(SmokingBattery::Vape)->Offset() = -3;
    EXPECT_EQ(controller.UpdateVapeBattery, -3);

    EXPECT_TRUE(link.HasScreen());
    EXPECT_EQ(link.Panel(GameplayPanel::PipeReload).Get(), &reload);
    link.SetAllowToPlay(false);
    EXPECT_FALSE(screen.AllowToPlay);
    EXPECT_FALSE(link.AllowToPlay());
}

// The scene-wide flags are one set, whichever name a file uses.
TEST_F(ScreenLinkTest, TheControllersFlagsAreTheLinksFlags) {
    MS_GameManger::GameMode = true;
    MS_GameManger::GunId = 3;
    EXPECT_TRUE(GameplayLink::GameMode);
    EXPECT_EQ(GameplayLink::GunId, 3);
    GameplayLink::LoadingOn = true;
    EXPECT_TRUE(MS_GameManger::LoadingOn);
    // Static flags keep their values after the test, so they are put back by hand.
    GameplayLink::LoadingOn = false;
    MS_GameManger::GunId = 0;
    MS_GameManger::GameMode = false;
}

}  // namespace
