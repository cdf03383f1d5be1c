/*
 * Checks a cigarette over its life: the inhale meter, the burning body, the sounds, smoke and
 * ember that go with a draw, and the reload once it is burnt down. The tests hold and release a
 * simulated finger, let game time pass and compare the item's fields with rates worked out by
 * hand. The meter rises at 5 times inhaleSpeed a second and sinks at 8 times. Outside loading, a
 * draw ends in one exhale, whether by release, a full meter or burning out, and a full meter also
 * coughs.
 */
#include <gtest/gtest.h>

#include "SmokingWorld.h"

namespace {

constexpr float kStep = 0.02f;  // the physics step the items run in

class ACigarette : public SmokingWorld {};

TEST_F(ACigarette, TheMeterRisesWhileTheFingerIsHeldAndSinksOnceItLifts) {
    SS_CigaretteHandler& cigarette = Cigarette(/*inhaleSpeed=*/40, /*maximum=*/600);
    Hold();
    Seconds(1);
    // 5 x 40 units a second for one second of physics steps.
    EXPECT_NEAR(cigarette._updateLength, 200, 40 * 5 * kStep);
    EXPECT_FLOAT_EQ(cigaretteMeter->sizeDelta.y, cigarette._updateLength);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 1);
    EXPECT_TRUE(Playing(SS_SoundManager::kInhale));
    EXPECT_FALSE(cigarette.smokeUp->isPlaying()) << "no smoke while drawing";

    // Kept as the level to sink from: 0.5 s at 320 a second is 160 units, give or take one physics
    // step.
    const float drawn = cigarette._updateLength;
    Release();
    Seconds(0.5);
    // It sinks at 8 x 40 a second.
    EXPECT_NEAR(cigarette._updateLength, drawn - 160, 40 * 8 * kStep);
    EXPECT_FALSE(Playing(SS_SoundManager::kInhale));
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 1);
    EXPECT_TRUE(cigarette.smokeUp->isPlaying());
    EXPECT_TRUE(cigarette.smokeDown->isPlaying());
    EXPECT_EQ(Plays(SS_SoundManager::kCough), 0) << "an early release is no full draw";
    EXPECT_EQ(controller->CigaretteBarCurrentColor, engine::Color::White());
}

// With speed 50 the meter rises 250 a second and reaches 500 at 2 s. It sinks 400 a second, is
// empty at about 3.25 s, and a second draw begins without the finger having lifted.
TEST_F(ACigarette, AFullDrawCoughsOnceAndBlocksTheNextDrawUntilTheMeterIsEmpty) {
    SS_CigaretteHandler& cigarette = Cigarette(/*inhaleSpeed=*/50, /*maximum=*/500);
    Hold();
    // Two seconds fill the meter; the finger stays down long after.
    Seconds(2.1);
    EXPECT_TRUE(cigarette.isComplete);
    EXPECT_EQ(Plays(SS_SoundManager::kCough), 1);
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 1) << "the full draw ends the breath";
    const float top = cigarette._updateLength;
    Seconds(0.5);
    EXPECT_LT(cigarette._updateLength, top) << "the meter empties with the finger still down";
    EXPECT_EQ(controller->CigaretteBarCurrentColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Plays(SS_SoundManager::kCough), 1) << "one cough a full draw";
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 1) << "no new draw while it empties";
    // 500 / (8 x 50) = 1.25 s to empty; then the finger, still down, draws again at once.
    Seconds(1.0);
    EXPECT_FALSE(cigarette.isComplete);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 2);
    EXPECT_EQ(controller->CigaretteBarCurrentColor, engine::Color::White());
    // Reaches about 5.7 s, past the 5.25 s at which the second draw fills the meter.
    Seconds(2.1);
    EXPECT_EQ(Plays(SS_SoundManager::kCough), 2) << "the second full draw coughs again";
}

TEST_F(ACigarette, ItBurnsTwiceAsFastWhileDrawnOn) {
    // At 50 units a second the meter stays far below this maximum, so no full draw interrupts the
    // two seconds of drawing.
    SS_CigaretteHandler& cigarette = Cigarette(/*inhaleSpeed=*/10, /*maximum=*/100000);
    Seconds(2);
    const float idle = SS_CigaretteHandler::kFullLength - cigarette.BodyY();
    Hold();
    Seconds(2);
    const float drawn = SS_CigaretteHandler::kFullLength - cigarette.BodyY() - idle;
    // 0.0025 x 40 a second idle, twice that drawn on.
    EXPECT_NEAR(idle, 0.2f, 0.01f);
    EXPECT_NEAR(drawn, 0.4f, 0.01f);
}

TEST_F(ACigarette, BurntDownToItsMinimumItOffersTheReloadAndIgnoresTheFinger) {
    // The burn takes 7.6 s, so the checks at 7.5 and 7.7 s fall on either side of its end.
    SS_CigaretteHandler& cigarette = Cigarette(40, 600, /*minimumLength=*/2.0f);
    // 0.76 units at 0.1 a second.
    Seconds(7.5);
    EXPECT_FALSE(cigarette.isReload);
    EXPECT_FALSE(reloadCigarette->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(cigarette.isReload);
    EXPECT_TRUE(reloadCigarette->activeSelf());
    const float stub = cigarette.BodyY();
    EXPECT_LE(stub, 2.0f);
    EXPECT_GT(stub, 2.0f - 0.01f) << "it stops where it went out";

    Hold();
    Seconds(1);
    EXPECT_LE(cigarette._updateLength, 0) << "a burnt-out cigarette draws nothing";
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 0);
    EXPECT_EQ(cigarette.BodyY(), stub);
    Release();

    // The player takes the new one the screen offers, as the module's button gives it.
    ui->RechargeCigarette();
    ui->ReloadSmokingPanel();
    Frames(1);
    EXPECT_FALSE(reloadCigarette->activeSelf());
    EXPECT_FALSE(cigarette.isReload);
    EXPECT_NEAR(cigarette.BodyY(), SS_CigaretteHandler::kFullLength, 0.01f);
    Hold();
    Seconds(0.5);
    EXPECT_GT(cigarette._updateLength, 0) << "drawing works again at once";
    Release();
    // Even at the drawing rate of 0.2 a second, 3.5 s burn at most 0.7 of the 0.76 units, so the
    // new cigarette cannot run out here.
    Seconds(3);
    EXPECT_FALSE(reloadCigarette->activeSelf()) << "offered once, not again while it burns";
}

TEST_F(ACigarette, ADrawThatBurnsItOutStillEndsWithTheExhale) {
    // The high maximum rules out a full draw and the finger is not lifted, so the exhale has to
    // come from burning out, after about 0.8 s.
    SS_CigaretteHandler& cigarette = Cigarette(10, 100000, /*minimumLength=*/2.6f);
    Hold();
    // 0.16 units at 0.2 a second while drawing.
    Seconds(1.0);
    ASSERT_TRUE(cigarette.isReload);
    EXPECT_FALSE(Playing(SS_SoundManager::kInhale)) << "the breath stops with the cigarette";
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 1);
    EXPECT_TRUE(cigarette.smokeUp->isPlaying());
}

TEST_F(ACigarette, TheEmberGlowsWhileDrawnOnAndFadesAfter) {
    SS_CigaretteHandler& cigarette = Cigarette(20, 600);
    engine::SpriteRenderer& ember = *cigarette.AshHandler->spriteRenderer;
    // The glow before the first touch, which the ember has to return to.
    const float rest = ember.color.a;
    Hold();
    Seconds(1);
    EXPECT_GT(ember.color.a, 0.9f);
    EXPECT_FLOAT_EQ(ember.color.r, 1);
    Release();
    Seconds(3);
    EXPECT_NEAR(ember.color.a, rest, 0.02f);
}

TEST_F(ACigarette, WhileTheModuleLoadsTheMeterFollowsButNothingBurnsOrBreathes) {
    SS_CigaretteHandler& cigarette = Cigarette(40, 600);
    MS_GameManger::LoadingOn = true;
    Hold();
    Seconds(1);
    // Normal rising would give about 200, so the meter keeps moving while the body stays at full
    // length.
    EXPECT_GT(cigarette._updateLength, 150);
    EXPECT_FLOAT_EQ(cigarette.BodyY(), SS_CigaretteHandler::kFullLength);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 0);
    Release();
    Seconds(0.5);
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 0);
}

TEST_F(ACigarette, AFingerOnAControlDrawsNothing) {
    SS_CigaretteHandler& cigarette = Cigarette(40, 600);
    engine::GameObject& canvas = *world.FindPath("Canvas");
    Box("Button", canvas, {0, 0, 300, 200}).AddComponent<engine::Image>();
    Hold({150, 100});
    Seconds(0.5);
    EXPECT_LE(cigarette._updateLength, 0);
    Release({150, 100});
    Seconds(0.5);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 0);
    EXPECT_EQ(Plays(SS_SoundManager::kExhale), 0);
}

}  // namespace
