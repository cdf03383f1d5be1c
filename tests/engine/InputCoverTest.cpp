/*
 * Checks what game code sees of pointer and accelerometer while something covers the game. The
 * tests feed raw events, call BeginFrame to turn them into that frame's state, and then read it.
 * The fixture's query reads its covered flag, so a test raises or lifts the cover by setting a
 * bool before the next BeginFrame.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kHere{540, 960};
constexpr Vector3 kAtRest{0, -1, 0};
constexpr Vector3 kJolt{0, -3.5f, 0};
// About 1 g in length (0.49 + 0.50 under the root), so this is gravity seen from a turned phone,
// while the jolt above is 3.5 g.
constexpr Vector3 kTilted{0.7f, -0.71f, 0};

bool SeesAFinger(const Input& input) {
    return input.GetMouseButtonDown() || input.GetMouseButton() || input.GetMouseButtonUp() ||
           input.touchCount() > 0;
}

/// Input with something over the whole game while `covered` holds.
class CoveredInput : public ::testing::Test {
protected:
    CoveredInput() {
        input.SetCoveredQuery([this] { return covered; });
    }
    Input input;
    bool covered = false;
};

}  // namespace

TEST_F(CoveredInput, AFingerHeldAsTheCoverComesIsNoFingerUntilItIsLiftedAndPressedAgain) {
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    ASSERT_TRUE(input.GetMouseButton());

    covered = true;
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "held under the cover";
    input.FeedPointerUp(kHere);
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "its release belongs to the cover";

    covered = false;
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input));
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown()) << "the next press is an ordinary one";
}

TEST_F(CoveredInput, PressesUnderTheCoverAndOneStillHeldAfterItAreNoFinger) {
    covered = true;
    input.FeedPointerDown(kHere);
    // Press and release both arrive before one BeginFrame, so a whole tap falls within a single
    // covered frame.
    input.FeedPointerUp(kHere);
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "a tap under the cover";
    input.FeedPointerDown(kHere);
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "a press under the cover";

    covered = false;
    // The finger went down under the cover and was never lifted, so neither the uncovering nor a
    // move may turn it into a press.
    input.FeedPointerMove({600, 900});
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input)) << "the same press, held on once the cover went";
    input.FeedPointerUp({600, 900});
    input.BeginFrame();
    EXPECT_FALSE(SeesAFinger(input));
}

TEST_F(CoveredInput, TheAccelerometerReadsThePhoneAtRestUnderTheCoverAndItsTiltAfter) {
    covered = true;
    input.FeedAcceleration(kJolt);
    input.BeginFrame();
    EXPECT_EQ(input.acceleration(), kAtRest) << "a shake";
    input.FeedAcceleration(kTilted);
    input.BeginFrame();
    EXPECT_EQ(input.acceleration(), kAtRest) << "a tilt";

    covered = false;
    input.BeginFrame();
    // Nothing is fed after the cover goes, so the reading taken under it must have been kept, not
    // dropped.
    EXPECT_EQ(input.acceleration(), kTilted) << "the phone is still tilted";
}
