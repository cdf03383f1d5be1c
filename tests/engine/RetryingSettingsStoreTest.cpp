/*
 * Tests a settings store wrapper that keeps the writes its underlying store refuses, answers reads
 * from them and tries them again until they land. Refused writes wait in order, and a later write,
 * an update after a second of real time or the wrapper's destruction tries them, oldest first. The
 * first refusal is logged and passed to a callback; further ones stay quiet until the waiting
 * writes have landed. One fixture uses a fake store that fails on command, the other a real SQLite
 * file blocked by a lock or a size limit.
 */
#include "engine/RetryingSettingsStore.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "support/DiskLimitChild.h"
#include "support/OtherConnection.h"

namespace {

namespace fs = std::filesystem;
using engine::Clock;
using engine::Log;
using engine::RetryingSettingsStore;
using engine::SqliteSettingsStore;
using Write = std::pair<std::string, std::int32_t>;
using Writes = std::vector<Write>;

// A store that refuses writes while told to, as a full disk does, and notes what it was asked.
class RefusingStore final : public engine::SettingsStore {
public:
    bool refusing = false;
    int tries = 0;
    // Keeps order and repeats, which a lookup by key cannot show: a = 1, b = 2, a = 3 stays three
    // entries.
    Writes landed;

    std::optional<std::int32_t> Get(const std::string& key) const override {
        return memory_.Get(key);
    }
    void Set(const std::string& key, std::int32_t value) override {
        // Counted before the refusal, so failed attempts show up too.
        ++tries;
        if (refusing) {
            throw std::runtime_error("cannot write stored setting '" + key + "': disk full");
        }
        memory_.Set(key, value);
        landed.emplace_back(key, value);
    }

private:
    engine::MemorySettingsStore memory_;
};

class RetryingSettingsStoreTest : public ::testing::Test {
protected:
    RetryingSettingsStoreTest() : store_(durable_, clock_, log_) {
        store_.OnFailure([this] { ++failures_; });
    }

    // One frame of `seconds` real time, as the world runs it: the clock, then the store's turn.
    void Frame(double seconds) {
        // The clock has to move first: the update judges by real time whether a retry is due.
        clock_.BeginFrame(seconds);
        store_.Update();
    }

    RefusingStore durable_;
    Clock clock_;
    Log log_;
    // Declared after the store, clock and log it is built on, since members are initialised in
    // declaration order. It is also destroyed before them, and its destructor may still write and
    // log.
    RetryingSettingsStore store_;
    int failures_ = 0;
};

TEST_F(RetryingSettingsStoreTest, ARefusedWriteIsKeptReadBackAndReportedOnce) {
    store_.Set("HandGun_0", 1);
    durable_.refusing = true;
    store_.Set("BGIndex", 2);
    store_.Set("SoundToggle", 0);
    store_.Set("BGIndex", 3);

    EXPECT_EQ(store_.Get("HandGun_0"), 1);
    EXPECT_EQ(store_.Get("BGIndex"), 3);  // the latest of two waiting writes
    EXPECT_EQ(store_.Get("SoundToggle"), 0);
    // Both BGIndex writes count: they are held as separate entries and not merged by key.
    EXPECT_EQ(store_.Waiting(), 3u);
    EXPECT_EQ(durable_.landed, (Writes{{"HandGun_0", 1}}));

    const auto errors = log_.Errors();
    // Three writes were refused but only the first is reported, which is why the message names
    // BGIndex.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write stored setting 'BGIndex': disk full"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("tries again every second"), std::string::npos) << errors[0];
    EXPECT_EQ(failures_, 1);
}

TEST_F(RetryingSettingsStoreTest, WaitingWritesAreTriedOncePerSecondOfRealTimeAndLandInOrder) {
    clock_.timeScale(0);  // the game's clock stands still; real time goes on
    durable_.refusing = true;
    store_.Set("a", 1);
    store_.Set("b", 2);
    store_.Set("a", 3);
    // How many tries these writes took is left open; only the growth from here on is checked.
    const int triesAfterWrites = durable_.tries;  // each later write tried the waiting ones

    std::vector<double> triedAt;
    for (int frame = 0; frame < 12; ++frame) {  // three seconds
        const int before = durable_.tries;
        // A quarter second is exact in binary, so frames 4, 8 and 12 end at precisely 1.0, 2.0 and
        // 3.0 and the times can be compared for equality.
        Frame(0.25);
        if (durable_.tries != before) {
            triedAt.push_back(clock_.realtimeSinceStartup());
        }
    }
    EXPECT_EQ(triedAt, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(durable_.tries, triesAfterWrites + 3);  // one write tried each time, the oldest
    EXPECT_EQ(log_.Errors().size(), 1u);
    EXPECT_EQ(failures_, 1);

    durable_.refusing = false;
    // The last try was at 3.0, so 3.5 is too early and 4.0 is due. That one try then carries on
    // through all three writes, since none is refused.
    Frame(0.5);
    EXPECT_EQ(store_.Waiting(), 3u);  // not yet a second since the last try
    Frame(0.5);
    EXPECT_EQ(store_.Waiting(), 0u);
    // The order decides the final value: if a = 1 landed after a = 3, the old value would win.
    EXPECT_EQ(durable_.landed, (Writes{{"a", 1}, {"b", 2}, {"a", 3}}));
    EXPECT_EQ(store_.Get("a"), 3);
    EXPECT_TRUE(log_.Contains("stored settings are written again: 3 waiting writes saved"));
    EXPECT_EQ(log_.Errors().size(), 1u);
}

TEST_F(RetryingSettingsStoreTest, ALaterWriteTakesTheWaitingOnesAlongFirst) {
    durable_.refusing = true;
    store_.Set("a", 1);
    store_.Set("b", 2);
    durable_.refusing = false;
    // "c" could be stored right away, but "a" and "b" go first. Otherwise an older waiting write
    // could later overwrite a newer one of the same key.
    store_.Set("c", 3);  // no frame in between
    EXPECT_EQ(durable_.landed, (Writes{{"a", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_EQ(store_.Waiting(), 0u);
}

TEST_F(RetryingSettingsStoreTest, TroubleAfterARecoveryIsReportedAgain) {
    durable_.refusing = true;
    store_.Set("a", 1);
    durable_.refusing = false;
    // A full second makes the retry due, and landing the only waiting write ends the trouble. The
    // next refusal then counts as new, giving a second error and a second callback.
    Frame(1);
    ASSERT_EQ(store_.Waiting(), 0u);
    durable_.refusing = true;
    store_.Set("b", 2);
    EXPECT_EQ(log_.Errors().size(), 2u);
    EXPECT_EQ(failures_, 2);
}

TEST_F(RetryingSettingsStoreTest, ClosingTriesOnceMoreAndNamesWhatIsLost) {
    struct Case {
        const char* name;
        bool refusingAtClose;
        Writes landed;
        // Includes the report of the first refusal: 1 means nothing was lost at closing, 2 adds
        // the report of lost writes.
        std::size_t errors;
    };
    for (const Case& c : {Case{"the file takes writes again", false, {{"a", 1}, {"b", 2}}, 1},
                          Case{"the file still refuses", true, {}, 2}}) {
        SCOPED_TRACE(c.name);
        RefusingStore durable;
        Log log;
        {
            RetryingSettingsStore store(durable, clock_, log);
            durable.refusing = true;
            store.Set("a", 1);
            store.Set("b", 2);
            // Has to be set before the block ends, because the wrapper's destructor makes the last
            // try there. The durable store and the log live outside the block so they can be
            // examined afterwards.
            durable.refusing = c.refusingAtClose;
        }
        EXPECT_EQ(durable.landed, c.landed);
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), c.errors);
        if (c.refusingAtClose) {
            EXPECT_NE(errors[1].find("2 stored-setting writes are lost"), std::string::npos)
                << errors[1];
            EXPECT_NE(errors[1].find("'a' = 1"), std::string::npos) << errors[1];
        }
    }
}

// ---- With the real file ----

// A folder of its own for each test, removed afterwards.
class RetryingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number keep parallel runs apart. If the name is taken after
        // all, create_directory returns false and the test stops instead of sharing the folder.
        dir_ = fs::temp_directory_path() /
               ("prank-retry-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(dir_));
        file_ = dir_ / "settings.db";
    }
    void TearDown() override {
        // With an error code the removal does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(RetryingFileTest, WritesRefusedWhileAnotherProgramLocksTheFileLandWhenTheLockGoes) {
    Log log;
    Clock clock;
    auto file = SqliteSettingsStore::Open(file_, log);
    // Declared after the file store so that it closes first, while its last try can still reach
    // the file.
    RetryingSettingsStore store(*file, clock, log);
    int failures = 0;
    store.OnFailure([&] { ++failures; });
    store.Set("HandGun_0", 1);

    OtherConnection holder(file_);
    // Holds the write lock until the ROLLBACK below, which ends the transaction without changing
    // any data.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store.Set("HandGun_1", 1);
    store.Set("BGIndex", 4);
    EXPECT_EQ(store.Get("HandGun_1"), 1);
    EXPECT_EQ(store.Get("BGIndex"), 4);
    EXPECT_EQ(store.Get("HandGun_0"), 1);  // reads of the file go on under the lock
    // Three seconds of frames, enough for several retries under the lock, and still only one error
    // may be logged. 1/60 is not exact in binary, so the number of tries is not checked.
    for (int frame = 0; frame < 180; ++frame) {
        clock.BeginFrame(1.0 / 60);
        store.Update();
    }
    EXPECT_EQ(store.Waiting(), 2u);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'HandGun_1' = 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("database is locked"), std::string::npos) << errors[0];
    EXPECT_EQ(failures, 1);

    ASSERT_EQ(holder.Exec("ROLLBACK"), SQLITE_OK);
    // Another second of frames brings the next retry; no new write is needed to set it off.
    for (int frame = 0; frame < 60; ++frame) {
        clock.BeginFrame(1.0 / 60);
        store.Update();
    }
    EXPECT_EQ(store.Waiting(), 0u);
    // Asked through the other connection, so the answer comes from the file and not from writes
    // still waiting in memory.
    EXPECT_EQ(holder.Query("SELECT value FROM settings WHERE key = 'HandGun_1'"), "1");
    EXPECT_EQ(holder.Query("SELECT value FROM settings WHERE key = 'BGIndex'"), "4");
    EXPECT_EQ(holder.Query("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(log.Errors().size(), 1u);
}

std::int32_t FillValue(std::uint32_t i) {
    // The unsigned product wraps modulo 2^32, and the odd factor gives different indexes different
    // values. Index 1 becomes -1640531535, so negative numbers are covered too.
    return static_cast<std::int32_t>(i * 2654435761u);
}

TEST_F(RetryingFileTest, WritesRefusedByAFullDiskLandWhenThereIsRoomAgain) {
    // A file-size limit stands in for the full disk, in a process of its own since it binds the
    // whole process; raising it again is the disk getting room back.
    const std::uint32_t written = RunDiskLimitedChild([&](std::uint32_t& count) {
        Log log;
        Clock clock;
        auto file = SqliteSettingsStore::Open(file_, log);
        RetryingSettingsStore store(*file, clock, log);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is changed. The hard limit stays as it was, so the process may raise
        // the soft one again later.
        const rlim_t roomy = limit.rlim_cur;
        limit.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        constexpr std::uint32_t kMost = 100'000;
        count = 0;
        // Ends with the first write that has to wait, which is already included in `count`. The
        // upper bound stops the loop if the limit never takes effect.
        while (store.Waiting() == 0 && count < kMost) {
            store.Set("fill_" + std::to_string(count), FillValue(count));
            ++count;
        }
        // These queue up behind the one already waiting, so 1 + 20 = 21 must be waiting
        // afterwards.
        for (int more = 0; more < 20; ++more, ++count) {
            store.Set("fill_" + std::to_string(count), FillValue(count));
        }
        bool allRead = true;
        for (std::uint32_t k = 0; k < count; ++k) {
            // Covers both kinds of write: those already in the file and those still held in
            // memory.
            allRead = allRead && store.Get("fill_" + std::to_string(k)) == FillValue(k);
        }
        // Taken before the limit is raised, because the retry below empties the queue.
        const std::size_t waitingWhileFull = store.Waiting();
        limit.rlim_cur = roomy;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A single frame as long as the retry interval makes the next try due at once.
        clock.BeginFrame(RetryingSettingsStore::kRetrySeconds);
        store.Update();
        // The first check that fails gives the code. The limit comes first because without a
        // refusal the later checks would mean nothing; 0 is success.
        return count >= kMost             ? 3  // the limit never bit
               : waitingWhileFull != 21   ? 4  // the later writes did not wait behind
               : !allRead                 ? 5  // a waiting write did not read back
               : store.Waiting() != 0     ? 6  // room again, still waiting
               : log.Errors().size() != 1 ? 7  // reported other than once
                                          : 0;
    });
    // A fatal failure inside a helper function leaves only that helper, so it is asked for here
    // before the file is read.
    ASSERT_FALSE(HasFailure());

    OtherConnection check(file_);
    EXPECT_EQ(check.Query("PRAGMA integrity_check"), "ok");
    // Each write used a key of its own, so there must be exactly one row per write, the
    // once-waiting ones included.
    EXPECT_EQ(check.Query("SELECT count(*) FROM settings"), std::to_string(written));
    for (std::uint32_t k = 0; k < written; ++k) {
        ASSERT_EQ(
            check.Query("SELECT value FROM settings WHERE key = 'fill_" + std::to_string(k) + "'"),
            std::to_string(FillValue(k)))
            << k;
    }
}

}  // namespace
