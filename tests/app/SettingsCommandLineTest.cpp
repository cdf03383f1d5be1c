#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Program.h"
#include "engine/Log.h"
#include "engine/SqliteFileGuard.h"
#include "engine/SqliteSettingsStore.h"
#include "support/FaultVfs.h"
#include "support/FolderSnapshot.h"
#include "support/HangGuard.h"
#include "support/OtherConnection.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// Sends standard error into a string for a scope: the log writes its lines there.
class CapturedStderr {
public:
    CapturedStderr() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedStderr() { std::cerr.rdbuf(old_); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const std::string kGarbage(6000, 'G');

enum class Folder {
    Unchanged,    // nothing added, removed, renamed or written
    Created,      // the settings file was made and holds the run's write
    DamagedKept,  // the damaged file is kept beside a fresh one that holds the run's write
};

struct FlagCase {
    const char* name;
    // Puts what the row needs in `dir` and gives the value of --prefs.
    std::function<std::string(const fs::path& dir)> make;
    int exitCode;
    // Fragments of the lines on standard error, "{dir}" standing for the test's folder; each
    // is on an "error: " line, and those are all the error lines there are.
    std::vector<std::string> errors;
    Folder folder;
    const char* kept;  // what `getpref Kept` printed, when the run got that far
};

std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
    return out << c.name;
}

const FlagCase kFlagCases[] = {
    {"EmptyPath",
     [](const fs::path&) { return std::string(); },
     2,
     {"--prefs takes the path of a settings file, not an empty one"},
     Folder::Unchanged,
     nullptr},
    {"Folder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "settings.db");
         return (dir / "settings.db").string();
     },
     2,
     {"cannot use '{dir}/settings.db' for stored settings: it is a folder, not a regular file"},
     Folder::Unchanged,
     nullptr},
    {"Fifo",
     [](const fs::path& dir) {
         ::mkfifo((dir / "settings.db").c_str(), 0600);
         return (dir / "settings.db").string();
     },
     2,
     {"cannot use '{dir}/settings.db' for stored settings: it is a FIFO (named pipe), not a "
      "regular file"},
     Folder::Unchanged,
     nullptr},
    {"Socket",
     [](const fs::path& dir) {
         MakeSocketFile(dir / "settings.db");
         return (dir / "settings.db").string();
     },
     2,
     {"cannot use '{dir}/settings.db' for stored settings: it is a socket, not a regular file"},
     Folder::Unchanged,
     nullptr},
    // A link stands in for the null device, so a fault could at worst rename the link.
    {"LinkToTheNullDevice",
     [](const fs::path& dir) {
         fs::create_symlink("/dev/null", dir / "settings.db");
         return (dir / "settings.db").string();
     },
     2,
     {"cannot use '{dir}/settings.db' for stored settings: it is a link to '/dev/null', which "
      "is a character device, not a regular file"},
     Folder::Unchanged,
     nullptr},
    {"Damaged",
     [](const fs::path& dir) {
         std::ofstream(dir / "settings.db", std::ios::binary) << kGarbage;
         return (dir / "settings.db").string();
     },
     0,
     {"stored settings file '{dir}/settings.db' is damaged (file is not a database",
      "moved it to '{dir}/settings.db.damaged' and started from defaults"},
     Folder::DamagedKept,
     "null"},
    {"Missing",
     [](const fs::path& dir) { return (dir / "new" / "settings.db").string(); },
     0,
     {},
     Folder::Created,
     "null"},
    {"Regular",
     [](const fs::path& dir) {
         engine::Log log;
         engine::SqliteSettingsStore::Open(dir / "settings.db", log)->Set("Kept", 5);
         return (dir / "settings.db").string();
     },
     0,
     {},
     Folder::Created,
     "5"},
};

std::string InFolder(std::string text, const fs::path& dir) {
    const std::string mark = "{dir}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        text.replace(at, mark.size(), dir.string());
    }
    return text;
}

std::vector<std::string> ErrorLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("error: ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Runs the program on the runner's test content in a folder of its own, where the player's own
// settings would be made too (HOME and XDG_DATA_HOME point into it), so using them shows.
class SettingsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("prank-flags-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directories(dir_ / "home"));
        home_.emplace("HOME", (dir_ / "home").string());
        data_.emplace("XDG_DATA_HOME", (dir_ / "home" / "data").string());
    }
    void TearDown() override {
        data_.reset();
        home_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void WriteScenario(const std::string& steps) { std::ofstream(dir_ / "scenario.txt") << steps; }

    // Runs the scenario with --prefs `prefs`; keeps standard output and error.
    int Run(const std::string& prefs, const std::string& what) {
        const fs::path file = dir_ / "scenario.txt";
        std::ostringstream out;
        int code = -1;
        {
            HangGuard guard("the run with " + what);
            CapturedStderr captured;
            code = app::RunProgram({"--scenario", file.string(), "--content",
                                    PRANK_TEST_DATA_DIR "/runner", "--prefs", prefs},
                                   out, std::cerr);
            err_ = captured.Text();
        }
        out_ = out.str();
        return code;
    }

    fs::path dir_;
    std::string out_;
    std::string err_;

private:
    std::optional<ScopedEnv> home_;
    std::optional<ScopedEnv> data_;
};

class SettingsFlagTest : public SettingsRunTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SettingsFlagTest, ExitsReportsAndTouchesOnlyWhatItShould) {
    const FlagCase& c = GetParam();
    const std::string prefs = c.make(dir_);
    WriteScenario("getpref Kept\nsetpref Probe 7\n");
    const FolderSnapshot before(dir_);

    EXPECT_EQ(Run(prefs, c.name), c.exitCode) << err_;

    const auto errors = ErrorLines(err_);
    EXPECT_EQ(errors.size(), c.errors.empty() ? 0u : 1u) << err_;
    for (const std::string& fragment : c.errors) {
        EXPECT_NE(err_.find(InFolder(fragment, dir_)), std::string::npos)
            << "missing: " << InFolder(fragment, dir_) << "\nin:\n"
            << err_;
    }
    if (c.kept != nullptr) {
        EXPECT_NE(out_.find(std::string(R"("event":"pref","key":"Kept","value":)") + c.kept),
                  std::string::npos)
            << out_;
    }
    // The toast of settings reset comes exactly when the file was damaged.
    EXPECT_EQ(out_.find(app::Game::kSettingsResetToast) != std::string::npos,
              c.folder == Folder::DamagedKept)
        << out_;

    switch (c.folder) {
        case Folder::Unchanged: {
            const FolderSnapshot after(dir_);
            EXPECT_TRUE(after == before) << "before:\n"
                                         << before.Text() << "after:\n"
                                         << after.Text();
            break;
        }
        case Folder::DamagedKept:
            EXPECT_EQ(ReadBytes(fs::path(prefs + ".damaged")), kGarbage);
            [[fallthrough]];
        case Folder::Created: {
            OtherConnection check(prefs);
            EXPECT_EQ(check.Query("SELECT value FROM settings WHERE key = 'Probe'"), "7");
            EXPECT_EQ(check.Query("PRAGMA integrity_check"), "ok");
            break;
        }
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "home"));
    EXPECT_TRUE(DevNullIsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFlagTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsRunTest, AHeadlessRunPlaysOnWhileAnotherProgramLocksTheFile) {
    const fs::path file = dir_ / "settings.db";
    engine::Log log;
    engine::SqliteSettingsStore::Open(file, log);
    OtherConnection holder(file);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    WriteScenario("setpref HandGun_0 1\nwait 2\nsetpref BGIndex 3\nwait 2\ngetpref HandGun_0\n");
    ASSERT_EQ(Run(file.string(), "a locked file"), 0) << err_;

    EXPECT_NE(out_.find(R"("event":"pref","key":"HandGun_0","value":1)"), std::string::npos)
        << out_;
    const auto errors = ErrorLines(err_);
    ASSERT_EQ(errors.size(), 2u) << err_;
    EXPECT_NE(errors[0].find("cannot write stored setting 'HandGun_0' = 1 to '" + file.string() +
                             "': database is locked"),
              std::string::npos)
        << errors[0];
    // The lock outlived the run: what waited is named as lost when the game closes.
    EXPECT_NE(errors[1].find("2 stored-setting writes are lost ('HandGun_0' = 1 and those after"),
              std::string::npos)
        << errors[1];
    std::size_t toasts = 0;
    for (std::size_t at = out_.find(app::Game::kSettingsNotSavedToast); at != std::string::npos;
         at = out_.find(app::Game::kSettingsNotSavedToast, at + 1)) {
        ++toasts;
    }
    EXPECT_EQ(toasts, 1u) << out_;
}

TEST_F(SettingsRunTest, AHeadlessRunOnAFullDiskShowsEveryUnlockAndMovesNothing) {
    const fs::path file = dir_ / "settings.db";
    {
        engine::Log log;
        engine::SqliteSettingsStore::Open(file, log)->Set("HandGun_2", 1);
    }
    WriteScenario("getpref HandGun_2\nsetpref HandGun_3 1\nwait 2\ngetpref HandGun_3\n");
    {
        engine::SqliteFileGuard::Install();  // before the fault layer wraps the file layer
        FaultVfs faults;
        faults.shmFails = true;  // as SQLite answers a full disk: the shared memory cannot grow
        ASSERT_EQ(Run(file.string(), "a full disk"), 0) << err_;
        EXPECT_GT(faults.shmFailed.load(), 0);
    }
    EXPECT_NE(out_.find(R"("event":"pref","key":"HandGun_2","value":1)"), std::string::npos)
        << out_;
    EXPECT_NE(out_.find(R"("event":"pref","key":"HandGun_3","value":1)"), std::string::npos)
        << out_;
    EXPECT_FALSE(fs::exists(dir_ / "settings.db.damaged"));
    const auto errors = ErrorLines(err_);
    ASSERT_EQ(errors.size(), 2u) << err_;
    EXPECT_NE(errors[0].find("(sqlite error 4874)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("plays on with the 1 settings read from it"), std::string::npos)
        << errors[0];
    // The disk never got room back during the run: the one write made is named as lost.
    EXPECT_NE(errors[1].find("a stored-setting write is lost ('HandGun_3' = 1)"), std::string::npos)
        << errors[1];
    std::size_t toasts = 0;
    for (std::size_t at = out_.find(app::Game::kSettingsNotSavedToast); at != std::string::npos;
         at = out_.find(app::Game::kSettingsNotSavedToast, at + 1)) {
        ++toasts;
    }
    EXPECT_EQ(toasts, 1u) << out_;
    EXPECT_EQ(out_.find(app::Game::kSettingsResetToast), std::string::npos) << out_;

    // Room again: the next run finds the unlock where it was.
    WriteScenario("getpref HandGun_2\n");
    ASSERT_EQ(Run(file.string(), "room again"), 0) << err_;
    EXPECT_NE(out_.find(R"("event":"pref","key":"HandGun_2","value":1)"), std::string::npos)
        << out_;
    EXPECT_TRUE(ErrorLines(err_).empty()) << err_;
}

}  // namespace
