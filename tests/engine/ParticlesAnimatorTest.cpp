/*
 * Tests particle effects and animators in a World stepped by fixed frames, looking both at their
 * own state and at the entries they leave in the world's trace. Each test sets fields or calls an
 * operation, steps where time matters, and then compares counts, flags and trace data. For effects
 * the frames advance emission, particle age and the end of a non-looping run. The animator tests
 * step no frames, because triggers, flags and states change within the calls themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Trace.h"
#include "engine/World.h"

using engine::Animator;
using engine::GameObject;
using engine::ParticleSystem;
using engine::World;
using nlohmann::json;

namespace {

// Real seconds per frame; the time scale of the world turns them into game time.
constexpr double kFrame = 0.02;

void Frames(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.Step(kFrame);
    }
}

/// An effect on an object made inactive first, so its fields are set before it wakes.
ParticleSystem& MakeEffect(World& world, const std::string& name, bool loop, float duration,
                           bool playOnAwake = false) {
    GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.loop = loop;
    effect.duration = duration;
    effect.playOnAwake = playOnAwake;
    // Waking happens here with the fields in place, so an effect with playOnAwake set is already
    // playing when the function returns.
    object.SetActive(true);
    return effect;
}

// ---- particles ------------------------------------------------------------------------------

TEST(Particles, PlayAndStopAreTracedOncePerChange) {
    World world;
    GameObject& gun = world.CreateObject("Gun");
    ParticleSystem& flash = MakeEffect(world, "Flash", true, 1);
    // Moved under Gun only after it was made; the traced name "Gun/Flash" is the path at the time
    // of the event.
    flash.transform().SetParent(&gun.transform());
    EXPECT_FALSE(flash.isPlaying());

    flash.Play();
    flash.Play();  // playing already: goes on as it is
    EXPECT_TRUE(flash.isPlaying());
    flash.Stop();
    flash.Stop();
    EXPECT_FALSE(flash.isPlaying());

    const auto& entries = world.trace().Entries();
    // Four calls leave two entries: the repeated Play and the repeated Stop change nothing and are
    // not traced.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].event, "particles.play");
    EXPECT_EQ(entries[0].data, (json{{"object", "Gun/Flash"}}));
    EXPECT_EQ(entries[1].event, "particles.stop");
    EXPECT_EQ(entries[1].data, (json{{"object", "Gun/Flash"}}));
}

TEST(Particles, NonLoopingEffectStopsAfterItsDurationOfGameTime) {
    // The frames follow from duration / (0.02 * timeScale): 0.2 / 0.02 = 10 at scale 1, 0.2 / 0.01
    // = 20 at 0.5 and 0.2 / 0.04 = 5 at 2. At scale 0 no game time passes, so the effect cannot
    // end.
    struct Case {
        float timeScale;
        bool loop;
        int framesPlaying;  // frames of 0.02 s real time it still plays; -1: never stops
    };
    // A duration of 0.2 s of game time.
    const Case cases[] = {
        {1, false, 10}, {0.5f, false, 20}, {2, false, 5}, {0, false, -1}, {1, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " loop " << c.loop);
        World world;
        world.time().timeScale(c.timeScale);
        ParticleSystem& effect = MakeEffect(world, "Smoke", c.loop, 0.2f);
        effect.Play();
        if (c.framesPlaying < 0) {
            // 500 frames are 10 s of real time, fifty times the duration, so an effect that could
            // end would have done so.
            Frames(world, 500);
            EXPECT_TRUE(effect.isPlaying());
            continue;
        }
        // Looks on both sides of the end: with 10 frames it must still play after the ninth and be
        // over after the tenth.
        Frames(world, c.framesPlaying - 1);
        EXPECT_TRUE(effect.isPlaying());
        Frames(world, 1);
        EXPECT_FALSE(effect.isPlaying());
        // Its end is not a stop, and Stop after the end cuts nothing.
        effect.Stop();
        EXPECT_EQ(world.trace().Count("particles.stop"), 0u);
        // Once over it can play again.
        effect.Play();
        EXPECT_TRUE(effect.isPlaying());
        // One entry for the first Play and one for the replay.
        EXPECT_EQ(world.trace().Count("particles.play"), 2u);
    }
}

TEST(Particles, PlaysOnAwakeAndStopsWhenHiddenOrDisabled) {
    // Both ways of hiding must behave alike: the object going inactive and the component alone
    // being disabled.
    struct Case {
        const char* how;
        std::function<void(ParticleSystem&)> hide;
        std::function<void(ParticleSystem&)> show;
    };
    const Case cases[] = {
        {"deactivate", [](ParticleSystem& p) { p.gameObject().SetActive(false); },
         [](ParticleSystem& p) { p.gameObject().SetActive(true); }},
        {"disable", [](ParticleSystem& p) { p.enabled(false); },
         [](ParticleSystem& p) { p.enabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World world;
        ParticleSystem& sparks = MakeEffect(world, "Sparks", true, 1, true);
        EXPECT_TRUE(sparks.isPlaying());
        Frames(world, 50);
        // 50 frames are one second. The emission rate and lifetime are left at their defaults
        // here, so this count depends on them.
        EXPECT_EQ(sparks.ParticleCount(), 10);
        c.hide(sparks);
        EXPECT_FALSE(sparks.isPlaying());
        EXPECT_EQ(sparks.ParticleCount(), 0);
        // A hidden effect refuses to play.
        sparks.Play();
        EXPECT_FALSE(sparks.isPlaying());
        c.show(sparks);
        // Showing it starts it again without a call to Play, because playOnAwake is set.
        EXPECT_TRUE(sparks.isPlaying());
        // One play came from waking and one from being shown; the refused call added none. The
        // single stop below came from hiding.
        EXPECT_EQ(world.trace().Count("particles.play"), 2u);
        EXPECT_EQ(world.trace().Count("particles.stop"), 1u);
    }
}

TEST(Particles, ParticlesLiveTheirLifetimeAndClearRemovesThem) {
    World world;
    ParticleSystem& smoke = MakeEffect(world, "Smoke", true, 1);
    smoke.emissionRate = 10;
    smoke.startLifetime = 1;
    smoke.Play();
    struct Moment {
        int frames;  // frames to step before looking
        // Runs after the frames and before the count; null means the row only looks.
        std::function<void()> action;
        int count;
    };
    // At 10 particles a second, 0.5 s gives 5. At 1.5 s the one-second lifetime caps the count at
    // 10, and the clear empties it. By 1.8 s three new ones exist, born at about 1.6, 1.7 and 1.8
    // s. Emission then stops: all three live at 2.2 s, the first is gone by 2.6 s, and the last by
    // 3.0 s.
    const Moment moments[] = {
        {25, nullptr, 5},                // half a second of emission
        {50, nullptr, 10},               // only the last second's particles are alive
        {0, [&] { smoke.Clear(); }, 0},  // cleared, still emitting
        {15, nullptr, 3},
        {0, [&] { smoke.Stop(); }, 3},  // stopping leaves them to live out their time
        {20, nullptr, 3},
        {20, nullptr, 2},  // those born before 1.6 s have died
        {20, nullptr, 0},
    };
    for (const Moment& m : moments) {
        Frames(world, m.frames);
        if (m.action) {
            m.action();
        }
        EXPECT_EQ(smoke.ParticleCount(), m.count) << "at " << world.time().time();
    }
    EXPECT_FALSE(smoke.isPlaying());
}

// ---- animators ------------------------------------------------------------------------------

TEST(Animators, TriggerIsTracedAndCountedOnlyWhileActiveAndEnabled) {
    struct Case {
        const char* state;
        std::function<void(Animator&, GameObject& parent)> set;
        bool accepted;
    };
    // The last row leaves the animator and its own object switched on, so it shows that an
    // inactive parent is enough to refuse the calls.
    const Case cases[] = {
        {"active and enabled", [](Animator&, GameObject&) {}, true},
        {"disabled", [](Animator& a, GameObject&) { a.enabled(false); }, false},
        {"object inactive", [](Animator& a, GameObject&) { a.gameObject().SetActive(false); },
         false},
        {"parent inactive", [](Animator&, GameObject& p) { p.SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        World world;
        GameObject& bomb = world.CreateObject("Bomb");
        Animator& animator = world.CreateObject("Body", &bomb.transform()).AddComponent<Animator>();
        // Applied after the animator was added and before any call, so each call meets the state
        // under test.
        c.set(animator, bomb);
        animator.SetTrigger("Explode");
        animator.SetTrigger("Explode");
        animator.SetBool("Armed", true);
        animator.Play("Idle");

        // Setting a trigger that is already pending still counts, hence 2 while the trigger itself
        // is simply set.
        EXPECT_EQ(animator.TriggerCount("Explode"), c.accepted ? 2 : 0);
        EXPECT_EQ(animator.IsTriggerSet("Explode"), c.accepted);
        EXPECT_EQ(animator.GetBool("Armed"), c.accepted);
        EXPECT_EQ(animator.currentState(), c.accepted ? "Idle" : "");
        const auto entries = world.trace().Named("animator.trigger");
        // SetBool and Play add no entry under this event name, so the number equals the accepted
        // triggers alone.
        ASSERT_EQ(entries.size(), c.accepted ? 2u : 0u);
        for (const auto& e : entries) {
            EXPECT_EQ(e.data, (json{{"object", "Bomb/Body"}, {"trigger", "Explode"}}));
        }
    }
}

TEST(Animators, ResetAndDisableDropATriggerButFlagsStay) {
    World world;
    Animator& animator = world.CreateObject("Saber").AddComponent<Animator>();
    animator.SetTrigger("On");
    animator.SetTrigger("Flicker");
    animator.ResetTrigger("On");
    EXPECT_FALSE(animator.IsTriggerSet("On"));
    EXPECT_TRUE(animator.IsTriggerSet("Flicker"));
    EXPECT_EQ(animator.TriggerCount("On"), 1);  // the count is of triggers set, not pending

    animator.SetBool("Lit", true);
    animator.SetBool("Humming", true);
    animator.SetBool("Humming", false);
    // Going inactive and back drops the pending "Flicker" but keeps the flags as last written.
    // "Humming" stays false because it was cleared before, not because of the switch.
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_FALSE(animator.IsTriggerSet("Flicker"));
    EXPECT_TRUE(animator.GetBool("Lit"));
    EXPECT_FALSE(animator.GetBool("Humming"));
    // A flag that was never set reads as false rather than failing.
    EXPECT_FALSE(animator.GetBool("Never"));
}

TEST(Animators, OperationsAreCallableByName) {
    World world;
    Animator& animator = world.CreateObject("Door").AddComponent<Animator>();
    // The operation is chosen by its name and takes one string. The checks below show that these
    // calls reach the same triggers and state as the direct methods: one trigger counted, then
    // reset.
    EXPECT_TRUE(animator.CallOperation("SetTrigger", "Open"));
    EXPECT_TRUE(animator.CallOperation("Play", "Opened"));
    EXPECT_TRUE(animator.CallOperation("ResetTrigger", "Open"));
    EXPECT_EQ(animator.TriggerCount("Open"), 1);
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
    EXPECT_EQ(animator.currentState(), "Opened");
}

}  // namespace
