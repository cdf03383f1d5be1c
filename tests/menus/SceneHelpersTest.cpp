/*
 * Checks four small scene components by switching their objects on and off or calling their
 * methods directly, then reading back active flags, animator states and positions. The timer of
 * offObject needs time to pass, so its cases step a world frame by frame; the other tests act and
 * check without running a frame. Where a component reacts to being shown, its object is made
 * inactive before the component is added, so that its fields are set by the time it is first
 * enabled.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Animator.h"
#include "menus/OffAnim.h"
#include "menus/OnAnim.h"
#include "menus/SetStarting_pos.h"
#include "menus/offObject.h"
#include "support/CaseNames.h"
#include "support/GameWorld.h"

namespace {

constexpr double kStep = 0.02;

// ---- offObject ----------------------------------------------------------------------------

struct OffCase {
    // True keeps the timer from switching the object off, whatever Time holds.
    bool NotAnim;
    float Time;
    double offAt;  // < 0: never
};

void PrintTo(const OffCase& c, std::ostream* os) {
    *os << "NotAnim " << c.NotAnim << ", Time " << c.Time;
}

class OffObjectTimer : public GameWorldTest, public ::testing::WithParamInterface<OffCase> {
protected:
    /// An effect with the timer set as content would set it, then shown.
    offObject& Effect(const OffCase& c) {
        engine::GameObject& effect = world.CreateObject("Effect");
        // Inactive while the component is added and filled in, so the first showing already sees
        // the case's NotAnim and Time instead of the defaults.
        effect.SetActive(false);
        offObject& off = effect.AddComponent<offObject>();
        off.NotAnim = c.NotAnim;
        off.Time = c.Time;
        effect.SetActive(true);
        return off;
    }
};

TEST_P(OffObjectTimer, SwitchesItselfOffAfterItsTimeEachTimeItIsShown) {
    const OffCase& c = GetParam();
    offObject& off = Effect(c);
    engine::GameObject& effect = off.gameObject();

    // The second round shows that the timer starts afresh with each showing and does not work just
    // once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first showing" : "shown again");
        const double t0 = world.time().time();
        double wentOff = -1;
        // At most 250 frames, which is 5 s, so a case that never switches off still ends, with
        // wentOff left at -1.
        for (int i = 0; i < 250 && wentOff < 0; ++i) {
            world.Step(kStep);
            if (!effect.activeSelf()) {
                wentOff = world.time().time() - t0;
            }
        }
        if (c.offAt < 0) {
            EXPECT_LT(wentOff, 0) << "went off at " << wentOff << " s";
        } else {
            EXPECT_NEAR(wentOff, c.offAt, 1e-6);
        }
        // Starts the next showing. When the timer never fired the object is still active, and the
        // second round just watches it for another 5 s.
        effect.SetActive(true);
    }
}

// A time of 0.5 ends on frame 25. A time of 0 still takes one frame, so the object goes off at
// 0.02 s, not at once.
INSTANTIATE_TEST_SUITE_P(Cases, OffObjectTimer,
                         ::testing::Values(OffCase{false, 0.5f, 0.5}, OffCase{false, 0, kStep},
                                           OffCase{true, 0.5f, -1}, OffCase{true, 0, -1}),
                         NamedAsPrinted());

TEST(OffObject, SwitchesOffItsObjectAndStopsItsOwnAnimation) {
    engine::World world;
    engine::GameObject& smoke = world.CreateObject("Smoke");
    engine::GameObject& effect = world.CreateObject("Effect");
    auto& animator = effect.AddComponent<engine::Animator>();
    offObject& off = effect.AddComponent<offObject>();
    off.obj = &smoke;

    // The order matters: the object named by obj goes first, while the effect must stay active,
    // and the effect switches itself off last.
    off.OffObject();
    EXPECT_FALSE(smoke.activeSelf());
    EXPECT_TRUE(effect.activeSelf());
    off.StopAnim();
    EXPECT_FALSE(animator.enabled());
    off.OffMYSelf();
    EXPECT_FALSE(effect.activeSelf());
}

// ---- OnAnim, OffAnim, SetStarting_pos -----------------------------------------------------

TEST(OnAnim, SwitchesThePanelsAnimationOnEachTimeItIsShown) {
    engine::World world;
    engine::GameObject& panel = world.CreateObject("Panel");
    auto& animator = panel.AddComponent<engine::Animator>();
    // Off to begin with, so that finding it enabled later can only come from showing the holder.
    animator.enabled(false);
    engine::GameObject& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    holder.AddComponent<OnAnim>().panel = &panel;

    holder.SetActive(true);
    EXPECT_TRUE(animator.enabled());
    // Switched off again by hand, to show that hiding the holder leaves the animator alone and the
    // next showing enables it once more.
    animator.enabled(false);
    holder.SetActive(false);
    EXPECT_FALSE(animator.enabled());
    holder.SetActive(true);
    EXPECT_TRUE(animator.enabled());
}

TEST(OffAnim, StopsTheAnimationOnItsOwnObjectOnly) {
    engine::World world;
    engine::GameObject& own = world.CreateObject("Own");
    auto& ownAnimator = own.AddComponent<engine::Animator>();
    auto& otherAnimator = world.CreateObject("Other").AddComponent<engine::Animator>();
    OffAnim& off = own.AddComponent<OffAnim>();

    off.OffAnimation();
    EXPECT_FALSE(ownAnimator.enabled());
    EXPECT_TRUE(otherAnimator.enabled());
}

TEST(SetStartingPos, GoesBackToTheWorldOriginWhenHidden) {
    engine::World world;
    engine::GameObject& parent = world.CreateObject("Parent");
    // The parent stands away from the origin to tell world from local position: a reset of the
    // local position alone would leave the bullet at (3, 4, 0).
    parent.transform().position({3, 4, 0});
    engine::GameObject& bullet = world.CreateObject("Bullet", &parent.transform());
    bullet.AddComponent<SetStarting_pos>();
    bullet.transform().position({5, -2, 1});

    bullet.SetActive(false);
    EXPECT_EQ(bullet.transform().position(), (engine::Vector3{0, 0, 0}));
    bullet.SetActive(true);
    bullet.transform().position({1, 1, 0});
    // Hidden with its parent, it goes back as well.
    parent.SetActive(false);
    // The bullet's own active flag was not touched here; losing its active parent is enough to
    // send it back.
    EXPECT_EQ(bullet.transform().position(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
