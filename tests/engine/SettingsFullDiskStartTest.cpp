#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/RetryingSettingsStore.h"
#include "engine/SqliteFileGuard.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/SqliteStoreFixture.h"
#include "support/FaultVfs.h"
#include "support/OtherConnection.h"

// A disk that is full, or fails, when the game starts: the settings file is no worse for it.
// The game reads the values another way, plays on with them, and writes once it can; nothing
// is moved aside, so no unlock leaves the player's view.

namespace {

using namespace settingstest;
using engine::Clock;
using engine::RetryingSettingsStore;

// What a player has earned, written while the disk had room.
void MakeEarnedStore(const fs::path& file) {
    Log log;
    auto store = SqliteSettingsStore::Open(file, log);
    store->Set("HandGun_2", 1);
    store->Set("BGIndex", 3);
}

bool NothingMovedAside(const fs::path& file) {
    return !fs::exists(WithSuffix(file, ".damaged")) && !fs::exists(WithSuffix(file, ".damaged-1"));
}

class FullDiskStartTest : public SqliteSettingsStoreTest {
protected:
    void SetUp() override {
        SqliteSettingsStoreTest::SetUp();
        engine::SqliteFileGuard::Install();  // before the fault layer wraps the file layer
    }
};

TEST_F(FullDiskStartTest, SharedMemoryThatCannotGrowKeepsEveryValueAndMovesNothing) {
    MakeEarnedStore(file_);
    FaultVfs faults;
    faults.shmFails = true;

    auto store = OpenStore();
    EXPECT_GT(faults.shmFailed.load(), 0) << "the fault never came";
    ASSERT_TRUE(store->Unavailable().has_value());
    EXPECT_TRUE(NothingMovedAside(file_));
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u) << ErrorsText(log_);
    EXPECT_NE(errors[0].find("(sqlite error 4874)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("plays on with the 2 settings read from it with exclusive locking"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(store->Get("HandGun_2"), 1);
    EXPECT_EQ(store->Get("BGIndex"), 3);
    EXPECT_THROW(store->Set("HandGun_3", 1), std::runtime_error);

    // Room again: the next write opens the file properly and lands beside what was there.
    faults.shmFails = false;
    store->Set("HandGun_3", 1);
    EXPECT_FALSE(store->Unavailable().has_value());
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->Get("HandGun_2"), 1);
    EXPECT_EQ(reopened->Get("BGIndex"), 3);
    EXPECT_EQ(reopened->Get("HandGun_3"), 1);
    EXPECT_TRUE(NothingMovedAside(file_));
}

TEST_F(FullDiskStartTest, ANewFileOnAFullDiskStartsFromTheDefaultsAndIsMadeOnceThereIsRoom) {
    FaultVfs faults;
    faults.writesFull = true;

    auto store = OpenStore();
    EXPECT_GT(faults.writesFailed.load(), 0) << "the fault never came";
    ASSERT_TRUE(store->Unavailable().has_value());
    EXPECT_NE(store->Unavailable()->find("full"), std::string::npos) << *store->Unavailable();
    EXPECT_EQ(store->Get("HandGun_2"), std::nullopt);
    EXPECT_THROW(store->Set("HandGun_2", 1), std::runtime_error);
    EXPECT_EQ(log_.Errors().size(), 1u) << ErrorsText(log_);

    faults.writesFull = false;
    store->Set("HandGun_2", 1);
    store.reset();
    EXPECT_EQ(RawQuery(file_, "SELECT value FROM settings WHERE key = 'HandGun_2'"), "1");
    EXPECT_TRUE(NothingMovedAside(file_));
}

// The game's own layer on top: reported once (by opening), played on in memory, written in
// order once the disk has room, a second of real time later.
TEST_F(FullDiskStartTest, ThePlayGoesOnInMemoryAndLandsWhenTheDiskHasRoom) {
    MakeEarnedStore(file_);
    FaultVfs faults;
    faults.shmFails = true;
    faults.writesFull = true;

    auto durable = OpenStore();
    Clock clock;
    {
        RetryingSettingsStore store(*durable, clock, log_);
        int failures = 0;
        store.OnFailure([&] { ++failures; });
        store.StartFailing();
        store.Set("HandGun_3", 1);
        store.Set("BGIndex", 5);
        EXPECT_EQ(store.Waiting(), 2u);
        EXPECT_EQ(store.Get("HandGun_2"), 1);
        EXPECT_EQ(store.Get("BGIndex"), 5);
        EXPECT_EQ(failures, 0) << "opening reported it";
        EXPECT_EQ(log_.Errors().size(), 1u) << ErrorsText(log_);

        faults.shmFails = false;
        faults.writesFull = false;
        clock.BeginFrame(RetryingSettingsStore::kRetrySeconds / 2);
        store.Update();
        EXPECT_EQ(store.Waiting(), 2u) << "tried before its second";
        clock.BeginFrame(RetryingSettingsStore::kRetrySeconds / 2);
        store.Update();
        EXPECT_EQ(store.Waiting(), 0u);
        EXPECT_TRUE(log_.Contains("stored settings are written again: 2 waiting writes saved"));
    }
    durable.reset();
    OtherConnection check(file_);
    EXPECT_EQ(check.Query("SELECT group_concat(key || '=' || value, ',') FROM "
                          "(SELECT * FROM settings ORDER BY key)"),
              "BGIndex=5,HandGun_2=1,HandGun_3=1");
    EXPECT_TRUE(NothingMovedAside(file_));
}

// The same on a real small file system, filled to the last byte. Mounting needs the right to;
// where the test has none it says so and is skipped.
class TmpfsStartTest : public SqliteSettingsStoreTest {
protected:
    void SetUp() override {
        SqliteSettingsStoreTest::SetUp();
        mount_ = dir_ / "disk";
        fs::create_directory(mount_);
        if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=256k") != 0) {
            skipped_ =
                std::string("cannot mount a small file system here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        file_ = mount_ / "settings.db";
    }
    void TearDown() override {
        if (mounted_) {
            ::umount2(mount_.c_str(), MNT_DETACH);
        }
        SqliteSettingsStoreTest::TearDown();
    }

    // Writes a file until the disk refuses any more bytes.
    void Fill() {
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            filler.flush();
            if (!filler) {
                break;
            }
        }
    }
    void Empty() { fs::remove(mount_ / "filler"); }

    fs::path mount_;
    bool mounted_ = false;
    std::string skipped_;
};

TEST_F(TmpfsStartTest, AFullDiskAtStartLosesNoUnlock) {
    if (!mounted_) {
        GTEST_SKIP() << skipped_;
    }
    MakeEarnedStore(file_);
    Fill();

    auto store = OpenStore();
    EXPECT_TRUE(NothingMovedAside(file_));
    EXPECT_EQ(store->Get("HandGun_2"), 1);
    EXPECT_EQ(store->Get("BGIndex"), 3);
    // Whether this disk refused the opening or only the first write, the write is kept off
    // the file, never acknowledged, and the file is untouched.
    EXPECT_THROW(store->Set("Filler", 1), std::runtime_error);

    Empty();
    store->Set("HandGun_3", 1);
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->Get("HandGun_2"), 1);
    EXPECT_EQ(reopened->Get("HandGun_3"), 1);
    EXPECT_TRUE(NothingMovedAside(file_));
}

}  // namespace
