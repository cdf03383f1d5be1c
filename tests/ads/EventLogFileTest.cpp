#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/AdServices.h"
#include "platform/EventLog.h"
#include "support/OtherConnection.h"

// The analytics event log in a file that another program holds, that cannot be opened, or that
// another game writes at the same time: the game plays on as if nothing were wrong, never
// waits on the file, and loses no event it could keep.

namespace {

namespace fs = std::filesystem;
using platform::EventLog;

constexpr double kFrame = 1.0 / 60;

// A world with the game's analytics services writing to a file of the test's own folder.
struct LoggingGame {
    explicit LoggingGame(const fs::path& file) {
        platform::AdServicesOptions options;
        options.eventLogFile = file;
        platform::InstallAdServices(world, options);
    }
    EventLog& log() { return *world.Service<EventLog>(); }
    // One frame in which the game sends one event.
    void Frame(int n) {
        log().Append("firebase", "Frame", {{"n", n}});
        world.Step(kFrame);
    }
    std::size_t Warnings(const std::string& fragment) {
        std::size_t count = 0;
        for (const auto& line : world.log().Lines()) {
            count += line.level == engine::Log::Level::Warning &&
                     line.text.find(fragment) != std::string::npos;
        }
        return count;
    }

    engine::World world;
};

class EventLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("prank-events-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                "-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(dir_));
        file_ = dir_ / "events.db";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(EventLogFileTest, AnotherProgramHoldingTheFileNeitherStopsNorHoldsUpAFrame) {
    std::optional<LoggingGame> game(std::in_place, file_);
    game->Frame(0);
    const std::int64_t run = game->log().run();
    ASSERT_GT(run, 0);
    ASSERT_EQ(game->log().counters().written, 1u);

    OtherConnection holder(file_);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    constexpr int kLockedFrames = 600;  // ten seconds of play
    for (int n = 1; n <= kLockedFrames; ++n) {
        game->Frame(n);
    }
    // Every frame found the file busy and was told at once not to wait: the busy timeout is
    // zero, by the log's own count rather than by a clock.
    const EventLog::Counters& locked = game->log().counters();
    EXPECT_EQ(locked.written, 1u);
    EXPECT_EQ(locked.failedWrites, static_cast<std::uint64_t>(kLockedFrames));
    EXPECT_GE(locked.busyAnswers, static_cast<std::uint64_t>(kLockedFrames));
    EXPECT_EQ(game->log().Waiting(), static_cast<std::size_t>(kLockedFrames));
    EXPECT_EQ(game->Warnings("cannot be written"), 1u) << "one line, not one a frame";

    ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK);
    game->Frame(kLockedFrames + 1);
    EXPECT_EQ(game->log().Waiting(), 0u);
    EXPECT_EQ(game->log().counters().dropped, 0u);
    game.reset();  // the run ends as any run does

    EXPECT_EQ(holder.Query("SELECT count(*) FROM events WHERE run = " + std::to_string(run)),
              std::to_string(kLockedFrames + 2));
    // In the order they were sent, none twice.
    EXPECT_EQ(holder.Query("SELECT count(*) FROM (SELECT json_extract(params, '$.n') AS n, "
                           "row_number() OVER (ORDER BY id) - 1 AS i FROM events) WHERE n <> i"),
              "0");
}

TEST_F(EventLogFileTest, PastItsBoundTheBufferDropsTheOldestAndCountsThem) {
    LoggingGame game(file_);
    game.Frame(0);
    OtherConnection holder(file_);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    constexpr std::size_t kOver = 25;
    for (std::size_t n = 1; n <= EventLog::kMaxWaiting + kOver; ++n) {
        game.log().Append("firebase", "Frame", {{"n", n}});
    }
    game.world.Step(kFrame);
    EXPECT_EQ(game.log().Waiting(), EventLog::kMaxWaiting);
    EXPECT_EQ(game.log().counters().dropped, kOver);

    ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK);
    game.world.Step(kFrame);
    EXPECT_EQ(game.log().Waiting(), 0u);
    EXPECT_EQ(holder.Query("SELECT count(*) FROM events"),
              std::to_string(EventLog::kMaxWaiting + 1));
    EXPECT_EQ(holder.Query("SELECT json_extract(params, '$.n') FROM events ORDER BY id "
                           "LIMIT 1 OFFSET 1"),
              std::to_string(kOver + 1));
}

TEST_F(EventLogFileTest, TwoGamesOnOneFileNeverShareARun) {
    // Both open before either writes, as two games started together do.
    LoggingGame first(file_);
    LoggingGame second(file_);
    EXPECT_NE(first.log().run(), second.log().run());
    first.Frame(1);
    second.Frame(2);
    first.Frame(3);

    OtherConnection check(file_);
    EXPECT_EQ(check.Query("SELECT count(DISTINCT run) FROM events"), "2");
    EXPECT_EQ(check.Query("SELECT group_concat(json_extract(params, '$.n')) FROM events WHERE "
                          "run = " +
                          std::to_string(first.log().run())),
              "1,3");
    // A third game later on counts on from both.
    LoggingGame third(file_);
    EXPECT_EQ(third.log().run(), std::max(first.log().run(), second.log().run()) + 1);
}

TEST_F(EventLogFileTest, AFileThatCannotBeOpenedIsPlayedWithoutWithOneLine) {
    fs::create_directory(file_);  // a folder where the file should be
    LoggingGame game(file_);
    EXPECT_FALSE(game.log().Open());
    for (int n = 0; n < 60; ++n) {
        game.Frame(n);
    }
    EXPECT_EQ(game.Warnings("cannot be used"), 1u);
    EXPECT_EQ(game.Warnings("the game plays on without recording analytics events"), 1u);
    EXPECT_EQ(game.log().Waiting(), 0u) << "nothing is held for a file that is not there";
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(fs::is_empty(file_));
}

}  // namespace
