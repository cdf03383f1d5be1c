/*
 * Plays one ads scenario without a window and checks that single run from four sides: its exit
 * code, its trace, its event log and its screenshots. The suite's set-up does all the running and
 * leaves the results in static members; the tests only read them, so they may run in any order.
 * Trace lines are picked out by event name and compared in the order they were written, and the
 * log is held against the same trace.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Picture.h"
#include "app/HeadlessRun.h"
#include "engine/Clock.h"
#include "engine/Trace.h"
#include "platform/EventLog.h"

namespace {

namespace fs = std::filesystem;

/// Runs the shipped ads scenario from a folder of its own (its screenshots land in the shots
/// folder there), with the
/// event log in a file there, and keeps the trace, the log and the pictures.
class AdsScenario : public ::testing::Test {
protected:
    // Runs once before the first test, so all tests share one run. The process id keeps test
    // processes running at the same time apart, and the folder is emptied first because an id can
    // come round again with old files under it.
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("ads-scenario-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path previous = fs::current_path();
        // The working folder belongs to the whole process, so it is changed just for the run and
        // put back before the results are read.
        fs::current_path(folder_);
        app::CommandLine line;
        line.scenario = std::string(PRANK_CONTENT_DIR) + "/scenarios/ads.txt";
        line.memoryPrefs = true;
        line.eventsFile = folder_ / "events.db";
        std::ostringstream out;
        std::ostringstream err;
        code_ = app::RunHeadless(line, out, err);
        errors_ = err.str();
        fs::current_path(previous);
        std::istringstream in(out.str());
        std::string text;
        // The run writes one JSON document per line; a line that does not parse throws here and
        // fails the set-up.
        while (std::getline(in, text)) {
            trace_.push_back(nlohmann::json::parse(text));
        }
        engine::Clock clock;
        engine::Trace unused;
        // A second log object opened on the file after the run, so the events compared are those
        // that reached the file.
        platform::EventLog log(line.eventsFile, clock, unused);
        events_ = log.ReadAll();
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // Keeps the trace's order, which the tests compare. Every trace line must have an "event" key,
    // since this const lookup does not add a missing one.
    static std::vector<nlohmann::json> Named(const std::string& event) {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace_) {
            if (e["event"] == event) {
                out.push_back(e);
            }
        }
        return out;
    }
    // The values come back as JSON text: a boolean gives true, while a string would keep its
    // quotes.
    static std::vector<std::string> Prints() {
        std::vector<std::string> out;
        for (const auto& e : Named("print")) {
            out.push_back(e["value"].dump());
        }
        return out;
    }
    static int Logged(const std::string& service, const std::string& name) {
        int n = 0;
        for (const auto& e : events_) {
            n += e.service == service && e.name == name;
        }
        return n;
    }
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a picture.
    static Picture Shot(const std::string& file) {
        SDL_Surface* surface = IMG_Load((folder_ / "shots" / file).string().c_str());
        EXPECT_NE(surface, nullptr) << file;
        Picture picture(surface);
        SDL_FreeSurface(surface);
        return picture;
    }

    static inline fs::path folder_;
    // Starts at -1 so that a run that never finished cannot pass for the success code 0.
    static inline int code_ = -1;
    static inline std::string errors_;
    static inline std::vector<nlohmann::json> trace_;
    static inline std::vector<platform::EventLog::Event> events_;
};

TEST_F(AdsScenario, RunsEveryStep) {
    EXPECT_EQ(code_, 0) << errors_;
}

TEST_F(AdsScenario, TheSplashRunsAtStartThenTheRewardsAreSettledAsWatched) {
    // splash running, splash ended, watched to the end, closed early, asked for offline
    EXPECT_EQ(Prints(), (std::vector<std::string>{"true", "false", "true", "false", "false"}));
    // Step and format are joined into one string, so a single comparison checks both and their
    // order.
    std::vector<std::string> steps;
    for (const auto& e : Named("ad.step")) {
        steps.push_back(std::string(e["step"]) + " " + std::string(e["format"]));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"watch rewarded", "close rewarded",
                                               "close interstitial", "close appopen"}));
    std::vector<std::string> shows;
    for (const auto& e : Named("adnet")) {
        if (e["what"] == "show") {
            shows.push_back(e["format"]);
        }
    }
    EXPECT_EQ(shows, (std::vector<std::string>{"rewarded", "rewarded", "interstitial", "appopen"}))
        << "the offline request shows nothing";
    // One more than the two rewarded shows above: the request made offline is traced too.
    EXPECT_EQ(Named("ads.rewarded").size(), 3u);
    const auto internet = Named("reachability");
    ASSERT_EQ(internet.size(), 2u);
    EXPECT_EQ(internet[0]["state"], "NotReachable");
    EXPECT_EQ(internet[1]["state"], "ReachableViaLocalAreaNetwork");
}

TEST_F(AdsScenario, TheEventLogHoldsEveryAnalyticsEventOfTheTrace) {
    const auto sent = Named("analytics");
    // Must stop on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(events_.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(events_[i].service, sent[i]["service"]);
        EXPECT_EQ(events_[i].name, sent[i]["name"]);
        EXPECT_EQ(events_[i].params, sent[i]["params"]);
    }
    EXPECT_EQ(Logged("firebase", "ShownRewardedUnlockLightSaberBG"), 2);
    EXPECT_EQ(Logged("firebase", "ShownInterstitialIdleScreenAd"), 1);
    EXPECT_EQ(Logged("firebase", "AppOpenShownFlouringId0"), 1);
    EXPECT_EQ(Logged("gameanalytics", "ShownRewardedUnlockLightSaberBG"), 2);
    // A format that was never logged reads as 0 here and fails its check below.
    std::map<std::string, int> revenue;
    int rewards = 0;
    for (const auto& e : events_) {
        if (e.name == "ad_impression") {
            ++revenue[e.params["ad_format"]];
        }
        // The name is tested first, so "action" is looked up only in "ad" events.
        if (e.name == "ad" && e.params["action"] == "RewardReceived") {
            ++rewards;
        }
    }
    EXPECT_EQ(revenue["Admob_Rewarded"], 2);
    EXPECT_EQ(revenue["Admob_Interstitial"], 1);
    EXPECT_EQ(revenue["Admob_AppOpen"], 1);
    // Only a lower bound for the banner and the MREC, unlike the exact counts of the full-screen
    // formats.
    EXPECT_GE(revenue["Admob_Banner"], 1);
    EXPECT_GE(revenue["Admob_MREC"], 1);
    EXPECT_EQ(rewards, 1) << "only the ad watched to its end";
}

TEST_F(AdsScenario, TheScreenshotsShowTheAdsAsAPlayerSeesThem) {
    const std::uint32_t bannerFill = 0xF6F8FA;
    const std::uint32_t mrecFill = 0xECF2FF;
    const std::uint32_t rewardBar = 0xFFC400;
    const Picture menu = Shot("ads-banner.png");
    // Heights count up from the bottom: 1920 - 80 = 1840 lies 80 pixels below the top edge.
    EXPECT_TRUE(Picture::Near(menu.At(20, 1920 - 80), bannerFill, 2))
        << "the banner strip at the top, where the main menu puts it once loaded";
    const Picture mrec = Shot("ads-mrec.png");
    EXPECT_TRUE(Picture::Near(mrec.At(540, 1920 - 60), mrecFill, 2))
        << "the 300 x 250 box at the top";
    const Picture rewarded = Shot("ads-rewarded.png");
    int barPixels = 0;
    // Samples a grid of 78 columns by 50 rows, 3900 points, so the check does not hang on the
    // bar's exact place or length.
    for (int x = 150; x < 930; x += 10) {
        for (int y = 700; y < 900; y += 4) {
            barPixels += Picture::Near(rewarded.At(x, y), rewardBar, 4);
        }
    }
    EXPECT_GT(barPixels, 20) << "the countdown's bar and text";
    const Picture interstitial = Shot("ads-interstitial.png");
    EXPECT_TRUE(Picture::Near(interstitial.At(20, 20), 0x12141A, 2)) << "the whole screen covered";
    // The point (922, 1762), 158 pixels in from the right and top edges; the tolerance is wider
    // than for the flat fills.
    EXPECT_TRUE(Picture::Near(interstitial.At(1080 - 48 - 110, 1920 - 48 - 110), 0xFFFFFF, 30))
        << "its close button";
}

}  // namespace
