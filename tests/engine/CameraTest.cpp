/*
 * Checks how an orthographic camera turns screen points into world points and back, and which
 * camera counts as the main one. The tables build a fresh World for each case, so no camera or
 * screen size carries over to the next. Two further tests change a world between questions, by
 * moving the camera's parent or destroying the main camera, and expect the next answer to reflect
 * it at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::World;

namespace {

// Compares each axis on its own, not the distance between the points. A NaN fails, since no
// comparison with it holds.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(CameraView, ScreenPointsMapToTheWorldTheCameraSeesAndBack) {
    struct Case {
        const char* name;
        Vector2 screenSize;
        float orthographicSize;
        float rotation;
        // x and y are pixels from the bottom-left corner, and z is the distance in front of the
        // camera: with the camera at z -10, a screen z of 10 lands on world z 0.
        Vector3 screen;
        Vector3 world;
    };
    // The camera stands at (1, 2, -10). On a portrait 1080 x 1920 screen with size 5 it sees
    // 5.625 x 10 world units.
    const Vector2 portrait{1080, 1920};
    // The size is half the visible height, so size 5 on 1920 pixels gives 192 pixels a unit. A
    // quarter in, (270, 480) lies (-270, -480) pixels from the centre, which is (-1.40625, -2.5)
    // units and gives (-0.40625, -0.5). Turned by 90 degrees, the screen's right becomes world up
    // and its top becomes world left.
    const Case cases[] = {
        {"centre", portrait, 5, 0, {540, 960, 0}, {1, 2, -10}},
        {"bottom-left corner", portrait, 5, 0, {0, 0, 0}, {1 - 2.8125f, -3, -10}},
        {"top-right corner, 10 in front", portrait, 5, 0, {1080, 1920, 10}, {3.8125f, 7, 0}},
        {"a quarter in", portrait, 5, 0, {270, 480, 5}, {1 - 1.40625f, -0.5f, -5}},
        {"larger view", portrait, 10, 0, {1080, 960, 0}, {1 + 5.625f, 2, -10}},
        {"landscape", {1920, 1080}, 5, 0, {1920, 0, 0}, {1 + 5 * 1920.0f / 1080, -3, -10}},
        {"turned a quarter", portrait, 5, 90, {1080, 960, 0}, {1, 2 + 2.8125f, -10}},
        {"turned a quarter, top", portrait, 5, 90, {540, 1920, 0}, {1 - 5, 2, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.screenSize(c.screenSize);
        GameObject& eye = world.CreateObject("Camera");
        eye.transform().position({1, 2, -10});
        eye.transform().rotation(c.rotation);
        auto& camera = eye.AddComponent<Camera>();
        camera.orthographicSize = c.orthographicSize;

        EXPECT_TRUE(Near(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f));
        // The pixel tolerance is wider because one world unit spans 96 to 192 pixels in these
        // cases.
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f));
    }
}

TEST(CameraView, TheViewFollowsTheCameraAsItMoves) {
    World world;
    GameObject& rig = world.CreateObject("Rig");
    rig.transform().position({100, 0, 0});
    GameObject& eye = world.CreateObject("Camera", &rig.transform());
    eye.transform().localPosition({0, 50, -10});
    auto& camera = eye.AddComponent<Camera>();
    // The camera stands at (100, 50, -10) and the top edge is 5 units higher. The expected numbers
    // rest on a default screen of 1080 x 1920 and a default size of 5.
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({540, 1920, 10}), {100, 55, 0}, 1e-4f));
    // Only the parent moves, so the camera has to take its place from the hierarchy at each
    // question.
    rig.transform().position({0, 0, 0});
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({540, 1920, 10}), {0, 55, 0}, 1e-4f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 50, 0}), {540, 960, 10}, 1e-2f));
}

TEST(CameraMain, IsTheFirstActiveTaggedCameraElseTheFirstActiveOne) {
    struct Setup {
        const char* name;
        bool tagged;
        bool active;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Setup> cameras;
        // Name of the expected camera, empty when there should be none.
        const char* main;
    };
    const Case cases[] = {
        {"no camera", {}, ""},
        {"one untagged", {{"A", false, true, true}}, "A"},
        {"tagged after untagged", {{"A", false, true, true}, {"B", true, true, true}}, "B"},
        {"two tagged", {{"A", true, true, true}, {"B", true, true, true}}, "A"},
        {"tagged but inactive", {{"A", false, true, true}, {"B", true, false, true}}, "A"},
        {"tagged but disabled", {{"A", false, true, true}, {"B", true, true, false}}, "A"},
        {"first one disabled", {{"A", false, true, false}, {"B", false, true, true}}, "B"},
        {"none active", {{"A", true, false, true}, {"B", false, true, false}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        for (const Setup& setup : c.cameras) {
            GameObject& object = world.CreateObject(setup.name);
            if (setup.tagged) {
                object.tag("MainCamera");
            }
            object.AddComponent<Camera>().enabled(setup.enabled);
            object.SetActive(setup.active);
        }
        const Camera* main = Camera::main(world);
        EXPECT_EQ(main ? main->gameObject().name() : "", c.main);
    }
}

TEST(CameraMain, ADestroyedMainCameraHandsOverAtOnce) {
    World world;
    GameObject& first = world.CreateObject("First");
    first.tag("MainCamera");
    first.AddComponent<Camera>();
    GameObject& second = world.CreateObject("Second");
    auto& backup = second.AddComponent<Camera>();
    // First would win by its tag, so Destroy alone has to rule it out, even before the Step.
    world.Destroy(first);
    EXPECT_EQ(Camera::main(world), &backup);
    world.Step(0.02);
    EXPECT_EQ(Camera::main(world), &backup);
}

}  // namespace
