/*
 * Checks the vibration service through the "vibrate" events that its calls leave in the world's
 * trace. A fixture adds the service to a fresh object, and two parameterised suites run it over
 * its three lengths and over stored values of the "Vibration" preference. The last test loads two
 * scenes built by code to follow which service `inst` refers to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "devices/HapticsManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneSource.h"
#include "engine/Trace.h"
#include "support/GameWorld.h"

namespace {

class HapticsManagerTest : public GameWorldTest {
protected:
    // Makes a new object on each call. A second service destroys itself while the first one lives,
    // so a test calls this once and keeps the reference.
    HapticsManager& Service() {
        return world.CreateObject("Haptics").AddComponent<HapticsManager>();
    }
};

struct LengthCase {
    const char* name;
    void (HapticsManager::*call)();
    long ms;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class HapticsLengths : public HapticsManagerTest,
                       public ::testing::WithParamInterface<LengthCase> {};

TEST_P(HapticsLengths, VibrateOnceForTheirLengthAtTheDefaultAmplitudeWithoutCancelling) {
    const LengthCase& c = GetParam();
    HapticsManager& haptics = Service();
    (haptics.*c.call)();
    const std::vector<nlohmann::json> vibrations = Events("vibrate");
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(vibrations[0]["ms"], c.ms);
    EXPECT_EQ(vibrations[0]["amplitude"], -1);
    EXPECT_EQ(vibrations[0]["cancel"], false);
    EXPECT_TRUE(world.log().Errors().empty());
}

// The lengths do not rise in the order of the names: Short lasts 75 ms, Medium 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, HapticsLengths,
    ::testing::Values(LengthCase{"Short", &HapticsManager::DoHaptics_Short, 75},
                      LengthCase{"Medium", &HapticsManager::DoHaptics_Medium, 50},
                      LengthCase{"Heavy", &HapticsManager::DoHaptics_Heavy, 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct SettingCase {
    const char* name;
    std::optional<int> stored;  // "Vibration"; none: never stored
    bool on;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class HapticsSetting : public HapticsManagerTest,
                       public ::testing::WithParamInterface<SettingCase> {};

TEST_P(HapticsSetting, OnlyAStoredOneOrNothingStoredLetsItVibrate) {
    const SettingCase& c = GetParam();
    // The "absent" case leaves the preference unwritten, so it shows the service's own default,
    // which is on. Of the written values just 1 means on; 2 and -1 count as off, like 0.
    if (c.stored) {
        engine::PlayerPrefs::SetInt("Vibration", *c.stored);
    }
    HapticsManager& haptics = Service();
    EXPECT_EQ(haptics.IsVibrationOn(), c.on);
    haptics.DoHaptics_Short();
    haptics.DoHaptics_Medium();
    haptics.DoHaptics_Heavy();
    EXPECT_EQ(world.trace().Count("vibrate"), c.on ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HapticsSetting,
                         ::testing::Values(SettingCase{"absent", std::nullopt, true},
                                           SettingCase{"one", 1, true},
                                           SettingCase{"zero", 0, false},
                                           SettingCase{"two", 2, false},
                                           SettingCase{"minus_one", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticsManagerTest, TheSettingIsReadAtEveryCall) {
    HapticsManager& haptics = Service();
    engine::PlayerPrefs::SetInt("Vibration", 0);
    haptics.DoHaptics_Short();
    engine::PlayerPrefs::SetInt("Vibration", 1);
    haptics.DoHaptics_Short();
    // Two calls, one event: the 0 silences the first call and the 1 lets the second through,
    // although the service existed before either was written.
    EXPECT_EQ(world.trace().Count("vibrate"), 1u);
}

/// Scenes built by code, each adding one object with a vibration service.
class ServiceScenes : public engine::SceneSource {
public:
    std::vector<std::string> names{"First", "Second"};
    int SceneCount() const override { return static_cast<int>(names.size()); }
    // An index out of range gives an empty name.
    std::string SceneName(int i) const override {
        return i >= 0 && i < SceneCount() ? names[static_cast<std::size_t>(i)] : "";
    }
    int SceneIndex(const std::string& name) const override {
        for (int i = 0; i < SceneCount(); ++i) {
            if (names[static_cast<std::size_t>(i)] == name) {
                return i;
            }
        }
        return -1;
    }
    // The scene's name goes into the object's name, which lets the test tell the two services
    // apart after the second load.
    void Build(engine::World& world, const std::string& name) override {
        world.CreateObject("Haptics " + name).AddComponent<HapticsManager>();
    }
};

TEST_F(HapticsManagerTest, TheFirstServiceLastsTheRunAndALaterOneRemovesItself) {
    world.SetSceneSource(std::make_shared<ServiceScenes>());
    world.LoadScene(0);
    world.Step(0.02);
    HapticsManager* first = HapticsManager::inst.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(&first->gameObject(), world.FindPath("Haptics First"));

    world.LoadScene(1);
    world.Step(0.02);
    EXPECT_EQ(HapticsManager::inst.Get(), first);
    EXPECT_NE(world.FindPath("Haptics First"), nullptr);
    EXPECT_EQ(world.FindPath("Haptics Second"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<HapticsManager>().size(), 1u);

    // A copy met in the same scene goes the same way.
    engine::GameObject& copy = world.CreateObject("Haptics copy");
    copy.AddComponent<HapticsManager>();
    // No frame runs in between: the copy counts as destroyed as soon as AddComponent returns.
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(HapticsManager::inst.Get(), first);
    HapticsManager::inst->DoHaptics_Heavy();
    // The loads and the copy caused no vibration, so the one event is the call through `inst`.
    EXPECT_EQ(world.trace().Count("vibrate"), 1u);
}

}  // namespace
