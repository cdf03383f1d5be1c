/*
 * Plays grenades in a simulated world, from a tap at the trigger's place on the screen to the
 * blast, and checks the pin, the blast and the static IsTriggered flag along the way. Each test
 * gets its grenade from PlayGrenade, acts on it by taps or direct calls, moves the clock on and
 * then reads live objects and the world's trace. Pull and blast counts are running totals, so a
 * second round in the same test expects 2, not 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "BombWorld.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "support/CaseNames.h"

namespace {

class Grenade : public BombWorld {
protected:
    /// Where the player's finger finds the grenade's trigger part on the screen.
    engine::Vector2 TriggerOnScreen(const BS_BombHandler& grenade) {
        engine::Transform* trigger = grenade.transform().Find("Trigger");
        EXPECT_NE(trigger, nullptr);
        return engine::Camera::main(world)->WorldToScreenPoint(trigger->position()).XY();
    }
    engine::Transform& Pin(const BS_BombHandler& grenade) { return grenade.bombPin->transform(); }
    engine::RigidbodyType2D PinBody(const BS_BombHandler& grenade) {
        return grenade.bombPin->GetComponent<engine::Rigidbody2D>()->bodyType;
    }
    std::size_t PinPulls() const { return HeardFrom("PinPull").size(); }
    // Counts particle starts from the whole trace, whichever object made them.
    std::size_t Blasts() const { return world.trace().Count("particles.play"); }
};

TEST_F(Grenade, PressingTheTriggerPullsThePinAndTheBlastComesOneSecondLater) {
    BS_BombHandler& grenade = PlayGrenade(0);
    EXPECT_EQ(PinBody(grenade), engine::RigidbodyType2D::Kinematic);
    // The tap takes effect on the next frame, so the one-second delay is measured from there.
    const double pressed = world.time().time() + kFrame;
    Tap(TriggerOnScreen(grenade));
    EXPECT_TRUE(BS_BombHandler::IsTriggered);
    EXPECT_EQ(PinBody(grenade), engine::RigidbodyType2D::Dynamic);
    ASSERT_EQ(PinPulls(), 1u);
    EXPECT_EQ("sounds/bombs/" + HeardFrom("PinPull")[0] + ".json", grenade.pinSound->path())
        << "its own pin";
    // The last frame before the blast is due and the due frame itself are both checked, which pins
    // the delay to a single frame.
    RunUntil(pressed + 1 - kFrame);
    EXPECT_TRUE(grenade.gameObject().activeSelf());
    EXPECT_EQ(Blasts(), 0u);
    RunUntil(pressed + 1);
    EXPECT_FALSE(grenade.gameObject().activeSelf());
    EXPECT_EQ(Blasts(), 1u);
}

TEST_F(Grenade, PressedTwiceQuicklyItPullsThePinOnceAndBlastsOnce) {
    BS_BombHandler& grenade = PlayGrenade(0);
    const engine::Vector2 at = TriggerOnScreen(grenade);
    Tap(at);
    Frames(6);
    Tap(at);
    Seconds(0.3);
    Tap(at);
    // Four seconds leave room for a blast from any of the three taps, so a repeated one would show
    // in the totals.
    Seconds(4);
    EXPECT_EQ(PinPulls(), 1u);
    EXPECT_EQ(Blasts(), 1u);
    EXPECT_EQ(VibrationsOf(HapticsManager::kHeavyMs), 1u);
}

TEST_F(Grenade, AfterTheBlastThePinIsBackWhereItRestedAndAReloadMakesItPullableAgain) {
    BS_BombHandler& grenade = PlayGrenade(0);
    const engine::Vector3 rest = Pin(grenade).localPosition();
    Tap(TriggerOnScreen(grenade));
    // The pin is caught in flight at 0.8 seconds; the further 0.3 brings the clock to 1.1, just
    // past the blast.
    Seconds(0.8);
    ASSERT_GT((Pin(grenade).localPosition() - rest).Length(), 1.0f) << "the pin flew off";
    Seconds(0.3);
    EXPECT_FALSE(grenade.gameObject().activeSelf());
    EXPECT_EQ(Pin(grenade).localPosition(), rest);
    // The body type follows the pin: Kinematic while it is in, Dynamic once pulled, Static after
    // the blast and Kinematic again after a reload.
    EXPECT_EQ(PinBody(grenade), engine::RigidbodyType2D::Static);

    Seconds(4);
    ui().ReloadBomb();
    Frames(3);
    EXPECT_EQ(Pin(grenade).localPosition(), rest) << "gravity no longer pulls it";
    EXPECT_EQ(PinBody(grenade), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(grenade.restingPin(), rest);
    EXPECT_FALSE(BS_BombHandler::IsTriggered);
    Tap(TriggerOnScreen(grenade));
    EXPECT_EQ(PinPulls(), 2u);
    Seconds(1.1);
    EXPECT_EQ(Blasts(), 2u);
}

TEST_F(Grenade, AFingerOnAControlOverTheGrenadeLeavesThePinIn) {
    BS_BombHandler& grenade = PlayGrenade(0);
    const engine::Vector2 at = TriggerOnScreen(grenade);
    engine::GameObject& canvas = world.CreateObject("Panel");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& veil = Box("Veil", canvas, {0, 0, 1080, 1920});
    veil.AddComponent<engine::Image>();
    // The same point is tapped with the veil up and then down, so the veil alone accounts for the
    // different outcome.
    Tap(at);
    Seconds(2);
    EXPECT_FALSE(BS_BombHandler::IsTriggered);
    EXPECT_EQ(PinPulls(), 0u);
    EXPECT_TRUE(grenade.gameObject().activeSelf());
    veil.SetActive(false);
    Tap(at);
    EXPECT_TRUE(BS_BombHandler::IsTriggered) << "without the control the press pulls";
}

TEST_F(Grenade, OneLeftWhilePulledKeepsTheFlagUntilTheNextGrenadeIsSetUp) {
    BS_BombHandler& first = PlayGrenade(0);
    Tap(TriggerOnScreen(first));
    // This removes the grenade, so `first` must not be used afterwards. The flag is static and
    // outlives it.
    ui().IfExistingBomb();
    Seconds(2);
    EXPECT_EQ(Blasts(), 0u) << "a grenade that is gone never blasts";
    EXPECT_TRUE(BS_BombHandler::IsTriggered);
    MS_GameManger::Instance->SpawnGun(1);
    EXPECT_FALSE(BS_BombHandler::IsTriggered);
}

TEST_F(Grenade, SetUpAgainBeforeItsBlastItNeverBlastsAndItsPinIsBackIn) {
    BS_BombHandler& grenade = PlayGrenade(0);
    const engine::Vector3 rest = Pin(grenade).localPosition();
    grenade.PinFalling();
    Seconds(0.3);
    ASSERT_NE(Pin(grenade).localPosition(), rest);
    MS_GameManger::Instance->ReloadGun();
    Seconds(4);
    EXPECT_EQ(Blasts(), 0u);
    EXPECT_TRUE(grenade.gameObject().activeSelf());
    EXPECT_FALSE(ui().reloadBomb->activeSelf());
    EXPECT_EQ(Pin(grenade).localPosition(), rest);
    // The remembered place must survive a set-up made while the pin is in mid-air; otherwise the
    // flight position would become the new rest.
    EXPECT_EQ(grenade.restingPin(), rest);
}

// ---- the pin's flight, grenade by grenade -----------------------------------------------

struct FlightCase {
    const char* name;
    int item;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class PinFlight : public Grenade, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(PinFlight, ThePinFliesUpSlidesItsWayAndFallsUnderGravityUntilTheBlast) {
    BS_BombHandler& grenade = PlayGrenade(GetParam().item);
    const engine::Vector3 rest = Pin(grenade).localPosition();
    Tap(TriggerOnScreen(grenade));
    Seconds(0.1);
    EXPECT_GT(Pin(grenade).localPosition().y, rest.y) << "thrown up first";
    // The slide is over by 0.55 seconds. The next wait ends at 0.85, late enough for the fall but
    // still before the blast at one second.
    Seconds(0.45);
    EXPECT_NEAR(Pin(grenade).localPosition().x, rest.x + grenade.changeInX, 1e-4)
        << "slid sideways by its own distance";
    Seconds(0.3);
    EXPECT_LT(Pin(grenade).localPosition().y, rest.y - 1) << "then fallen";
    EXPECT_TRUE(grenade.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Shipped, PinFlight,
                         ::testing::Values(FlightCase{"frag grenade", 0},
                                           FlightCase{"stick grenade", 1},
                                           FlightCase{"smoke grenade", 2},
                                           FlightCase{"baseball grenade", 3}),
                         NamedAsPrinted());

}  // namespace
