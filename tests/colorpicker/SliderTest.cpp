/*
 * Checks how a finger on the strip becomes a slider value, a knob position and submit calls. In
 * each frame a small dispatcher component runs the control manager, which selects or resets the
 * slider under the finger, and after it the slider's own step follows the finger while held. Both
 * can submit, so the tests count submits frame by frame to tell them apart. Later tests question
 * the manager itself: which objects count as controls and which collider a press reaches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PickerWorld.h"
#include "colorpicker/ControlManager.h"
#include "colorpicker/Slider.h"

namespace {

/// Runs a control dispatcher every frame, as the colour picker does. Made before the slider,
/// so it runs before the slider's own step, as the picker (the slider's parent) does.
class Dispatcher : public engine::Component {
    ENGINE_COMPONENT(Dispatcher)
public:
    void Awake() override { manager = std::make_unique<ControlManager>(world()); }
    void Update() override { manager->Update(); }
    std::unique_ptr<ControlManager> manager;
};

class SliderTest : public PickerWorld {
protected:
    /// A dispatcher, then a lone strip at kStrip (track y 0..2, x 1.9..2.1) counting submits.
    Slider& Strip(float offExtend = 0, const std::string& tag = "Slider") {
        // Must come before the strip: were the slider to step first, it would not yet be selected
        // in the frame of the press, and the first submit would come a frame late.
        dispatcher = &world.CreateObject("Dispatcher").AddComponent<Dispatcher>();
        engine::GameObject& strip = BuildStrip(nullptr, tag);
        Slider& slider = *strip.GetComponent<Slider>();
        // Set while the strip is still asleep, so the slider wakes with its track already
        // shortened.
        slider.OffExtend = offExtend;
        world.Adopt(strip);
        slider.AddOnSubmit([this] { ++submits; });
        return slider;
    }

    // The middle of the track, where a finger gives 0.5, the value a fresh slider already has.
    static constexpr engine::Vector2 kOnStrip{2, 1};
    static constexpr engine::Vector2 kOffStrip{-2, -3};

    // Null until Strip has run; the world owns the component.
    Dispatcher* dispatcher = nullptr;
    int submits = 0;
};

TEST_F(SliderTest, AFreshSliderReadsOneHalfWithItsKnobCentred) {
    Slider& slider = Strip();
    EXPECT_EQ(slider.Value, 0.5f);
    EXPECT_EQ(slider.normalizedValue(), 0.5f);
    EXPECT_EQ(slider.maxExtent(), 1.0f);
    ASSERT_NE(slider.knob(), nullptr);
    // BuildStrip puts the knob at local height 0.3, so zero here shows that waking moved it to the
    // centre.
    EXPECT_EQ(slider.knob()->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

struct DragCase {
    const char* name;
    float offExtend;
    float fingerY;
    float value;
    float knobY;
};

class SliderDrag : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, TheKnobFollowsTheFingerWithinTheTrack) {
    const DragCase& c = GetParam();
    Slider& slider = Strip(c.offExtend);
    Press(kOnStrip);
    Hold({kOnStrip.x, c.fingerY});
    EXPECT_NEAR(slider.Value, c.value, 2e-3f);
    // The track is 2 units high, so an error of 0.002 in the value is 0.004 in height, hence the
    // doubled tolerance.
    EXPECT_NEAR(slider.knob()->transform().position().y, c.knobY, 4e-3f);
    EXPECT_NEAR(slider.knob()->transform().position().x, kStrip.x, 1e-6f);
    // The finger leaving the strip sideways still drags it.
    Hold({0, c.fingerY});
    EXPECT_NEAR(slider.Value, c.value, 2e-3f);
}

// The value is the finger's height, held to the track, divided by 2: 1.5 gives 0.75 and 4.5 is
// held to 2, giving 1. An OffExtend of 0.5 raises only the lower end, so a finger at -4 is held to
// 0.5 and gives 0.25. Heights above that end keep their usual value: 0.8 still gives 0.4, as the
// range is not rescaled.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderDrag,
    ::testing::Values(DragCase{"AboveTheTop", 0, 4.5f, 1, 2},
                      DragCase{"BelowTheBottom", 0, -4, 0, 0},
                      DragCase{"ThreeQuartersUp", 0, 1.5f, 0.75f, 1.5f},
                      DragCase{"ShortenedTrackBelowItsEnd", 0.5f, -4, 0.25f, 0.5f},
                      DragCase{"ShortenedTrackAboveItsEnd", 0.5f, 0.8f, 0.4f, 0.8f},
                      DragCase{"ShortenedTrackAboveTheTop", 0.5f, 4.5f, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    engine::Vector2 releaseAt;
    int submitsOnRelease;
};

class SliderRelease : public SliderTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SliderRelease, EveryDragFrameSubmitsAndReleasingAddsTheDispatcherAndTheStepAfter) {
    Slider& slider = Strip();
    Press(kOnStrip);
    // The press frame already submits, because the dispatcher selects the slider before the
    // slider's own step runs.
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(slider.IsPressed());
    EXPECT_NEAR(slider.pressPosition().x, kOnStrip.x, 4e-3f);
    EXPECT_NEAR(slider.pressPosition().y, kOnStrip.y, 4e-3f);
    Hold({kOnStrip.x, 1.2f});
    Hold({kOnStrip.x, 1.4f});
    EXPECT_EQ(submits, 3);

    // Counted afresh so that the release stands alone. Over the slider there are two submits, one
    // from the dispatcher and one from the slider's step after it; elsewhere only the slider's own
    // remains.
    submits = 0;
    Release(GetParam().releaseAt);
    EXPECT_FALSE(slider.IsPressed());
    EXPECT_EQ(submits, GetParam().submitsOnRelease);
    // Idle frames show that the closing submit is not repeated.
    Frames(5);
    EXPECT_EQ(submits, GetParam().submitsOnRelease);
    EXPECT_EQ(dispatcher->manager->selectedControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderRelease,
                         ::testing::Values(ReleaseCase{"OverTheSlider", {2, 1.4f}, 2},
                                           ReleaseCase{"Elsewhere", {-2, -3}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ASliderNeverTouchedNeverSubmits) {
    Slider& slider = Strip();
    Frames(3);
    Press(kOffStrip);
    Hold({-1, -2});
    Release(kOffStrip);
    Frames(3);
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(slider.Value, 0.5f);
}

TEST_F(SliderTest, APressFromElsewhereLetGoOverTheSliderIsSubmittedOnceAndMovesNothing) {
    Slider& slider = Strip();
    Press(kOffStrip);
    Hold({kOnStrip.x, 1.8f});
    EXPECT_FALSE(slider.IsPressed());
    Release({kOnStrip.x, 1.8f});
    Frames(3);
    // This one comes from the dispatcher, which submits whatever slider lies under the release;
    // the slider was never held, so its own step adds nothing and the value stays put.
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(slider.Value, 0.5f);
}

TEST_F(SliderTest, TheKnobShowsFullyWhileDraggedAfterBeingHidden) {
    Slider& slider = Strip();
    auto* knob = slider.knob()->GetComponent<engine::SpriteRenderer>();
    slider.SetKnobSprite(0);
    EXPECT_EQ(knob->color.a, 0);
    EXPECT_EQ(knob->color.r, 1);  // only alpha changes
    // Idle frames must leave the knob hidden; only holding the slider brings it back.
    Frames(2);
    EXPECT_EQ(knob->color.a, 0);
    Press(kOnStrip);
    EXPECT_EQ(knob->color.a, 1);
}

TEST_F(SliderTest, PixelUnitsOfASpriteAreItsPixelsPerWorldUnit) {
    // 64 pixels at 32 per unit span 2 units, and 64 / 2 gives 32 again. The height differs, so
    // using the wrong side would not go unnoticed as easily.
    EXPECT_FLOAT_EQ(Slider::CalculatePixelUnits(engine::Sprite("a.json", 64, 10, 32)), 32);
}

// ---- the dispatcher -----------------------------------------------------------------------

TEST_F(SliderTest, TheDispatcherCollectsOnlySlidersTaggedAsSuch) {
    Slider& tagged = Strip();
    engine::GameObject& untagged = world.CreateObject("Loose");
    untagged.AddComponent<Slider>();
    // A second manager, made once both sliders exist, so its list can be checked right after
    // construction.
    ControlManager manager(world);
    ASSERT_EQ(manager.Controls.size(), 1u);
    EXPECT_EQ(manager.Controls.front().Get(), &tagged);
}

TEST_F(SliderTest, AColliderIsAControlOnlyWhenItsObjectIsTaggedAndHasOne) {
    Slider& slider = Strip();
    ControlManager& manager = *dispatcher->manager;
    auto* collider = slider.gameObject().GetComponent<engine::Collider2D>();
    EXPECT_EQ(manager.CheckCollider(collider), &slider);
    EXPECT_EQ(manager.CheckCollider(nullptr), nullptr);
    engine::GameObject& plain = world.CreateObject("Plain");
    auto& box = plain.AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(manager.CheckCollider(&box), nullptr);
    plain.tag("Slider");  // tagged, but nothing to control
    EXPECT_EQ(manager.CheckCollider(&box), nullptr);
}

TEST_F(SliderTest, APressOnAnUntaggedSliderSelectsNothing) {
    Slider& slider = Strip(0, "Untagged");
    Press(kOnStrip);
    Hold({kOnStrip.x, 1.8f});
    EXPECT_FALSE(slider.IsPressed());
    EXPECT_EQ(slider.Value, 0.5f);
    EXPECT_EQ(submits, 0);
}

TEST_F(SliderTest, OnlyTheTopMostColliderUnderTheFingerIsSeen) {
    Slider& slider = Strip();
    // Made later, so it lies on top of the strip's lower half.
    engine::GameObject& cover = world.CreateObject("Cover");
    // The cover spans y 0..1 and x 1.5..2.5, hiding the strip's lower half. A press at 0.5
    // therefore meets the cover, which is no control, and the strip beneath is not tried; 1.5 is
    // clear of it.
    cover.transform().position({2, 0.5f, 0});
    cover.AddComponent<engine::BoxCollider2D>().size = {1, 1};
    Press({2, 0.5f});
    EXPECT_FALSE(slider.IsPressed());
    Release({2, 0.5f});
    Press({2, 1.5f});
    EXPECT_TRUE(slider.IsPressed());
    EXPECT_EQ(dispatcher->manager->selectedControl(), &slider);
}

TEST_F(SliderTest, APressAndAReleaseInOneFrameSelectSubmitAndResetInThatOrder) {
    Slider& slider = Strip();
    // Both events are fed before a single step, so the dispatcher handles the press and the
    // release in one update.
    world.input().FeedPointerDown(ScreenOf(kOnStrip));
    world.input().FeedPointerUp(ScreenOf(kOnStrip));
    world.Step(kFrame);
    EXPECT_FALSE(slider.IsPressed());
    EXPECT_EQ(submits, 1);  // the dispatcher's; the slider was never held during its own step
    EXPECT_EQ(dispatcher->manager->selectedControl(), nullptr);
    EXPECT_EQ(slider.pressPosition(), (engine::Vector2{0, 0}));  // reset forgets the press
}

}  // namespace
