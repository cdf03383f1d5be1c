#include <gtest/gtest.h>

#include <string>

#include "ShippedMenus.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

// The taps that pick an item, and the fast taps and held fingers that follow them, belong to
// the menus: none of them works the item on arrival.

namespace {

constexpr engine::Vector2 kGunTap{540, 1000};
/// Between the two columns of the item list: a spot of the selection screen no control covers.
constexpr engine::Vector2 kBetweenCards{540, 1200};

class PickTap : public ShippedMenus, public ::testing::Test {
protected:
    int Heard(const std::string& clip) {
        int n = 0;
        for (const auto& e : Named("sound.play")) {
            n += e.data["clip"].get<std::string>().starts_with(clip) ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

TEST_F(PickTap, FastTapsAfterAPickFireNothingUntilTheGunIsInHandAndShown) {
    ToMainMenu();
    PickKind(WeaponType::HandGun);
    world().trace().Clear();
    TapOn(ItemCard(WeaponType::HandGun, 0));
    // The player keeps tapping where the gun will be, through the loading bar, the load and
    // the gameplay's loading panel.
    while (world().activeSceneIndex() != 2 || MS_GameManger::LoadingMode) {
        Tap(kGunTap);
        Seconds(0.15);
        ASSERT_LT(Now(), 30) << "the gun never arrived";
    }
    EXPECT_EQ(Heard("pistol_shot"), 0);
    EXPECT_EQ(Part<engine::Text>("Canvas/Gameplay/GunUI/Rounds").text, "x12");
    Tap(kGunTap);
    Seconds(0.2);
    EXPECT_EQ(Heard("pistol_shot"), 1) << "the first tap on the gun itself fires";
}

TEST_F(PickTap, AFingerPutDownJustAfterAPickAndHeldAcrossTheLoadNeverRunsTheSaber) {
    ToMainMenu();
    PickKind(WeaponType::LightSaber);
    TapOn(ItemCard(WeaponType::LightSaber, 0));
    Seconds(0.1);
    world().trace().Clear();
    Press(kBetweenCards);
    // Held through the gameplay scene's load and its loading panel, and a second more.
    Seconds(2.7 + 4.0 + 1.0);
    ASSERT_EQ(world().activeSceneIndex(), 2);
    ASSERT_FALSE(MS_GameManger::LoadingMode);
    EXPECT_EQ(Heard("saber_on"), 0);
    EXPECT_EQ(Part<engine::SpriteRenderer>("Jedi Blue/Blade/Glow").size.y, 0) << "no blade";
    Release();
    Seconds(0.2);
    EXPECT_EQ(Heard("saber_on"), 0) << "nor when it lifts";

    Press(kBetweenCards);
    Seconds(0.5);
    EXPECT_EQ(Heard("saber_on"), 1) << "the next press is the player's on the saber";
    EXPECT_GT(Part<engine::SpriteRenderer>("Jedi Blue/Blade/Glow").size.y, 0);
    Release();
}
