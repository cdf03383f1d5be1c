#include "engine/SqliteSettingsStore.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SqliteFileGuard.h"
#include "support/DiskLimitChild.h"
#include "support/FolderSnapshot.h"
#include "support/HangGuard.h"
#include "support/ScopedEnv.h"

#include "SqliteStoreFixture.h"

using namespace settingstest;

namespace {

TEST_F(SqliteSettingsStoreTest, WritesReadBackAndSurviveReopening) {
    {
        auto store = OpenStore();
        store->Set("HandGun_0", 1);
        store->Set("BGIndex", 3);
        store->Set("BGIndex", 4);  // overwrites
        EXPECT_EQ(store->Get("HandGun_0"), 1);
        EXPECT_EQ(store->Get("BGIndex"), 4);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->Get("HandGun_0"), 1);
    EXPECT_EQ(store->Get("BGIndex"), 4);
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".damaged")));
}

TEST_F(SqliteSettingsStoreTest, AbsentKeysReadAsNothing) {
    auto store = OpenStore();
    EXPECT_EQ(store->Get("SelectedWeaponType"), std::nullopt);
    EXPECT_EQ(store->Get(""), std::nullopt);
    store->Set("a", 1);
    EXPECT_EQ(store->Get("A"), std::nullopt);  // keys are case-sensitive
    EXPECT_EQ(store->Get("a "), std::nullopt);
}

TEST_F(SqliteSettingsStoreTest, NegativeAndExtremeValuesRoundTrip) {
    const std::vector<std::pair<std::string, std::int32_t>> values = {
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"minus one", -1},
        {"zero", 0},
        {"", 7},                 // the empty key is a key like any other
        {"Ünïcødé_3", -123456},  // so is any text
    };
    {
        auto store = OpenStore();
        for (const auto& [key, value] : values) {
            store->Set(key, value);
            EXPECT_EQ(store->Get(key), value) << key;
        }
    }
    auto store = OpenStore();
    for (const auto& [key, value] : values) {
        EXPECT_EQ(store->Get(key), value) << key;
    }
}

TEST_F(SqliteSettingsStoreTest, CreatesMissingParentFolders) {
    file_ = dir_ / "a" / "b" / "c" / "settings.db";
    OpenStore()->Set("x", 5);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(OpenStore()->Get("x"), 5);
}

TEST_F(SqliteSettingsStoreTest, AWriteIsCommittedWhenSetReturns) {
    auto store = OpenStore();
    store->Set("SoundToggle", 0);
    // Another connection sees it while the store is still open: no transaction is held back.
    EXPECT_EQ(RawQuery(file_, "SELECT value FROM settings WHERE key = 'SoundToggle'"), "0");
    EXPECT_EQ(RawQuery(file_, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteSettingsStoreTest, OtherTablesBesideAGoodSettingsTableAreKept) {
    OpenStore()->Set("BGIndex", 2);
    RawExec(file_, "CREATE TABLE later_version(x INTEGER)");
    auto store = OpenStore();
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    EXPECT_EQ(store->Get("BGIndex"), 2);
}

// ---- A kill in the middle of a stream of writes ----

std::string CrashKey(int round, std::uint32_t i) {
    return "crash_" + std::to_string(round) + "_" + std::to_string(i);
}

std::int32_t CrashValue(int round, std::uint32_t i) {
    // Distinct, spread over the whole range, negative about half the time.
    return static_cast<std::int32_t>((i + static_cast<std::uint32_t>(round) * 7919u) * 2654435761u);
}

constexpr std::uint32_t kStreamLength = 1'000'000;  // far more than is written before a kill

// Starts a process that writes the stream of `round` to `file`, acknowledging each write once
// Set has returned, and kills it with SIGKILL as soon as `killAfter` writes are acknowledged.
// Gives every acknowledged index, in order.
void KillAWriter(const fs::path& file, int round, std::size_t killAfter,
                 std::vector<std::uint32_t>& acknowledged) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        try {
            Log log;
            auto store = SqliteSettingsStore::Open(file, log);
            for (std::uint32_t i = 0; i < kStreamLength; ++i) {
                store->Set(CrashKey(round, i), CrashValue(round, i));
                if (::write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                    ::_exit(3);
                }
            }
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);  // the stream ended before the kill
    }
    ::close(pipeEnds[1]);

    std::string partial;
    // Reads what is there; false at end of stream or after a minute without news.
    auto readSome = [&] {
        pollfd fd{pipeEnds[0], POLLIN, 0};
        if (::poll(&fd, 1, 60'000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        partial.append(buffer, static_cast<std::size_t>(n));
        while (partial.size() >= sizeof(std::uint32_t)) {
            std::uint32_t i = 0;
            std::memcpy(&i, partial.data(), sizeof i);
            acknowledged.push_back(i);
            partial.erase(0, sizeof i);
        }
        return true;
    };
    while (acknowledged.size() < killAfter && readSome()) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Writes acknowledged just before the kill are still in the pipe: they count too.
    while (readSome()) {
    }
    ::close(pipeEnds[0]);

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer was not killed mid-stream; exit status " << WEXITSTATUS(status);
    ASSERT_GE(acknowledged.size(), killAfter);
    for (std::size_t i = 0; i < acknowledged.size(); ++i) {
        ASSERT_EQ(acknowledged[i], i) << "acknowledgements out of order";
    }
}

TEST_F(SqliteSettingsStoreTest, EveryAcknowledgedWriteSurvivesRepeatedKillsOfTheWriter) {
    // Each writer opens what the killed one before it left; the kills land at different points.
    const std::size_t killAfter[] = {1, 60, 400, 170, 800};
    std::vector<std::vector<std::uint32_t>> acknowledged;
    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        acknowledged.emplace_back();
        ASSERT_NO_FATAL_FAILURE(KillAWriter(file_, round, killAfter[round], acknowledged.back()));

        ASSERT_EQ(RawQuery(file_, "PRAGMA integrity_check"), "ok");
        auto store = OpenStore();
        ASSERT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
        for (int earlier = 0; earlier <= round; ++earlier) {
            for (std::uint32_t i : acknowledged[earlier]) {
                ASSERT_EQ(store->Get(CrashKey(earlier, i)), CrashValue(earlier, i))
                    << CrashKey(earlier, i);
            }
        }
        // Killed while still writing: the stream never got anywhere near its end.
        EXPECT_EQ(store->Get(CrashKey(round, kStreamLength - 1)), std::nullopt);
    }
}

TEST_F(SqliteSettingsStoreTest, AFailedWriteThrowsWithTheKeyAndIsNotAcknowledged) {
    OpenStore()->Set("before", 1);
    // A file-size limit stands in for a full disk: the write-ahead log soon cannot grow.
    const std::uint32_t failed = RunDiskLimitedChild([&](std::uint32_t& failedAt) {
        Log log;
        auto store = SqliteSettingsStore::Open(file_, log);
        const rlimit limit{128 * 1024, 128 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (std::uint32_t i = 0; i < 10'000; ++i) {
            const std::string key = "big_" + std::to_string(i);
            try {
                store->Set(key, 1);
            } catch (const std::runtime_error& error) {
                const std::string what = error.what();
                failedAt = i;
                return what.find("'" + key + "'") == std::string::npos  ? 5
                       : what.find("sqlite error") == std::string::npos ? 6
                                                                        : 0;
            }
        }
        return 4;  // no write failed
    });
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(failed, 0u) << "the limit should allow a few writes first";

    auto store = OpenStore();
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    EXPECT_EQ(store->Get("before"), 1);
    for (std::uint32_t i = 0; i < failed; ++i) {
        EXPECT_EQ(store->Get("big_" + std::to_string(i)), 1) << i;
    }
    EXPECT_EQ(store->Get("big_" + std::to_string(failed)), std::nullopt);
}

// ---- The default location ----

TEST(SqliteSettingsStoreDefaultPath, FollowsTheXdgDataFolder) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/player");
        EXPECT_EQ(SqliteSettingsStore::DefaultPath(),
                  fs::path("/data/player/prank-simulator/settings.db"));
    }
    for (const char* unusable : {"", "relative/data"}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(SqliteSettingsStore::DefaultPath(),
                  fs::path("/home/player/.local/share/prank-simulator/settings.db"))
            << unusable;
    }
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(SqliteSettingsStore::DefaultPath(),
              fs::path("/home/player/.local/share/prank-simulator/settings.db"));
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(SqliteSettingsStore::DefaultPath(), fs::path("./prank-simulator-settings.db"));
}

}  // namespace
