/*
 * Checks taking pictures of the running game through three routes: the Screenshot class used
 * directly, the screenshot step of a scenario, and the --screenshot and --at options. The fixture
 * gives each test a temporary folder, writes a scenario into it, runs the game headless and keeps
 * the output text. Tests then read that output back as JSON events and load the PNG files to
 * compare sizes, colours and frame numbers. Parsing of the step and of the options is checked
 * separately, without running the game.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/Picture.h"
#include "app/Scenario.h"
#include "app/Screenshot.h"

namespace {

/// A folder of its own for each test, and runs of the real game's content from there.
class ScreenshotFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random numbers go into the name, so test processes running at the same time do not
        // share a folder that one of them deletes in TearDown.
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-shot-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Takes the options by value and overwrites scenario and memoryPrefs, so a test sets only what
    // it is about. Returns the exit code instead of asserting, which lets the caller restore state
    // before it checks.
    int Run(const std::string& scenario, app::CommandLine line = {}) {
        const auto file = dir_ / "scenario.txt";
        std::ofstream(file) << scenario;
        line.scenario = file;
        line.memoryPrefs = true;
        // Drops the text of an earlier run, so Events and the error checks see the latest run
        // alone.
        out_.str("");
        err_.str("");
        return app::RunHeadless(line, out_, err_);
    }

    // Filters the last run's output by event name, keeping the order of the lines. Each line must
    // be a JSON object: parse throws on anything else, an empty line included, and the test fails.
    std::vector<nlohmann::json> Events(const std::string& event) const {
        std::vector<nlohmann::json> found;
        std::istringstream in(out_.str());
        std::string text;
        while (std::getline(in, text)) {
            const auto line = nlohmann::json::parse(text);
            if (line["event"] == event) {
                found.push_back(line);
            }
        }
        return found;
    }

    /// The PNG file's picture, or nothing when it cannot be read.
    static std::optional<Picture> Load(const std::filesystem::path& file) {
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            return std::nullopt;
        }
        // The surface is freed before the picture is returned, so this relies on Picture keeping
        // no pointer into it.
        Picture picture(surface);
        SDL_FreeSurface(surface);
        return picture;
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ScreenshotFiles, PngHoldsExactlyTheFrameDrawn) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.Start();
    game.world().Run(0.5, 1.0 / 60);
    app::Screenshot shot(game.world());
    shot.Render();
    const Picture drawn(shot.surface());
    const auto file = dir_ / "menu.png";
    shot.SavePng(file);

    const std::optional<Picture> read = Load(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), 1080);
    ASSERT_EQ(read->height(), 1920);
    // No pixel may differ between the file and the surface. A blank frame would pass that too,
    // hence the colour count below.
    EXPECT_EQ(read->ChangedShare(drawn, drawn.Whole(), 0), 0.0);
    EXPECT_GT(read->DistinctColours(), 100u);
}

TEST_F(ScreenshotFiles, UnwritableFileIsReportedWithItsPath) {
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
    game.Start();
    // The parent folder is never made, so opening the file for writing must fail.
    const auto file = dir_ / "no-such-folder" / "menu.png";
    try {
        app::Screenshot::Save(game.world(), file);
        FAIL() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST_F(ScreenshotFiles, ScenarioStepWritesTheFrameIntoTheShotsFolderOfTheWorkingFolder) {
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // because a failed ASSERT returns at once and would leave later tests in a folder TearDown has
    // removed.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const int code = Run("wait 0.5\nscreenshot menu.png\nwait 0.1\n");
    std::filesystem::current_path(before);
    ASSERT_EQ(code, 0) << err_.str();

    const auto shots = Events("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["file"], "shots/menu.png");
    // Half a second at 60 frames a second is frame 30; the wait after the step must not shift it.
    EXPECT_EQ(shots[0]["frame"], 30);
    const std::optional<Picture> read = Load(dir_ / "shots" / "menu.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 1080);
    EXPECT_GT(read->DistinctColours(), 100u);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "menu.png")) << "nothing beside the run";
}

TEST_F(ScreenshotFiles, AShotsFolderGivenIsMadeWhenMissingAndAnAbsolutePathStandsAsItIs) {
    app::CommandLine line;
    // Neither of the two folders exists yet, so the run has to make both levels.
    line.shotsDir = dir_ / "runs" / "first";
    const auto absolute = dir_ / "absolute.png";
    // The quotes keep the name with a space as one argument. Its menus subfolder has to be made as
    // well.
    ASSERT_EQ(Run("wait 0.1\nscreenshot menu.png\nscreenshot \"menus/the list.png\"\n"
                  "screenshot " +
                      absolute.string() + "\n",
                  line),
              0)
        << err_.str();
    EXPECT_TRUE(Load(line.shotsDir / "menu.png"));
    EXPECT_TRUE(Load(line.shotsDir / "menus" / "the list.png"));
    EXPECT_TRUE(Load(absolute));
    std::vector<std::string> files;
    for (const auto& shot : Events("screenshot")) {
        files.push_back(shot["file"]);
    }
    // Events come in the order of the steps, and relative names are reported joined to the shots
    // folder.
    EXPECT_EQ(files,
              (std::vector<std::string>{(line.shotsDir / "menu.png").generic_string(),
                                        (line.shotsDir / "menus/the list.png").generic_string(),
                                        absolute.generic_string()}));
}

TEST_F(ScreenshotFiles, StepThatCannotWriteFailsItsLine) {
    const auto file = dir_ / "no-such-folder" / "menu.png";
    EXPECT_EQ(Run("wait 0.1\nscreenshot " + file.string() + "\n"), 1);
    EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(file.string()), std::string::npos) << err_.str();
    EXPECT_TRUE(Events("screenshot").empty());
}

TEST(ScreenshotStep, NeedsExactlyOneFile) {
    EXPECT_EQ(app::ParseScenario("screenshot a.png")[0].text, "a.png");
    EXPECT_EQ(app::ParseScenario("screenshot \"my shots/a.png\"")[0].text, "my shots/a.png");
    for (const char* bad : {"screenshot", "screenshot a.png b.png"}) {
        try {
            app::ParseScenario(bad);
            FAIL() << bad;
        } catch (const app::ScenarioError& e) {
            EXPECT_EQ(e.reason(), "expected \"screenshot FILE\"") << bad;
        }
    }
}

struct Arguments {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // a part of it; nullptr when accepted
    std::optional<double> at;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the struct's raw bytes.
void PrintTo(const Arguments& a, std::ostream* out) {
    *out << a.name;
}

class ScreenshotArguments : public ::testing::TestWithParam<Arguments> {};

TEST_P(ScreenshotArguments, AreReadOrRefused) {
    const Arguments& a = GetParam();
    // A null error marks a row that must be accepted; other rows must throw with that text in the
    // message.
    if (!a.error) {
        const app::CommandLine line = app::ParseCommandLine(a.args);
        EXPECT_EQ(line.screenshot, "shot.png");
        EXPECT_EQ(line.screenshotAt, a.at);
        return;
    }
    try {
        app::ParseCommandLine(a.args);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(a.error), std::string::npos) << e.what();
    }
}

// The lambda makes the names part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ScreenshotArguments,
    ::testing::Values(
        Arguments{"AtTheEnd", {"--screenshot", "shot.png"}, nullptr, std::nullopt},
        Arguments{"AtAMoment", {"--at", "1.5", "--screenshot", "shot.png"}, nullptr, 1.5},
        Arguments{"AtTheStart", {"--screenshot", "shot.png", "--at", "0"}, nullptr, 0.0},
        Arguments{"MomentWithoutFile", {"--at", "1"}, "--at needs --screenshot", std::nullopt},
        Arguments{"NegativeMoment",
                  {"--screenshot", "shot.png", "--at", "-1"},
                  "--at takes",
                  std::nullopt},
        Arguments{"WordForMoment",
                  {"--screenshot", "shot.png", "--at", "soon"},
                  "--at takes",
                  std::nullopt},
        Arguments{"NoFile", {"--screenshot"}, "--screenshot needs a value", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenshotFiles, OptionTakesTheFrameAtItsMoment) {
    app::CommandLine line;
    line.screenshot = dir_ / "at.png";
    line.screenshotAt = 0.25;
    ASSERT_EQ(Run("wait 1\n", line), 0) << err_.str();
    const auto shots = Events("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    // The first frame drawn at or after a quarter of a second, at 60 frames a second.
    EXPECT_EQ(shots[0]["frame"], 15);
    EXPECT_EQ(shots[0]["file"], line.screenshot.string());
    EXPECT_TRUE(Load(line.screenshot));
}

TEST_F(ScreenshotFiles, OptionWithoutAMomentTakesTheLastFrame) {
    app::CommandLine line;
    line.screenshot = dir_ / "end.png";
    ASSERT_EQ(Run("wait 0.5\n", line), 0) << err_.str();
    const auto shots = Events("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    // The run lasts 0.5 × 60 = 30 frames, so the last one is 30.
    EXPECT_EQ(shots[0]["frame"], 30);
    EXPECT_TRUE(Load(line.screenshot));
}

TEST_F(ScreenshotFiles, MomentAfterTheEndFailsTheRun) {
    app::CommandLine line;
    line.screenshot = dir_ / "late.png";
    // The scenario ends after one second, so the moment at five seconds never comes: the run fails
    // and leaves no file.
    line.screenshotAt = 5;
    EXPECT_EQ(Run("wait 1\n", line), 1);
    EXPECT_NE(err_.str().find("before the screenshot's moment"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(line.screenshot));
}

}  // namespace
