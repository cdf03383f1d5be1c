/*
 * Runs scenario texts through app::RunHeadless and judges the game by its exit code, the JSON
 * lines on the output stream and the message on the error stream. The fixture writes the text to a
 * file in a temporary folder, keeps settings in memory and clears both streams before a run, so
 * Lines and Printed read the latest run alone. Small test content serves the step and failure
 * checks, and the shipped content serves the ad and repeat-run checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "support/CaseNames.h"

namespace {

/// Runs a scenario text on the runner's test content and keeps what it printed.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-run-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the exit code and leaves the trace in out_ and the messages in err_. A test that
    // compares two runs must copy out_.str() before the second call, which empties both streams.
    int Run(const std::string& scenario, std::uint64_t seed = 1,
            const std::string& content = PRANK_TEST_DATA_DIR "/runner") {
        const auto file = dir_ / "scenario.txt";
        std::ofstream(file) << scenario;
        app::CommandLine line;
        line.scenario = file;
        line.contentDir = content;
        line.memoryPrefs = true;
        line.seed = seed;
        out_.str("");
        err_.str("");
        return app::RunHeadless(line, out_, err_);
    }

    // Parses one JSON value per line. A line that is not JSON makes parse throw, which fails the
    // test, so callers also check the output format this way.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out_.str());
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    // Gives the value of the first print of the target. A target that was not printed yields a
    // string instead of an error, so a comparison with a number, a list or a boolean fails and
    // shows that text.
    nlohmann::json Printed(const std::string& target) const {
        for (const auto& line : Lines()) {
            if (line["event"] == "print" && line["target"] == target) {
                return line["value"];
            }
        }
        return "not printed";
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

}  // namespace

TEST_F(HeadlessRun, PrintsTheTraceAsJsonLinesWithTimeAndFrame) {
    ASSERT_EQ(Run("wait 0.5\nclick Canvas/Go\ngetpref Missing\nsetpref Count 3\ngetpref Count\n"),
              0)
        << err_.str();
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("t") && line.contains("frame") && line.contains("event"))
            << line.dump();
    }
    EXPECT_EQ(lines.front()["event"], "scene.load");
    std::vector<std::string> events;
    for (const auto& line : lines) {
        events.push_back(line["event"]);
    }
    // The wait leaves no event. The click gives two, ui.click and the sound it starts; each
    // getpref gives a pref, and setpref gives the setting.write between them.
    const std::vector<std::string> expected = {"scene.load", "ui.click",      "sound.play",
                                               "pref",       "setting.write", "pref"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(lines[2]["clip"], "bell");
    EXPECT_EQ(lines[2]["frame"], 30);  // the click comes between frames, after the 30th
    // A key that was never set prints as null, not as zero.
    EXPECT_TRUE(lines[3]["value"].is_null());
    EXPECT_EQ(lines[5]["value"], 3);
}

TEST_F(HeadlessRun, ReadsAndSetsFieldsTransformsAndStatics) {
    // The lock on the button is lifted before the click, which would otherwise stop the run with
    // exit code 1. The ball's position is printed once before and once after it is set.
    ASSERT_EQ(Run("print Ball:Transform.position\n"
                  "wait 1\n"
                  "print @Rigidbody2D.gravityScale\n"
                  "set Canvas/Locked:Button.interactable true\n"
                  "click Canvas/Locked\n"
                  "set Ball:Transform.position [4, 0]\n"
                  "print Ball:Transform.position\n"
                  "print Canvas/Go:RectTransform.sizeDelta\n"),
              0)
        << err_.str();
    EXPECT_EQ(Printed("@Rigidbody2D.gravityScale"), 1.0);
    EXPECT_EQ(Printed("Canvas/Go:RectTransform.sizeDelta"), nlohmann::json({200.0, 100.0}));
    const auto lines = Lines();
    int positions = 0;
    for (const auto& line : lines) {
        if (line["event"] == "print" && line["target"] == "Ball:Transform.position") {
            ++positions;
            // Only the second print follows the set, so only it must show x at 4. The first shows
            // where the ball started.
            if (positions == 2) {
                EXPECT_EQ(line["value"][0], 4.0);
            }
        }
    }
    EXPECT_EQ(positions, 2);
}

TEST_F(HeadlessRun, TheBallFallsUnderGravity) {
    ASSERT_EQ(Run("wait 1\nprint Ball:Transform.position\n"), 0) << err_.str();
    const double y = Printed("Ball:Transform.position")[1];
    // The ball starts at height 3, so a fall of 4.9 puts it near -1.9. The bounds of -1 and -2.5
    // leave room for the error of stepping frame by frame.
    EXPECT_LT(y, 3 - 4.0);  // half of g t^2 is 4.9 m after a second of free fall
    EXPECT_GT(y, 3 - 5.5);
}

TEST_F(HeadlessRun, SameScenarioAndSeedPrintTheSameTrace) {
    // The tap lands in the middle of the 1080 x 1920 screen, so input is part of what has to
    // repeat.
    const std::string scenario = "wait 0.3\ntap 540 960\nwait 1\nprint Ball:Transform.position\n";
    ASSERT_EQ(Run(scenario, 7), 0);
    const std::string first = out_.str();
    ASSERT_EQ(Run(scenario, 7), 0);
    EXPECT_EQ(out_.str(), first);
}

// One scenario that must stop, with its exit code and a part of the error text. In the table, 2
// goes with steps whose word or number is refused in itself, and 1 with steps that do not fit the
// loaded game, such as a missing object, field or scene.
struct FailingStep {
    const char* scenario;
    int exitCode;
    const char* message;
};

class HeadlessRunFailure : public HeadlessRun, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(HeadlessRunFailure, StopsWithTheLineAndTheReason) {
    EXPECT_EQ(Run(GetParam().scenario), GetParam().exitCode);
    // A substring is enough, so a message may carry more around it, and a table entry may leave
    // out the line number.
    EXPECT_NE(err_.str().find(GetParam().message), std::string::npos) << err_.str();
}

// clang-format off
const FailingStep kFailingSteps[] = {
    {"wait 1\nfly away\n", 2, "line 2: unknown step \"fly\""},
    {"wait 1\nclick Canvas/Nothing\n", 1, "line 2: no object at \"Canvas/Nothing\""},
    {"click Ball\n", 1, "line 1: \"Ball\" has no Button"},
    {"click Canvas/Locked\n", 1, "line 1: the button \"Canvas/Locked\" cannot be clicked"},
    {"print Ball:Camera.orthographicSize\n", 1, "line 1: \"Ball\" has no Camera"},
    {"print Ball:Rigidbody2D.wings\n", 1, "line 1: Rigidbody2D has no field \"wings\""},
    {"print Ball:Transform.colour\n", 1, "Transform has no field \"colour\""},
    {"print @Text.text\n", 1, "line 1: no live Text"},
    {"print Nobody.field\n", 1, "line 1: no static field \"Nobody.field\""},
    {"set Ball:Rigidbody2D.gravityScale heavy\n", 1, "line 1: Ball:Rigidbody2D.gravityScale: expected a number"},
    {"call Canvas/Bell:AudioSource.Sing\n", 1, "line 1: AudioSource has no operation \"Sing\""},
    {"load Nowhere\n", 1, "line 1: there is no scene \"Nowhere\""},
    {"load 9\n", 1, "line 1: there is no scene \"9\""},
    {"tap 2000 10\n", 1, "line 1: the point lies outside the 1080 x 1920 screen"},
    {"load 99999999999\n", 1, "line 1: there is no scene \"99999999999\""},
    {"tilt 1e308\n", 2, "line 1: X must lie within 100 of 0, not \"1e308\""},
    {"wait 1\npress 1e39 10\n", 2, "line 2: X must lie within"},
    {"shake 1e39\n", 2, "line 1: a shake is at most 100 g"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, HeadlessRunFailure, ::testing::ValuesIn(kFailingSteps),
                         [](const ::testing::TestParamInfo<FailingStep>& info) {
                             // The scenario text holds spaces, slashes and newlines, which
                             // GoogleTest does not take in a test name, so a name is made from it.
                             return TestNameOfCode(info.param.scenario);
                         });

TEST_F(HeadlessRun, AHugeMistakenWordIsQuotedShort) {
    // The message must quote only the start of the word and give its length; 300 characters bound
    // the whole error text, against a word of a million.
    const std::string word(1'000'000, 'x');
    EXPECT_EQ(Run("wait 1\n" + word + "\n"), 2);
    EXPECT_NE(err_.str().find("line 2: unknown step \"xxxx"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("(1000000 characters)"), std::string::npos) << err_.str();
    EXPECT_LT(err_.str().size(), 300u);
}

TEST_F(HeadlessRun, AFolderGivenAsTheScenarioIsRefused) {
    // Builds its own command line because Run would write a regular file and pass that.
    app::CommandLine line;
    line.scenario = dir_;
    line.contentDir = PRANK_TEST_DATA_DIR "/runner";
    line.memoryPrefs = true;
    EXPECT_EQ(app::RunHeadless(line, out_, err_), 2);
    EXPECT_NE(err_.str().find("is a folder"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
}

TEST_F(HeadlessRun, LoadsScenesByNameAndIndex) {
    // Elsewhere is printed while Other is loaded and Ball after the return to scene 0, so each
    // print works only if the load before it took effect.
    ASSERT_EQ(Run("load Other\nprint Elsewhere:Transform.activeSelf\nload 0\n"
                  "print Ball:Transform.activeSelf\n"),
              0)
        << err_.str();
    EXPECT_EQ(Printed("Elsewhere:Transform.activeSelf"), true);
    EXPECT_EQ(Printed("Ball:Transform.activeSelf"), true);
}

TEST_F(HeadlessRun, BrokenContentStopsTheGameBeforeItStarts) {
    const auto content = dir_ / "content";
    std::filesystem::create_directories(content / "scenes");
    // Three scenes are listed and only A.json is faulty, through the unknown key "oops". The error
    // must name the file and the JSON path down to that key.
    std::ofstream(content / "build.json") << R"({"scenes": [{"name": "A", "file": "scenes/A.json"},
        {"name": "WeaponsSelection", "file": "scenes/Fine.json"},
        {"name": "C", "file": "scenes/Fine.json"}]})";
    std::ofstream(content / "scenes/A.json") << R"({"objects": [{"name": "X", "oops": 1}]})";
    std::ofstream(content / "scenes/Fine.json") << R"({"objects": []})";
    EXPECT_EQ(Run("wait 1\n", 1, content.string()), 2);
    EXPECT_NE(err_.str().find("scenes/A.json: at /objects/0/oops: unknown key"), std::string::npos)
        << err_.str();
    EXPECT_EQ(out_.str(), "");  // nothing ran
}

TEST_F(HeadlessRun, TheShippedDemoScenarioRuns) {
    // Neither a scenario nor a content folder is set, so this run rests on the defaults of
    // CommandLine.
    app::CommandLine line;
    line.memoryPrefs = true;
    EXPECT_EQ(app::RunHeadless(line, out_, err_), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"event\":\"sound.play\""), std::string::npos);
}

// A full-screen ad takes every touch, as on a phone: a scenario cannot work the game through
// the idle interstitial, and can once it has closed it.
TEST_F(HeadlessRun, ATouchUnderAFullScreenAdIsRefusedUntilTheAdIsClosed) {
    const std::string idle =
        "wait 8\nsetpref SelectedWeaponType 3\nset MS_GameManger.GunId 0\nload Gameplay\n"
        "wait 60\n";
    // Each touch gets a game of its own, since the first refused step ends the run.
    for (const char* touch : {"tap 540 1000\n", "press 540 1000\n", "hold 540 1000 1\n",
                              "click Canvas/Gameplay/Leave\n"}) {
        EXPECT_EQ(Run(idle + touch, 1, PRANK_CONTENT_DIR), 1) << touch;
        EXPECT_NE(err_.str().find("line 6: a full-screen interstitial ad covers the game"),
                  std::string::npos)
            << err_.str();
    }
    ASSERT_EQ(Run(idle + "ad close\ntap 540 1000\n", 1, PRANK_CONTENT_DIR), 0) << err_.str();
    bool shot = false;
    for (const auto& line : Lines()) {
        shot = shot || (line["event"] == "sound.play" &&
                        line["clip"].get<std::string>().find("shot") != std::string::npos);
    }
    EXPECT_TRUE(shot) << "the tap after the close fires the pistol";
}

// A second game in one process starts a new run, as a fresh start of the app does: its trace is
// the first one's, line for line (the flags kept for a run, such as the main menu's first visit,
// start again).
TEST_F(HeadlessRun, ASecondGameInTheSameProcessPlaysAsTheFirst) {
    std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/scenarios/bombs.txt");
    const std::string scenario((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(Run(scenario, 1, PRANK_CONTENT_DIR), 0) << err_.str();
    // Kept as a copy, because the next Run clears out_.
    const std::string first = out_.str();
    ASSERT_EQ(Run(scenario, 1, PRANK_CONTENT_DIR), 0) << err_.str();
    EXPECT_EQ(out_.str(), first);
}
