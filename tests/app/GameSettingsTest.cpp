/*
 * Runs the whole game on a settings file while a second database connection locks that file, or
 * after the file has been filled with junk, and checks what the player and the log are told.
 * Settings go in through the static PlayerPrefs and are read back both from there and through the
 * second connection, which shows what really reached the file. The lock has to be taken after the
 * game has started and be rolled back before the kept writes can land.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/Game.h"
#include "app/sdl/DesktopToast.h"
#include "app/sdl/Overlays.h"
#include "engine/PlayerPrefs.h"
#include "engine/Trace.h"
#include "platform/Toast.h"
#include "support/OtherConnection.h"

namespace {

namespace fs = std::filesystem;
using app::Game;
using engine::PlayerPrefs;

constexpr double kFrame = 1.0 / 60;

// The game on the runner's test content with its stored settings in a folder of its own.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number keep test processes running side by side out of each
        // other's folder; create_directory returns false for a folder that already exists, so the
        // assert also proves it is new.
        dir_ = fs::temp_directory_path() / ("prank-game-settings-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(dir_));
        options_.contentDir = PRANK_TEST_DATA_DIR "/runner";
        options_.prefsFile = dir_ / "settings.db";
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a failed clean-up can't fail the test.
        fs::remove_all(dir_, ignored);
    }

    static std::vector<std::string> Toasts(Game& game) {
        std::vector<std::string> texts;
        for (const auto& entry : game.world().trace().Named("toast")) {
            texts.push_back(entry.data["text"]);
        }
        return texts;
    }

    fs::path dir_;
    app::GameOptions options_;
};

TEST_F(GameSettingsTest, AWriteRefusedDuringPlayIsKeptAndLandsOnceTheLockGoes) {
    Game game(options_);
    game.Start();
    engine::World& world = game.world();
    world.Run(0.5, kFrame);

    OtherConnection holder(options_.prefsFile);
    // An exclusive transaction shuts out every other connection's writes until it ends, so both
    // SetInt calls below are refused by the file.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    PlayerPrefs::SetInt("HandGun_0", 1);
    world.Run(2.0, kFrame);
    PlayerPrefs::SetInt("BGIndex", 3);
    world.Run(2.0, kFrame);

    // Play went on; the game reads what it wrote; one error line and one toast said so.
    EXPECT_EQ(world.time().frameCount(), 270);
    // 30 frames before the lock and 120 after each write make the 270 above.
    EXPECT_EQ(PlayerPrefs::GetInt("HandGun_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("BGIndex"), 3);
    EXPECT_EQ(world.trace().Count("setting.write"), 2u);
    const auto errors = world.log().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'HandGun_0' = 1"), std::string::npos) << errors[0];
    EXPECT_EQ(Toasts(game), std::vector<std::string>{Game::kSettingsNotSavedToast});
    // Asked on the connection that holds the lock, as another one would be refused; zero rows
    // means neither value got past it.
    EXPECT_EQ(holder.Query("SELECT count(*) FROM settings"), "0");

    ASSERT_EQ(holder.Exec("ROLLBACK"), SQLITE_OK);
    // The game has to step for the waiting writes to be tried again; the counts below show that
    // their landing adds no error and no toast.
    world.Run(1.0, kFrame);
    EXPECT_EQ(game.settings().Waiting(), 0u);
    EXPECT_EQ(holder.Query("SELECT value FROM settings WHERE key = 'HandGun_0'"), "1");
    EXPECT_EQ(holder.Query("SELECT value FROM settings WHERE key = 'BGIndex'"), "3");
    EXPECT_EQ(world.log().Errors().size(), 1u);
    EXPECT_EQ(Toasts(game).size(), 1u);
}

TEST_F(GameSettingsTest, TheDesktopShowsTheResetAndTheRefusedWritesAsToasts) {
    // 6000 bytes of one letter are no SQLite database. The temporary stream closes at the end of
    // this statement, so the junk is on disk before the game opens the file.
    std::ofstream(options_.prefsFile, std::ios::binary) << std::string(6000, 'G');
    Game game(options_);
    engine::World& world = game.world();
    // The desktop puts its own toast in place before the game starts, as its window does.
    app::Overlays overlays(world.time());
    world.SetService<platform::Toast>(std::make_shared<app::DesktopToast>(world.trace(), overlays));
    game.Start();
    world.Step(kFrame);
    EXPECT_EQ(overlays.toast(), Game::kSettingsResetToast);

    OtherConnection holder(options_.prefsFile);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    PlayerPrefs::SetInt("HandGun_0", 1);
    // The reset toast is still up, so the new one queues behind it and shows only once the first
    // has had its time.
    EXPECT_EQ(overlays.waitingToasts(), 1u);
    world.Run(app::Overlays::kLongToastSeconds, kFrame);
    EXPECT_EQ(overlays.toast(), Game::kSettingsNotSavedToast);
}

}  // namespace
