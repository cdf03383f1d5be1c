#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "core/WeaponType.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Toggles {
    const char* name;
    int sound;
    int flash;
    int vibration;
};
void PrintTo(const Toggles& t, std::ostream* out) {
    *out << t.name;
}

const char* const kKeys[] = {"SoundToggle", "FlashLightToggle", "HapticsToggle"};
const char* const kButtons[] = {"Sound", "Flash", "Vibration"};

/// The game on a settings file of its own, as a player's phone keeps it.
class GameplayStart : public ::testing::TestWithParam<Toggles> {
protected:
    GameplayStart()
        : file_(std::filesystem::temp_directory_path() /
                ("prank-toggles-" + std::to_string(::getpid()) + "-" + GetParam().name) /
                "settings.db") {}
    ~GameplayStart() override { std::filesystem::remove_all(file_.parent_path()); }

    /// A fresh settings file holding the player's toggles.
    void StoreThePlayersToggles() {
        std::filesystem::remove_all(file_.parent_path());
        engine::Log log;
        auto store = engine::SqliteSettingsStore::Open(file_, log);
        const int values[] = {GetParam().sound, GetParam().flash, GetParam().vibration};
        for (int i = 0; i < 3; ++i) {
            store->Set(kKeys[i], values[i]);
        }
    }
    /// What the file holds now, read beside the running game: what a kill would leave.
    int OnDisk(const std::string& key) const {
        engine::Log log;
        return engine::SqliteSettingsStore::Open(file_, log)->Get(key).value_or(-1);
    }
    int Expected(int index) const {
        const int values[] = {GetParam().sound, GetParam().flash, GetParam().vibration};
        return values[index];
    }

    std::filesystem::path file_;
};

// The gameplay scene starts on the creation of its objects and its first frame. Killed at any
// frame of that start, the player's toggles must be on disk as the player left them, and the
// start writes none of them.
TEST_P(GameplayStart, WritesNoToggleSoAKillAtAnyFrameLeavesThemAsThePlayerLeftThem) {
    for (int killedAt : {0, 1, 2, 3, 10}) {
        SCOPED_TRACE(testing::Message() << "killed after " << killedAt << " frames");
        StoreThePlayersToggles();
        app::Game game(app::GameOptions{PRANK_CONTENT_DIR, file_, false});
        game.Start();
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
        MS_GameManger::GunId = 0;
        game.world().trace().Clear();
        game.world().LoadScene(2);
        for (int frame = 0; frame < killedAt; ++frame) {
            game.world().Step(kFrame);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(OnDisk(kKeys[i]), Expected(i)) << kKeys[i];
        }
        int toggleWrites = 0;
        for (const auto& write : game.world().trace().Named("setting.write")) {
            for (const char* key : kKeys) {
                toggleWrites += write.data["key"] == key ? 1 : 0;
            }
        }
        EXPECT_EQ(toggleWrites, 0);
    }
}

// Started, the screen shows the stored toggles: each button's icon and the volume.
TEST_P(GameplayStart, ShowsTheStoredTogglesOnTheirButtonsAndInTheVolume) {
    StoreThePlayersToggles();
    app::Game game(app::GameOptions{PRANK_CONTENT_DIR, file_, false});
    game.Start();
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
    game.world().LoadScene(2);
    game.world().Run(0.5, kFrame);
    const MS_UIManager& ui = *MS_UIManager::inst;
    for (int i = 0; i < 3; ++i) {
        const std::string path = std::string("Canvas/Gameplay/Settings/") + kButtons[i] + "/State";
        engine::GameObject* icon = game.world().FindPath(path);
        ASSERT_NE(icon, nullptr) << path;
        EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite,
                  Expected(i) == 1 ? ui.toggleOnSprite : ui.toggleOffSprite)
            << path;
    }
    EXPECT_EQ(game.world().System<engine::Audio>()->masterVolume(),
              GetParam().sound == 1 ? 1.0f : 0.0f);
    EXPECT_EQ(game.world().trace().Count("vibrate"), 0u) << "setting up is no press";
}

INSTANTIATE_TEST_SUITE_P(Stored, GameplayStart,
                         ::testing::Values(Toggles{"AllOn", 1, 1, 1}, Toggles{"AllOff", 0, 0, 0},
                                           Toggles{"OnlySoundOff", 0, 1, 1},
                                           Toggles{"OnlyFlashOn", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
