/*
 * Checks how scenario scripts and command-line options are read, and what a parsed script does
 * when it runs. ParseScenario turns text into a flat list of steps, or throws a ScenarioError that
 * carries a line number and a reason; one test covers good steps and a table covers bad ones. Two
 * tests pass the list on to a ScenarioRunner and read the clock of the engine::World it drives,
 * which shows that repeats and the stop time take effect. The last test feeds argument lists to
 * ParseCommandLine and expects std::invalid_argument for the bad ones.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using app::ParseScenario;
using app::ScenarioError;
using engine::TargetPath;

TEST(Scenario, ParsesEveryKindOfStep) {
    const auto steps = ParseScenario(R"(# a comment line
wait 0.5
frames 3
press 540 960   # trailing comment
move 600.5 900
release
hold 10 20 1.5
tap 1 2
shake
shake 5
tilt -0.5
tilt 0.1 -0.9 0.2
click "Canvas/Leave Button"
load 2
load WeaponsSelection
setpref SelectedWeaponType 3
getpref SelectedWeaponType
print Canvas/Panel:Image.fillAmount
print @Camera.orthographicSize
print MS_GameManger.GunId
set MS_GameManger.GunId 2
set Canvas/Title:Text.text "Hello there"
call Gun:MuzzleHandler.Fire
call Gun:MuzzleHandler.SetMode 2
pause
resume
)");
    // Fatal on purpose: with fewer steps, the indexing below would read past the end of the
    // vector.
    ASSERT_EQ(steps.size(), 25u);
    const std::vector<std::string_view> names = {
        "wait",  "frames", "press", "move", "release", "hold",    "tap",     "shake", "shake",
        "tilt",  "tilt",   "click", "load", "load",    "setpref", "getpref", "print", "print",
        "print", "set",    "set",   "call", "call",    "pause",   "resume"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].name(), names[i]) << "step " << i;
    }
    // Step kinds share fields. The time of both "wait" and "hold" lands in seconds, and x holds a
    // pointer position, the strength of a shake or the first tilt value, depending on the step.
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].frames, 3);
    EXPECT_DOUBLE_EQ(steps[3].x, 600.5);
    EXPECT_EQ(steps[5].name(), "hold");
    EXPECT_DOUBLE_EQ(steps[5].seconds, 1.5);
    EXPECT_DOUBLE_EQ(steps[7].x, 3.5);  // a default shake clears the 3 g threshold of the guns
    EXPECT_DOUBLE_EQ(steps[8].x, 5);
    EXPECT_DOUBLE_EQ(steps[9].y, -1);  // tilt keeps gravity unless told
    EXPECT_DOUBLE_EQ(steps[10].z, 0.2);
    EXPECT_EQ(steps[11].text, "Canvas/Leave Button");
    EXPECT_EQ(steps[14].count, 3);
    // The spelling picks the kind of target: "path:Component.field" names a component on one
    // object, a leading "@" the first of a type, and a bare "Name.field" a static. The static
    // keeps its whole dotted name in field, while the others are split into parts.
    EXPECT_EQ(steps[16].target.kind, TargetPath::Kind::ObjectComponent);
    EXPECT_EQ(steps[16].target.objectPath, "Canvas/Panel");
    EXPECT_EQ(steps[16].target.component, "Image");
    EXPECT_EQ(steps[16].target.field, "fillAmount");
    EXPECT_EQ(steps[17].target.kind, TargetPath::Kind::FirstOfType);
    EXPECT_EQ(steps[17].target.component, "Camera");
    EXPECT_EQ(steps[18].target.kind, TargetPath::Kind::Static);
    EXPECT_EQ(steps[18].target.field, "MS_GameManger.GunId");
    // The quotes keep the space inside one value and are not part of it.
    EXPECT_EQ(steps[20].text, "Hello there");
    // A value for "call" stays text, unlike the "setpref" value above, which is parsed into a
    // number.
    EXPECT_EQ(steps[22].argument, "2");
    EXPECT_EQ(steps[24].name(), "resume");
}

struct BadLine {
    const char* line;
    const char* reasonPart;
    int at = 4;  // the line the error names: the row's first unless the row says otherwise
};

class BadScenarioLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScenarioLine, StopsWithItsLineNumberAndReason) {
    const std::string text = std::string("wait 1\n\n# fine so far\n") + GetParam().line + "\n";
    try {
        ParseScenario(text);
        FAIL() << "accepted: " << GetParam().line;
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.line(), GetParam().at);
        // Only a part of the reason is compared, so the wording around it may change without
        // touching the table.
        EXPECT_NE(e.reason().find(GetParam().reasonPart), std::string::npos)
            << GetParam().line << " gave: " << e.reason();
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether what() begins with "line N: ".
        EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(GetParam().at) + ": ", 0),
                  0u);
    }
}

// clang-format off
const BadLine kBadLines[] = {
    {"jump 3", "unknown step \"jump\""},
    {"wait", "expected \"wait SECONDS\""},
    {"wait soon", "the time must be a number"},
    {"wait -1", "may not be negative"},
    {"wait 1 2", "expected \"wait SECONDS\""},
    {"frames 0", "from 1 to an hour"},
    {"wait 99999", "at most an hour"},
    {"frames 2.5", "whole number"},
    {"press 10", "expected \"press X Y\""},
    {"press ten 20", "X must be a number"},
    {"move 1 nan", "Y must be a number"},
    {"hold 1 2", "expected \"hold X Y SECONDS\""},
    {"tap 1 2 3", "expected \"tap X Y\""},
    {"shake strong", "the strength must be a number"},
    {"tilt", "expected \"tilt X [Y [Z]]\""},
    {"click", "expected \"click PATH\""},
    {"click \"Canvas/Open", "quote is not closed"},
    {"setpref Key", "expected \"setpref KEY VALUE\""},
    {"setpref Key 1.5", "whole number"},
    {"setpref Key 4294967296", "32 bits"},
    {"print Canvas/Panel", "needs Component.field"},
    {"print :Image.color", "no object path"},
    {"print @Camera", "needs Component.field"},
    {"print Camera.", "needs Component.field"},
    {"set MS_GameManger.GunId", "expected \"set TARGET VALUE\""},
    {"call MS_GameManger.Fire", "call needs PATH:Component.Operation"},
    {"release now", "expected \"release\""},
    {"repeat 0", "from 1 to"},
    {"repeat many", "the count must be a number"},
    {"end", "without a \"repeat\""},
    {"repeat 2\nwait 1", "has no \"end\""},
    {"ad", "expected \"ad close|watch|fail FORMAT|UNIT|fill FORMAT|UNIT\""},
    {"ad skip", "close, watch, fail or fill, not \"skip\""},
    {"ad close now", "\"ad close\" takes nothing more"},
    {"ad fail", "needs a format or an ad-unit id"},
    {"ad fill video", "\"video\" is no format"},
    {"ad fail ca-app-pub-123/456", "no ad-unit id"},
    {"offline now", "expected \"offline\""},
    {"online 1", "expected \"online\""},
    {"back twice", "expected \"back\""},
    // Nested repeats multiply: the whole run is bounded, not each line.
    {"repeat 100000\nrepeat 100000\nframes 1\nend\nend", "more than 5184000 steps", 6},
    {"repeat 1000\nwait 3600\nend", "wait more than 86400 s of game time", 5},
    {"repeat 2\nhold 1 1 3600\nend\nrepeat 24\nwait 3600\nend", "more than 86400 s", 8},
    {"repeat 10000\nframes 216000\nend", "more than 5184000 frames", 5},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, BadScenarioLine, ::testing::ValuesIn(kBadLines),
                         [](const ::testing::TestParamInfo<BadLine>& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores, while the rows hold spaces, quotes and newlines.
                             return TestNameOfCode(info.param.line);
                         });

// The action goes into text and the format or ad-unit id into argument, with the slash in the id
// kept.
TEST(Scenario, AdStepsTheInternetAndBackReadAsTheySay) {
    const auto steps = ParseScenario(
        "ad close\nad watch\nad fail rewarded\nad fill ca-app-pub-7391846205517638/1846203957\n"
        "offline\nonline\nback\n");
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].name(), "ad");
    EXPECT_EQ(steps[0].text, "close");
    EXPECT_EQ(steps[1].text, "watch");
    EXPECT_EQ(steps[2].text, "fail");
    EXPECT_EQ(steps[2].argument, "rewarded");
    EXPECT_EQ(steps[3].text, "fill");
    EXPECT_EQ(steps[3].argument, "ca-app-pub-7391846205517638/1846203957");
    EXPECT_EQ(steps[4].name(), "offline");
    EXPECT_EQ(steps[5].name(), "online");
    EXPECT_EQ(steps[6].name(), "back");
}

TEST(Scenario, RepeatsRunTheirBlockAsOftenAsTheySayAndNest) {
    const auto steps =
        ParseScenario("repeat 3\nframes 1\nrepeat 2\nframes 2\nend\nend\nframes 5\n");
    ASSERT_EQ(steps.size(), 7u);
    // match is an index into the step list, not a line number. "repeat" and "end" stay in the list
    // as steps, so the outer repeat at 0 closes at 5 and the inner one at 2 closes at 4.
    EXPECT_EQ(steps[0].match, 5u);
    EXPECT_EQ(steps[2].match, 4u);
    engine::World world;
    app::ScenarioRunner runner(world, 0.01);
    runner.Run(steps);
    // 3 x (1 + 2 x 2) + 5 frames
    EXPECT_EQ(world.time().frameCount(), 20);
}

TEST(Scenario, AHundredThousandNestedRepeatsAreRefusedWhereTheyPassTheBound) {
    std::string text = "wait 1\n\n# fine so far\n";
    for (int i = 0; i < 100000; ++i) {
        text += "repeat 2\n";
    }
    // Every repeat is closed, so a missing "end" cannot be the reason for the refusal. The full
    // product, 2^100000, fits no built-in integer, so the bound has to be checked as the repeats
    // open: 2^22 is 4194304 and 2^23 is 8388608.
    for (int i = 0; i < 100000; ++i) {
        text += "end\n";
    }
    try {
        ParseScenario(text);
        FAIL() << "accepted";
    } catch (const ScenarioError& e) {
        // The first line and the 23 repeats from line 4 on run 2^23 steps, past the 5184000 a
        // day of one-frame steps allows; 22 of them stay under it.
        EXPECT_EQ(e.line(), 26) << e.what();
        EXPECT_NE(e.reason().find("repeats multiplied out"), std::string::npos) << e.what();
    }
}

TEST(Scenario, AStopTimeEndsTheRunBeforeTheFirstStepThatStartsAfterIt) {
    const auto steps = ParseScenario("repeat 100\nwait 1\nend\n");
    engine::World world;
    app::ScenarioRunner runner(world, 0.25);
    // Set before Run. Ten waits of 1 s bring the clock to 10; the eleventh would start exactly at
    // the stop time and must not run, or the clock would read 11.
    runner.StopAt(10);
    runner.Run(steps);
    EXPECT_NEAR(world.time().time(), 10.0, 1e-9);
}

TEST(CommandLine, ReadsOptionsAndRefusesBadOnes) {
    const auto line =
        app::ParseCommandLine({"--scenario", "s.txt", "--seed", "42", "--prefs", "p.db", "--fps",
                               "30", "--audio-out", "run.wav", "--stop-at", "7200"});
    EXPECT_EQ(line.scenario, "s.txt");
    EXPECT_EQ(line.stopAt, 7200.0);
    EXPECT_EQ(line.audioOut, "run.wav");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.prefsFile, "p.db");
    EXPECT_DOUBLE_EQ(line.fps, 30);

    // Rows cover options lacking their value, values that are malformed or out of range, an
    // unknown option, and two options that exclude each other. Each row needs at least one entry,
    // because the failure message reads args[0].
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},      {"--seed", "-1"},    {"--seed", "x"},
        {"--fps", "0"},  {"--fly"},           {"--prefs", "a", "--memory-prefs"},
        {"--audio-out"}, {"--stop-at", "-5"}, {"--stop-at", "1e9"},
        {"--stop-at"}};
    for (const auto& args : bad) {
        EXPECT_THROW(app::ParseCommandLine(args), std::invalid_argument) << args[0];
    }
}
