#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"

// The hour-long scenarios the play benchmark measures must really play an hour of the item in
// use: every round ends with the item spent and the panel's button bringing it back.

namespace {

struct HourScenario {
    const char* file;
    int rounds;       // repeats in the file
    int extraClicks;  // clicks before the rounds (a fire mode)
};

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

void PrintTo(const HourScenario& s, std::ostream* out) {
    *out << s.file;
}

class HourScenarios : public ::testing::TestWithParam<HourScenario> {};

}  // namespace

TEST_P(HourScenarios, EveryRoundSpendsTheItemAndBringsItBack) {
    app::CommandLine line;
    line.scenario = std::string(PRANK_CONTENT_DIR) + "/scenarios/" + GetParam().file;
    line.memoryPrefs = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(line, out, err), 0) << err.str();
    const std::string trace = out.str();
    const auto rounds = static_cast<std::size_t>(GetParam().rounds);
    // The panel opens once a round (with its medium rectangle), and its button is tapped.
    EXPECT_EQ(Count(trace, "\"event\":\"ads.mrec.show\""), rounds);
    EXPECT_EQ(Count(trace, "\"event\":\"ui.click\""),
              rounds + static_cast<std::size_t>(GetParam().extraClicks));
    // And it lasts an hour of game time: the last line is stamped past 3600 s.
    const std::size_t last = trace.rfind("{\"t\":");
    ASSERT_NE(last, std::string::npos);
    EXPECT_GE(std::stod(trace.substr(last + 5)), 3600.0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HourScenarios,
                         ::testing::Values(HourScenario{"saber_hour.txt", 240, 0},
                                           HourScenario{"pistol_hour.txt", 655, 1}),
                         [](const ::testing::TestParamInfo<HourScenario>& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('_'));
                         });
