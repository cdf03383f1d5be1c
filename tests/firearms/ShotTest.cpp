/*
 * Checks everything a single shot sets off, at once and later: sound, vibration, flashes, effects,
 * bullet count and the falling shell. The tests fire by tapping or shaking, then step the world to
 * just before and just after each delayed effect and compare the trace. The times they rely on are
 * the flash ending 0.4 s after the shot and the shell dropping 0.1 to 0.3 s after that. The last
 * tests change the stored toggles or destroy the gun, to show which of these effects then stay
 * away.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Trace.h"
#include "firearms/FirearmWorld.h"

using nlohmann::json;

namespace {

class Shot : public FirearmWorld {};

TEST_F(Shot, ATapFiresOneShotWithSoundVibrationFlashesEffectsAndTheCount) {
    // The cast gives access to the muzzle effects and is valid because the design asks for that
    // class.
    auto& gun = static_cast<MuzzleHandler&>(Spawn(Gun(GunClass::Muzzle)));
    Tap();

    const auto sounds = SoundsOf(GunPath());
    ASSERT_EQ(sounds.size(), 1u);
    // The source is picked at random, so any of the three is right; the size check above makes
    // sure that only one was played.
    const std::set<std::string> shotSounds = {GunPath() + "/Shot0", GunPath() + "/Shot1",
                                              GunPath() + "/Shot2"};
    EXPECT_EQ(shotSounds.count(sounds[0].data["object"]), 1u) << sounds[0].data.dump();
    EXPECT_EQ(Events("vibrate"),
              (std::vector<json>{{{"ms", 75}, {"amplitude", -1}, {"cancel", false}}}));
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on"}));
    EXPECT_EQ(Events("animator.trigger"),
              (std::vector<json>{{{"object", GunPath() + "/Body"}, {"trigger", "Shoot"}}}));
    EXPECT_TRUE(flashImage().activeSelf());
    // Both effects are built inactive, so the shot must have switched them on.
    EXPECT_TRUE(gun.MuzzelsEffects->activeSelf());
    EXPECT_TRUE(gun.smokeEffect->gameObject().activeSelf());
    EXPECT_EQ(gun.remainingBulletCount(), 4);
    EXPECT_EQ(bulletText(), "x4");
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(Shot, TheSoundHeardIsTheSecondOfTwoRandomPicks) {
    FirearmHandler& gun = Spawn(Gun(GunClass::Muzzle));
    for (std::uint64_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        // Each round starts with a full magazine, so the four shots never run into an empty one.
        gun.Reload();
        world.trace().Clear();
        // A second generator with the same seed replays the gun's draws. The first draw is thrown
        // away because the gun picks twice and plays the second pick; results run from 0 to 2,
        // matching Shot0 to Shot2.
        engine::Random expected(seed);
        expected.Range(0, 3);
        const int heard = expected.Range(0, 3);

        // Seeded right before the tap: a draw made between the two would shift the sequence and
        // the expected pick with it.
        world.random().Seed(seed);
        Tap();
        const auto sounds = SoundsOf(GunPath() + "/Shot");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].data["object"], GunPath() + "/Shot" + std::to_string(heard));
        // Lets the flash end and the shell drop, at most about 0.7 s after the shot, before the
        // next seed is set.
        Seconds(1);
    }
}

TEST_F(Shot, AQuickSecondShotCutsTheFirstSound) {
    FirearmHandler& gun = Spawn(Gun(GunClass::Muzzle));
    Tap();
    const std::string first = SoundsOf(GunPath() + "/Shot").at(0).data["object"];
    Frames(5);  // well inside the 0.3 s of the shot sound
    Tap();

    const auto stops = world.trace().Named("sound.stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].data["object"], first);
    // The old sound is stopped on the very frame of the second shot, so the two do not overlap.
    EXPECT_EQ(stops[0].frame, frame());
    int playing = 0;
    // Counting over all three sources holds whether the second shot picked the same source or
    // another one.
    for (const auto& source : gun._Firesounds) {
        playing += source->isPlaying() ? 1 : 0;
    }
    EXPECT_EQ(playing, 1);
}

// ---- the end of the flash -------------------------------------------------------------------

struct OffFlashCase {
    const char* name;
    GunClass type;
    bool allowToOffEffectAfterAnimation;
    // A muzzle flash goes out with or without the flag; the artillery blast and the sci-fi beam go
    // out only when the flag is set.
    bool shotEffectStaysOn;
    bool dropsAShell;
};

std::ostream& operator<<(std::ostream& os, const OffFlashCase& c) {
    return os << c.name;
}

class OffFlash : public FirearmWorld, public ::testing::WithParamInterface<OffFlashCase> {
protected:
    /// What the shot lit: the muzzle flash, the artillery blast or the sci-fi beam at the front
    /// of the holder.
    engine::GameObject& ShotEffect() {
        if (auto* muzzle = dynamic_cast<MuzzleHandler*>(&gun())) {
            return *muzzle->MuzzelsEffects;
        }
        if (auto* artillery = dynamic_cast<ArtilleryHandler*>(&gun())) {
            return *artillery->ArtillaryEffects;
        }
        // The beam is looked up through the holder, since the object the gun was given as its
        // default is not necessarily the one lit.
        return gunAs<SciFiGun_Handler>().PariclesHolder->transform().GetChild(0)->gameObject();
    }
};

TEST_P(OffFlash, EndsTheShotsFlashFourTenthsOfASecondLater) {
    const OffFlashCase& c = GetParam();
    GunDesign design = Gun(c.type);
    design.allowToOffEffectAfterAnimation = c.allowToOffEffectAfterAnimation;
    Spawn(design);
    Tap();
    const std::int64_t shot = frame();
    const double shotTime = world.time().time();
    ASSERT_TRUE(ShotEffect().activeSelf());
    ASSERT_TRUE(flashImage().activeSelf());

    // 23 frames are 0.383 s, the last moment at which everything must still be lit. Together with
    // the single frame after it this pins the end to one exact frame.
    Frames(23);
    EXPECT_TRUE(flashImage().activeSelf());
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on"}));
    Frames(1);  // 24 frames of 1/60 s: 0.4 s
    const auto flashlight = world.trace().Named("flashlight");
    ASSERT_EQ(flashlight.size(), 2u);
    EXPECT_EQ(flashlight[1].data["method"], "off");
    EXPECT_EQ(flashlight[1].frame, shot + 24);
    EXPECT_FALSE(flashImage().activeSelf());
    EXPECT_EQ(ShotEffect().activeSelf(), c.shotEffectStaysOn);

    // The shell can come up to 0.3 s after the flash ends, so half a second is enough to see it,
    // or to be sure that there is none.
    Seconds(0.5);
    const auto drops = SoundsOf(GunPath() + "/Drop");
    ASSERT_EQ(drops.size(), c.dropsAShell ? 1u : 0u);
    if (c.dropsAShell) {
        const double after = drops[0].time - (shotTime + 0.4);
        EXPECT_GE(after, 0.1 - 1e-6);
        // A delayed call runs on the first frame at or after its time, so it may come up to one
        // frame late. The tiny margin takes up rounding in the summed times.
        EXPECT_LE(after, 0.3 + kFrame + 1e-6);
    }
    if (auto* cartridge = dynamic_cast<CartridgeFirearm*>(&gun())) {
        EXPECT_TRUE(cartridge->smokeEffect->gameObject().activeSelf());  // it ends by itself
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, OffFlash,
    ::testing::Values(OffFlashCase{"HandGun", GunClass::Muzzle, false, false, true},
                      OffFlashCase{"HandGunFlagged", GunClass::Muzzle, true, false, true},
                      OffFlashCase{"Artillery", GunClass::Artillery, false, true, true},
                      OffFlashCase{"ArtilleryFlagged", GunClass::Artillery, true, false, true},
                      OffFlashCase{"SciFi", GunClass::SciFi, false, true, false},
                      OffFlashCase{"SciFiFlagged", GunClass::SciFi, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shot, AShellStillFallingIsNotDroppedAgain) {
    Spawn(Gun(GunClass::Muzzle));
    Tap();
    // The second flash ends 0.35 s after the first: the first shell (0.1 to 0.3 s late, 0.5 s
    // long) is falling then.
    Frames(20);
    // Twenty frames plus the tap's own make 21, or 0.35 s. Counted from the first shot, the second
    // flash ends at 0.75 s; the first shell starts by 0.7 s and sounds until at least 1.0 s, so
    // the two meet whatever the random delay.
    Tap();
    Seconds(1.5);
    EXPECT_EQ(SoundsOf(GunPath() + "/Drop").size(), 1u);
    // With the first shell at rest, a new shot drops one again, so the skipped drop above did not
    // block later ones.
    Tap();
    Seconds(1.5);
    EXPECT_EQ(SoundsOf(GunPath() + "/Drop").size(), 2u);
}

// ---- stored toggles -------------------------------------------------------------------------

struct ToggleCase {
    const char* name;
    bool haptics;
    bool flashlight;
    std::size_t vibrations;
    // With the flashlight off not even an "off" call is expected: a light that was not switched on
    // is left alone.
    std::vector<std::string> flashlightCalls;
    // The flash on the screen follows the flashlight toggle; the haptics toggle has no say in it.
    bool screenFlash;
};

std::ostream& operator<<(std::ostream& os, const ToggleCase& c) {
    return os << c.name;
}

class Toggles : public FirearmWorld, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, DecideTheVibrationAndBothFlashes) {
    const ToggleCase& c = GetParam();
    Spawn(Gun(GunClass::Muzzle));
    // Set after the gun has spawned, so the toggles have to be read at the time of the shot and
    // not just once at the start.
    Prefs::HapticsToggle(c.haptics);
    Prefs::FlashLightToggle(c.flashlight);
    Tap();
    // Has to be read before the wait, as the flash is gone 0.4 s after the shot.
    EXPECT_EQ(flashImage().activeSelf(), c.screenFlash);
    Seconds(1);
    EXPECT_EQ(world.trace().Count("vibrate"), c.vibrations);
    EXPECT_EQ(FlashlightCalls(), c.flashlightCalls);
    EXPECT_FALSE(flashImage().activeSelf());
    EXPECT_EQ(Shots(), 1u);
    EXPECT_EQ(SoundsOf(GunPath() + "/Shot").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, Toggles,
                         ::testing::Values(ToggleCase{"BothOn", true, true, 1, {"on", "off"}, true},
                                           ToggleCase{
                                               "HapticsOff", false, true, 0, {"on", "off"}, true},
                                           ToggleCase{"FlashlightOff", true, false, 1, {}, false},
                                           ToggleCase{"BothOff", false, false, 0, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a gun taken away -----------------------------------------------------------------------

struct RemovalCase {
    const char* name;
    int mode;
};

std::ostream& operator<<(std::ostream& os, const RemovalCase& c) {
    return os << c.name;
}

class Removal : public FirearmWorld, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, ADestroyedGunDropsItsDelayedCallsAndItsEffects) {
    const RemovalCase& c = GetParam();
    Spawn(Gun(GunClass::Muzzle));
    ChooseMode(1);  // builds the cartridge pool under the gun
    // Selecting the final mode second keeps the pool that automatic mode built, so there are
    // effects to clean up in both cases.
    ChooseMode(c.mode);
    // Needed for the shake case, whose 0.5 s cooldown counts from the start of the game.
    Seconds(0.6);
    if (c.mode == 2) {
        // 4 g is well over the 3 g needed. The reading goes back to rest after one frame, so the
        // phone does not go on shaking.
        world.input().FeedAcceleration({0, -4, 0});
        Frames(1);
        world.input().FeedAcceleration({0, -1, 0});
    } else {
        Tap();
    }
    ASSERT_EQ(Shots(), 1u);
    // Path and pool are copied while the gun still exists; afterwards neither could be read from
    // it.
    const std::string path = GunPath();
    const std::vector<engine::Ref<engine::GameObject>> pool = gunAs<MuzzleHandler>().BulletDrop;
    ASSERT_EQ(pool.size(), 4u);
    // Makes sure that a delayed call is pending, otherwise its absence later would prove nothing.
    ASSERT_TRUE(gun().IsInvoking("OffFlash"));

    gun().BeDestroyed();
    // Well past 0.4 s for the flash and about 0.7 s for the shell, so calls that had survived the
    // gun would have run by now.
    Seconds(1.5);

    EXPECT_EQ(world.FindObjectOfType<FirearmHandler>(true), nullptr);
    EXPECT_EQ(world.FindPath(path), nullptr);
    for (const auto& effect : pool) {
        // The copied references do not keep the effects alive; they read as empty once the objects
        // are destroyed.
        EXPECT_FALSE(effect);
    }
    // The "off" belongs to the delayed end of the flash, which was dropped together with the gun.
    EXPECT_EQ(FlashlightCalls(), (std::vector<std::string>{"on"}));
    EXPECT_TRUE(SoundsOf(path + "/Drop").empty());
    EXPECT_TRUE(world.log().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, Removal,
                         ::testing::Values(RemovalCase{"AfterATap", 0},
                                           RemovalCase{"AfterAShake", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
