/*
 * Tests a static settings facade that passes integer reads and writes to whichever store is
 * currently installed, along with the in-memory store used behind it. A scope object installs a
 * store and, if given, a trace; the static calls made during its lifetime go through them, and its
 * end puts back whatever was installed before. That installation is state shared by the whole
 * process, so the first test asserts that none is present before it relies on defaults.
 */
#include "engine/PlayerPrefs.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/MemorySettingsStore.h"
#include "engine/Trace.h"

namespace {

using engine::MemorySettingsStore;
using engine::PlayerPrefs;
using engine::ScopedPlayerPrefs;
using engine::Trace;

TEST(PlayerPrefs, WithoutAStoreReadsDefaultsAndRefusesWrites) {
    ASSERT_EQ(PlayerPrefs::InstalledStore(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("BGIndex"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundToggle", 1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("BGIndex"));
    // Caught by hand because the message matters as well as the type: it has to name both the
    // refused key and the cause.
    try {
        PlayerPrefs::SetInt("BGIndex", 2);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("BGIndex"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("no settings store"), std::string::npos)
            << error.what();
    }
}

TEST(PlayerPrefs, ReadsTheStoreAtEveryCall) {
    MemorySettingsStore store;
    ScopedPlayerPrefs prefs(store);
    EXPECT_EQ(PlayerPrefs::GetInt("BGIndex", 5), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("BGIndex"));
    store.Set("BGIndex", 3);  // behind the facade's back: still seen
    EXPECT_EQ(PlayerPrefs::GetInt("BGIndex", 5), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("BGIndex"));
    // The write is checked in the store's own map and again through the facade, so a value held
    // only by the facade would fail here.
    PlayerPrefs::SetInt("BGIndex", -7);
    EXPECT_EQ(store.Values().at("BGIndex"), -7);
    EXPECT_EQ(PlayerPrefs::GetInt("BGIndex"), -7);
}

TEST(PlayerPrefs, EveryWriteIsTraced) {
    MemorySettingsStore store;
    Trace trace;
    // Declared after the store and the trace, so it is destroyed first and never leaves the facade
    // pointing at a dead object.
    ScopedPlayerPrefs prefs(store, &trace);
    PlayerPrefs::SetInt("HandGun_0", 1);
    PlayerPrefs::SetInt("HandGun_0", 1);  // an unchanged value is still a write
    PlayerPrefs::SetInt("BGIndex", -2);
    // The results are dropped: these two calls exist only so that the total of 3 below can show
    // that reads add nothing.
    PlayerPrefs::GetInt("BGIndex");
    PlayerPrefs::HasKey("BGIndex");

    const auto writes = trace.Named("setting.write");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(trace.Entries().size(), 3u);  // reads leave no trace
    EXPECT_EQ(writes[0].data, nlohmann::json({{"key", "HandGun_0"}, {"value", 1}}));
    EXPECT_EQ(writes[1].data, nlohmann::json({{"key", "HandGun_0"}, {"value", 1}}));
    EXPECT_EQ(writes[2].data, nlohmann::json({{"key", "BGIndex"}, {"value", -2}}));
}

TEST(PlayerPrefs, WritesWithoutATraceAreStillStored) {
    MemorySettingsStore store;
    ScopedPlayerPrefs prefs(store);
    PlayerPrefs::SetInt("x", 4);
    EXPECT_EQ(store.Values().at("x"), 4);
}

// A store whose writes fail, like a full disk.
class FailingStore final : public engine::SettingsStore {
public:
    std::optional<std::int32_t> Get(const std::string&) const override { return std::nullopt; }
    void Set(const std::string& key, std::int32_t) override {
        throw std::runtime_error("disk full writing " + key);
    }
};

TEST(PlayerPrefs, AFailedWriteIsNotTraced) {
    FailingStore store;
    Trace trace;
    ScopedPlayerPrefs prefs(store, &trace);
    // The exception must reach the caller, and the count of 0 shows that a write is recorded only
    // once the store has accepted it.
    EXPECT_THROW(PlayerPrefs::SetInt("x", 1), std::runtime_error);
    EXPECT_EQ(trace.Count("setting.write"), 0u);
}

TEST(PlayerPrefs, ScopesRestoreThePreviousStoreAndTrace) {
    MemorySettingsStore outer;
    MemorySettingsStore inner;
    Trace outerTrace;
    {
        ScopedPlayerPrefs outerPrefs(outer, &outerTrace);
        {
            // No trace is given, and that has to hide outerTrace rather than inherit it. The write
            // of "a" therefore goes uncounted, which leaves 1 at the end for "b" alone.
            ScopedPlayerPrefs innerPrefs(inner);
            EXPECT_EQ(PlayerPrefs::InstalledStore(), &inner);
            EXPECT_EQ(PlayerPrefs::InstalledTrace(), nullptr);
            PlayerPrefs::SetInt("a", 1);
        }
        EXPECT_EQ(PlayerPrefs::InstalledStore(), &outer);
        EXPECT_EQ(PlayerPrefs::InstalledTrace(), &outerTrace);
        PlayerPrefs::SetInt("b", 2);
    }
    EXPECT_EQ(PlayerPrefs::InstalledStore(), nullptr);
    EXPECT_EQ(PlayerPrefs::InstalledTrace(), nullptr);
    EXPECT_EQ(inner.Values(), (std::map<std::string, std::int32_t>{{"a", 1}}));
    EXPECT_EQ(outer.Values(), (std::map<std::string, std::int32_t>{{"b", 2}}));
    EXPECT_EQ(outerTrace.Count("setting.write"), 1u);
}

TEST(MemorySettingsStore, KeepsWhatIsWrittenAndStartsFromSeeds) {
    MemorySettingsStore store({{"seed", 9}});
    EXPECT_EQ(store.Get("seed"), 9);
    EXPECT_EQ(store.Get("absent"), std::nullopt);
    store.Set("seed", -1);
    // Zero is a stored value like any other: "new" gets an entry in the map, unlike "absent",
    // which reads as nullopt.
    store.Set("new", 0);
    EXPECT_EQ(store.Values(), (std::map<std::string, std::int32_t>{{"new", 0}, {"seed", -1}}));
}

}  // namespace
