#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/ScreenShape.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"
#include "engine/World.h"
#include "support/CaseNames.h"

// The game on screens of every phone's shape: the UI follows its anchors to the real edges and
// scales with the screen, the camera keeps the reference's view, a resize while playing takes
// effect at once, and the shipped scenarios play the same on a tall phone.

namespace {

namespace fs = std::filesystem;

// ---- the shipped scenarios on a 1080 x 2400 phone ----

struct HeadlessResult {
    int code = -1;
    std::string trace;
    std::string errors;
};

/// Runs a shipped scenario in a folder of its own (the pictures it takes land there).
HeadlessResult RunIn(const fs::path& folder, const std::string& scenario, const char* size) {
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::vector<std::string> args = {
        "--scenario", std::string(PRANK_CONTENT_DIR) + "/scenarios/" + scenario, "--memory-prefs"};
    if (size) {
        args.insert(args.end(), {"--size", size});
    }
    HeadlessResult run;
    std::ostringstream out;
    std::ostringstream err;
    run.code = app::RunHeadless(app::ParseCommandLine(args), out, err);
    fs::current_path(previous);
    run.trace = out.str();
    run.errors = err.str();
    return run;
}

class ScenarioOnATallPhone : public ::testing::TestWithParam<const char*> {
protected:
    ScenarioOnATallPhone()
        : folder_(fs::temp_directory_path() / ("shapes-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
    }
    ~ScenarioOnATallPhone() override { fs::remove_all(folder_); }
    fs::path folder_;
};

std::string ScenarioName(const ::testing::TestParamInfo<const char*>& info) {
    return TestNameOf(info.param);
}

TEST_P(ScenarioOnATallPhone, RunsToItsEndWithTheSameTraceAsOnTheReferenceScreen) {
    const HeadlessResult reference = RunIn(folder_ / "reference", GetParam(), nullptr);
    ASSERT_EQ(reference.code, 0) << reference.errors;
    const HeadlessResult tall = RunIn(folder_ / "tall", GetParam(), "1080x2400");
    ASSERT_EQ(tall.code, 0) << tall.errors;
    // Every touch landed on what it touched on the reference screen, so every sound, setting,
    // scene and ad call came at the same frame.
    EXPECT_EQ(tall.trace, reference.trace);
    // Pictures are of the screen the game had.
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / "tall")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        SDL_Surface* picture = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(picture, nullptr) << entry.path();
        EXPECT_EQ(picture->w, 1080) << entry.path();
        EXPECT_EQ(picture->h, 2400) << entry.path();
        SDL_FreeSurface(picture);
        ++pictures;
    }
    if (std::string(GetParam()) == "ads.txt") {
        EXPECT_GT(pictures, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenarioOnATallPhone,
                         ::testing::Values("demo.txt", "journey.txt", "firearms.txt", "bombs.txt",
                                           "smoking.txt", "devices.txt", "ads.txt"),
                         ScenarioName);

// ---- a resize while playing ----

class Resize : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    Resize() : game_(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        game_.Start();
        game_.world().LoadScene(app::Game::kItemSelectionScene);
        // Past the list's loading bar, which covers the screen for its first seconds.
        for (int i = 0; i < 4 * 60; ++i) {
            game_.world().Step(kFrame);
        }
    }
    engine::World& world() { return game_.world(); }
    engine::Rect BackRect() {
        engine::GameObject* back = world().FindPath("Canvas/Back");
        EXPECT_NE(back, nullptr);
        return back ? engine::RectTransform::ScreenRectOf(*back) : engine::Rect{};
    }
    app::Game game_;
};

TEST_F(Resize, TheUiFollowsItsAnchorsToTheNewEdgesWithinTheFrame) {
    const engine::Rect before = BackRect();
    const float fromTop = 1920 - (before.y + before.height);
    ASSERT_GT(fromTop, 0);
    ASSERT_LT(before.x, 540) << "the back button sits at the top-left corner";

    struct Shape {
        float width, height, scale;
    };
    // By the width on a phone, by the height on a tablet.
    for (const Shape s : {Shape{1080, 2400, 1}, Shape{1440, 3200, 4.0f / 3},
                          Shape{1536, 2048, 2048.0f / 1920}, Shape{1080, 1920, 1}}) {
        game_.Resize({s.width, s.height});
        const engine::Rect now = BackRect();
        const std::string shape =
            std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
        EXPECT_NEAR(s.height - (now.y + now.height), fromTop * s.scale, 0.01f) << shape;
        EXPECT_NEAR(now.x, before.x * s.scale, 0.01f) << shape;
        EXPECT_NEAR(now.width, before.width * s.scale, 0.01f) << shape;
        // A finger at its new place reaches it, before any frame has run.
        const auto* ui = world().System<engine::UiSystem>();
        ASSERT_NE(ui, nullptr);
        const engine::Button* button = ui->ButtonAt(now.center());
        ASSERT_NE(button, nullptr) << shape;
        EXPECT_EQ(button->gameObject().Path(), "Canvas/Back") << shape;
    }
}

TEST_F(Resize, TheCameraKeepsTheReferenceWidthOnAPhoneAndItsHeightOnATablet) {
    engine::Camera* camera = engine::Camera::main(world());
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 eye = camera->transform().position();
    const float halfWidth = camera->orthographicSize * 1080.0f / 1920.0f;
    const float halfHeight = camera->orthographicSize;

    game_.Resize({1080, 2400});
    engine::Vector3 edge = camera->WorldToScreenPoint({eye.x + halfWidth, eye.y, eye.z + 1});
    EXPECT_NEAR(edge.x, 1080, 0.05f) << "the same width of the world across";
    EXPECT_NEAR(edge.y, 1200, 0.05f) << "the camera's centre at the screen's";
    EXPECT_NEAR(camera->halfHeight(), halfHeight * 2400 / 1920, 1e-4f) << "more above and below";

    game_.Resize({1536, 2048});
    edge = camera->WorldToScreenPoint({eye.x, eye.y + halfHeight, eye.z + 1});
    EXPECT_NEAR(edge.y, 2048, 0.05f) << "the same height of the world up and down";
    edge = camera->WorldToScreenPoint({eye.x + halfWidth, eye.y, eye.z + 1});
    EXPECT_LT(edge.x, 1536 - 1) << "more at the sides";

    game_.Resize({1080, 1920});
    EXPECT_EQ(camera->halfHeight(), camera->orthographicSize) << "exactly the reference's view";
}

TEST_F(Resize, APlayedFrameAfterAResizeDrawsNothingOffTheNewScreen) {
    game_.Resize({1080, 2400});
    world().Step(kFrame);
    const engine::Rect back = BackRect();
    EXPECT_GT(back.y, 1920) << "the back button went up with the top edge";
    EXPECT_LE(back.y + back.height, 2400);
    game_.Resize({0, 0});  // a minimised window
    EXPECT_EQ(world().screenSize().x, 1);
    EXPECT_EQ(world().screenSize().y, 1);
    world().Step(kFrame);
}

// ---- shapes and the command line ----

TEST(ScreenShape, AWindowOfAPhonesShapeIsTheScreenAndOthersAreCutToTheNearestShape) {
    struct Case {
        int w, h;
        float gw, gh;
    };
    for (const Case c :
         {Case{1080, 1920, 1080, 1920}, Case{1080, 2400, 1080, 2400}, Case{1536, 2048, 1536, 2048},
          Case{1080, 2640, 1080, 2640}, Case{1920, 1080, 810, 1080}, Case{1080, 3000, 1080, 2640},
          Case{2048, 2048, 1536, 2048}}) {
        const engine::Vector2 g = app::ScreenShape::For(c.w, c.h);
        EXPECT_EQ(g.x, c.gw) << c.w << "x" << c.h;
        EXPECT_EQ(g.y, c.gh) << c.w << "x" << c.h;
    }
}

TEST(SizeFlag, TakesAPortraitScreenOfAPhonesShape) {
    const app::CommandLine line = app::ParseCommandLine({"--size", "1440x3200"});
    EXPECT_EQ(line.width, 1440);
    EXPECT_EQ(line.height, 3200);
    const app::CommandLine plain = app::ParseCommandLine({});
    EXPECT_EQ(plain.width, 1080);
    EXPECT_EQ(plain.height, 1920);
    for (const char* bad : {"1920x1080", "1080x3000", "1080", "1080x", "x1920", "0x0", "10 80x1920",
                            "1080x1920x3", "-1080x1920", "99999x99999", "1080X1920"}) {
        EXPECT_THROW(app::ParseCommandLine({"--size", bad}), std::invalid_argument) << bad;
    }
}

}  // namespace
