/*
 * Plays two shipped scenarios headless, the second on the settings the first left behind, and
 * checks the traces, the stored unlock and the pictures on disk. Both runs happen once, before the
 * first test, and their results are kept in static members that the tests only read, so the tests
 * can run in any order. Each test first asserts the exit code, since a run that failed would make
 * the later checks meaningless.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

/// A run of a shipped scenario on a settings file: its trace, its exit code and its errors.
struct ScenarioRun {
    // Starts as a failure, so a run that never took place can't pass for a good one.
    int code = -1;
    std::string errors;
    std::vector<nlohmann::json> trace;

    // Returns copies in trace order; an event that never happened gives an empty list.
    std::vector<nlohmann::json> Named(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace) {
            if (e["event"] == event) {
                out.push_back(e);
            }
        }
        return out;
    }
    /// What the scenario's print and getpref steps read, in order.
    std::vector<std::string> Read() const {
        std::vector<std::string> out;
        for (const auto& e : trace) {
            if (e["event"] == "print" || e["event"] == "pref") {
                // dump() keeps the JSON type visible: a string comes out with its quotes, as
                // "\"x3\"", while a number is 1 and a missing value null, so the number 1 and the
                // text "1" can't be confused.
                out.push_back(e["value"].dump());
            }
        }
        return out;
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const auto& e : Named("scene.load")) {
            out.push_back(e["name"]);
        }
        return out;
    }
    int Writes(const std::string& key) const {
        int n = 0;
        for (const auto& e : Named("setting.write")) {
            // The comparison counts as 1 or 0, so n ends as the number of writes to exactly this
            // key.
            n += e["key"] == key;
        }
        return n;
    }
};

// Needs every line of the run's output to be one JSON object: parse throws on anything else.
// Errors go to a stream of their own, so they don't mix with the trace.
ScenarioRun Play(const std::string& scenario, const fs::path& settings) {
    app::CommandLine line;
    line.scenario = std::string(PRANK_CONTENT_DIR) + "/scenarios/" + scenario;
    line.prefsFile = settings;
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRun run;
    run.code = app::RunHeadless(line, out, err);
    run.errors = err.str();
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        run.trace.push_back(nlohmann::json::parse(text));
    }
    return run;
}

/// The journey and its return, one after the other on one settings file, run from a folder of
/// their own as from the repository's root: their screenshots land in the shots folder there.
class Journey : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("journey-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would bring old settings and
        // pictures into the counts.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path previous = fs::current_path();
        // The working folder belongs to the whole process, so it is changed only for the two runs
        // and then put back. The settings path is absolute and unaffected by it.
        fs::current_path(folder_);
        first_ = Play("journey.txt", folder_ / "settings.db");
        // Must come second and on the same file, as it relies on the unlock that the first run
        // stored.
        second_ = Play("journey_return.txt", folder_ / "settings.db");
        fs::current_path(previous);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    static inline fs::path folder_;
    static inline ScenarioRun first_;
    static inline ScenarioRun second_;
};

}  // namespace

TEST_F(Journey, TheFirstRunGoesTheWholeWayThroughTheMenusAndUnlocksTheRevolverOnce) {
    ASSERT_EQ(first_.code, 0) << first_.errors;
    EXPECT_EQ(first_.Scenes(), (std::vector<std::string>{"MainMenu", "WeaponsSelection", "Gameplay",
                                                         "WeaponsSelection", "MainMenu",
                                                         "WeaponsSelection", "Gameplay"}));
    const auto rewarded = first_.Named("ads.rewarded");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0]["placement"], "UnlockedWeapon_2_From_HandGun");
    EXPECT_EQ(first_.Writes("HandGun_1"), 1);
    EXPECT_EQ(first_.Read(), (std::vector<std::string>{"null", "1", "false", "\"Revolver\"",
                                                       "\"x3\"", "\"Jedi Blue\""}))
        << "locked, unlocked by the ad, its badge gone, played, three shots, then the saber";
    EXPECT_EQ(first_.Named("screenshot").size(), 14u);
    for (const auto& shot : first_.Named("screenshot")) {
        const fs::path file = shot["file"].get<std::string>();
        // The first part of the path must be the folder's name, which also rules out an absolute
        // path; the file is then looked for under the run's folder.
        EXPECT_EQ(*file.begin(), "shots") << file;
        EXPECT_TRUE(fs::exists(folder_ / file)) << file;
    }
}

TEST_F(Journey, BothRunsLeaveTheirPicturesInTheShotsFolderAndNoneBesideTheRun) {
    ASSERT_EQ(first_.code, 0) << first_.errors;
    ASSERT_EQ(second_.code, 0) << second_.errors;
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        beside.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"events.db", "settings.db", "shots"}))
        << "the settings, the analytics log beside them, and the pictures' folder";
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "shots")) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    // The return's pictures need names of their own: one that reused a name would overwrite the
    // journey's picture and leave fewer than 14 + 3 = 17.
    EXPECT_EQ(pictures, 17u) << "fourteen of the journey, three of its return";
}

TEST_F(Journey, TheNextRunOnTheSameSettingsFindsTheRevolverStillUnlocked) {
    ASSERT_EQ(second_.code, 0) << second_.errors;
    EXPECT_TRUE(second_.Named("ads.rewarded").empty()) << "no ad is offered for it again";
    EXPECT_EQ(second_.Writes("HandGun_1"), 0) << "nothing is unlocked twice";
    // The leading "1" is the unlock read back from the file, where the first run's first reading
    // was "null".
    EXPECT_EQ(second_.Read(),
              (std::vector<std::string>{"1", "false", "true", "\"Revolver\"", "\"x5\""}))
        << "stored, no badge, the next one still locked, played at once";
    EXPECT_EQ(second_.Scenes(),
              (std::vector<std::string>{"MainMenu", "WeaponsSelection", "Gameplay"}));
}
