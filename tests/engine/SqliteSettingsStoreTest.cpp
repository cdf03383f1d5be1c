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
#include "support/FolderSnapshot.h"
#include "support/HangGuard.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqliteSettingsStore;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// Runs SQL on the file through a plain connection, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of the first row of a query on a plain connection.
std::string RawQuery(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        } else {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::string ErrorsText(const Log& log) {
    std::string out;
    for (const auto& line : log.Errors()) {
        out += line + "\n";
    }
    return out;
}

// A fresh folder of its own for every test, removed afterwards.
class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::random_device random;
        for (;;) {
            dir_ = fs::temp_directory_path() /
                   ("prank-settings-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++) + "-" + std::to_string(random()));
            if (fs::create_directory(dir_)) {
                break;
            }
        }
        file_ = dir_ / "settings.db";
    }

    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::unique_ptr<SqliteSettingsStore> OpenStore() {
        return SqliteSettingsStore::Open(file_, log_);
    }

    fs::path dir_;
    fs::path file_;
    Log log_;
};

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
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit stands in for a full disk: the write-ahead log soon cannot grow.
        ::close(pipeEnds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        int code = 4;  // no write failed
        try {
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
                    code = what.find("'" + key + "'") == std::string::npos  ? 5
                           : what.find("sqlite error") == std::string::npos ? 6
                                                                            : 0;
                    if (::write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                        code = 7;
                    }
                    break;
                }
            }
        } catch (...) {
            code = 8;
        }
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::uint32_t failed = 0;
    const ssize_t n = ::read(pipeEnds[0], &failed, sizeof failed);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "writer died of signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see the codes in the writer above";
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof failed));
    ASSERT_GT(failed, 0u) << "the limit should allow a few writes first";

    auto store = OpenStore();
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    EXPECT_EQ(store->Get("before"), 1);
    for (std::uint32_t i = 0; i < failed; ++i) {
        EXPECT_EQ(store->Get("big_" + std::to_string(i)), 1) << i;
    }
    EXPECT_EQ(store->Get("big_" + std::to_string(failed)), std::nullopt);
}

// ---- Damaged files ----

// A real store holding `count` keys, closed again (so its log is checkpointed and removed).
void MakeRealStore(const fs::path& file, int count) {
    Log log;
    auto store = SqliteSettingsStore::Open(file, log);
    for (int i = 0; i < count; ++i) {
        store->Set("HandGun_" + std::to_string(i), i);
    }
}

// ---- What stands at the path ----

enum class Outcome {
    Used,        // opened as it is
    MovedAside,  // damaged: moved aside, a fresh store in its place
    Refused,     // not a regular file: Open throws, nothing is touched
};

struct PathCase {
    const char* name;
    // Puts something at `file`, inside `dir`, the test's own folder.
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    Outcome outcome;
    const char* reason;  // a fragment of the error line or the refusal
};

std::ostream& operator<<(std::ostream& out, const PathCase& path) {
    return out << path.name;
}

void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

const PathCase kPathCases[] = {
    {"RegularStore", [](const fs::path& file, const fs::path&) { MakeRealStore(file, 3); },
     Outcome::Used, ""},
    {"Missing", [](const fs::path&, const fs::path&) {}, Outcome::Used, ""},
    // A zero-length file holds nothing to keep: an empty database, not damage.
    {"ZeroLength", [](const fs::path& file, const fs::path&) { WriteBytes(file, ""); },
     Outcome::Used, ""},
    {"LinkToAStore",
     [](const fs::path& file, const fs::path& dir) {
         MakeRealStore(dir / "elsewhere.db", 3);
         fs::create_symlink(dir / "elsewhere.db", file);
     },
     Outcome::Used, ""},
    {"GarbageBytes",
     [](const fs::path& file, const fs::path&) {
         std::mt19937 random(42);
         std::string bytes = "these are not the bytes of a database\n";
         while (bytes.size() < 8192) {
             bytes.push_back(static_cast<char>(random()));
         }
         WriteBytes(file, bytes);
     },
     Outcome::MovedAside, "not a database"},
    {"TruncatedDatabase",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 2000);
         const std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     },
     Outcome::MovedAside, ""},
    {"OverwrittenPages",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 2000);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         for (std::size_t i = 4096; i < bytes.size() - 4096; i += 3) {
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteBytes(file, bytes);
     },
     Outcome::MovedAside, ""},
    {"SomeOtherDatabase",
     [](const fs::path& file, const fs::path&) {
         RawExec(file,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('ann', 12)");
     },
     Outcome::MovedAside, "wrong schema"},
    {"SettingsTableWithOtherColumns",
     [](const fs::path& file, const fs::path&) {
         RawExec(file,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO settings VALUES('SoundToggle', 'on')");
     },
     Outcome::MovedAside, "wrong schema"},
    {"ValueBeyond32Bits",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('HandGun_7', 4294967296)");
     },
     Outcome::MovedAside, "'HandGun_7' holds 4294967296"},
    {"ValueBelow32Bits",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('BGIndex', -2147483649)");
     },
     Outcome::MovedAside, "'BGIndex' holds -2147483649"},
    {"TextValue",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('SoundToggle', 'on')");
     },
     Outcome::MovedAside, "'SoundToggle' holds 'on'"},
    {"RealValue",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('BGIndex', 1.5)");
     },
     Outcome::MovedAside, "'BGIndex' holds 1.5"},

    {"Folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
     Outcome::Refused, "it is a folder, not a regular file"},
    {"Fifo", [](const fs::path& file, const fs::path&) { MakeFifo(file); }, Outcome::Refused,
     "it is a FIFO (named pipe), not a regular file"},
    {"Socket", [](const fs::path& file, const fs::path&) { ASSERT_TRUE(MakeSocketFile(file)); },
     Outcome::Refused, "it is a socket, not a regular file"},
    // The null device itself is never handed to the store: a link to it stands in, so a
    // fault could at worst rename the link.
    {"LinkToTheNullDevice",
     [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/null", file); },
     Outcome::Refused, "it is a link to '/dev/null', which is a character device"},
    {"LinkToAFifo",
     [](const fs::path& file, const fs::path& dir) {
         MakeFifo(dir / "pipe");
         fs::create_symlink(dir / "pipe", file);
     },
     Outcome::Refused, "which is a FIFO (named pipe), not a regular file"},
    {"LinkToAFolder",
     [](const fs::path& file, const fs::path& dir) {
         fs::create_directory(dir / "folder");
         fs::create_symlink(dir / "folder", file);
     },
     Outcome::Refused, "which is a folder, not a regular file"},
    {"LinkToItself", [](const fs::path& file, const fs::path&) { fs::create_symlink(file, file); },
     Outcome::Refused, "which cannot be followed"},
};

class SettingsPathTest : public SqliteSettingsStoreTest,
                         public ::testing::WithParamInterface<PathCase> {
protected:
    void ExpectUsed(bool linkBefore, bool heldAStore);
    void ExpectMovedAside(const std::string& original);
    void ExpectRefused(const FolderSnapshot& before);
};

TEST_P(SettingsPathTest, IsUsedMovedAsideOrRefusedAsItsKindDemands) {
    GetParam().make(file_, dir_);
    ASSERT_FALSE(HasFatalFailure());
    std::error_code ignored;
    const bool linkBefore = fs::is_symlink(file_, ignored);
    const bool heldAStore =
        fs::is_regular_file(file_, ignored) && fs::file_size(file_, ignored) > 0;
    const std::string original = heldAStore ? ReadBytes(file_) : "";
    const FolderSnapshot before(dir_);

    switch (GetParam().outcome) {
        case Outcome::Used:
            ExpectUsed(linkBefore, heldAStore);
            break;
        case Outcome::MovedAside:
            ExpectMovedAside(original);
            break;
        case Outcome::Refused:
            ExpectRefused(before);
            break;
    }
    EXPECT_TRUE(DevNullIsIntact());
}

void SettingsPathTest::ExpectUsed(bool linkBefore, bool heldAStore) {
    std::unique_ptr<SqliteSettingsStore> store;
    {
        HangGuard guard(std::string("opening the store at ") + GetParam().name);
        store = OpenStore();
    }
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    EXPECT_EQ(store->Get("HandGun_2"), heldAStore ? std::optional<std::int32_t>(2) : std::nullopt);
    store->Set("Probe", 7);
    store.reset();
    EXPECT_EQ(OpenStore()->Get("Probe"), 7);
    EXPECT_EQ(fs::is_symlink(file_), linkBefore);  // a link stays a link
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".damaged")));
}

void SettingsPathTest::ExpectMovedAside(const std::string& original) {
    ASSERT_FALSE(original.empty());
    const fs::path aside = WithSuffix(file_, ".damaged");
    std::unique_ptr<SqliteSettingsStore> store;
    {
        HangGuard guard(std::string("opening the store at ") + GetParam().name);
        store = OpenStore();
    }

    // The original bytes are kept under the new name.
    ASSERT_TRUE(fs::is_regular_file(aside));
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_EQ(store->MovedAsideTo(), aside);
    // One error line names the file, the reason and where it went.
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u) << ErrorsText(log_);
    EXPECT_NE(errors[0].find("'" + file_.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it to '" + aside.string() + "'"), std::string::npos)
        << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    // The game starts from defaults and its writes are kept.
    EXPECT_EQ(store->Get("HandGun_0"), std::nullopt);
    EXPECT_EQ(store->Get("SoundToggle"), std::nullopt);
    store->Set("HandGun_0", 1);
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(log_.Errors().size(), 1u) << ErrorsText(log_);
    EXPECT_EQ(reopened->MovedAsideTo(), std::nullopt);
    EXPECT_EQ(reopened->Get("HandGun_0"), 1);
    EXPECT_EQ(ReadBytes(aside), original);
}

void SettingsPathTest::ExpectRefused(const FolderSnapshot& before) {
    std::string message;
    {
        HangGuard guard(std::string("opening the store at ") + GetParam().name);
        try {
            OpenStore();
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    }
    EXPECT_NE(message.find("cannot use '" + file_.string() + "' for stored settings"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    // Nothing renamed, replaced, created or written.
    const FolderSnapshot after(dir_);
    EXPECT_TRUE(after == before) << "before:\n" << before.Text() << "after:\n" << after.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a look at the path cannot prevent: something else put there between the look and the
// open. SQLite's own open must refuse it then, and without blocking.
TEST_F(SqliteSettingsStoreTest, SqliteItselfOpensNoDeviceFifoOrSocketInPlaceOfTheFile) {
    engine::SqliteFileGuard::Install();
    MakeFifo(dir_ / "pipe");
    ASSERT_TRUE(MakeSocketFile(dir_ / "socket"));
    fs::create_symlink("/dev/null", dir_ / "null");
    MakeRealStore(dir_ / "store.db", 1);
    const FolderSnapshot before(dir_);

    for (const char* name : {"pipe", "socket", "null"}) {
        SCOPED_TRACE(name);
        HangGuard guard(std::string("SQLite opening ") + name);
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2((dir_ / name).c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(rc, SQLITE_CANTOPEN) << sqlite3_errstr(rc);
    }
    EXPECT_TRUE(FolderSnapshot(dir_) == before);
    EXPECT_TRUE(DevNullIsIntact());
    // Regular files, and SQLite's own source of randomness, still open as before.
    EXPECT_EQ(RawQuery(dir_ / "store.db", "SELECT length(randomblob(16)) FROM settings"), "16");
}

TEST_F(SqliteSettingsStoreTest, ASecondDamageDoesNotOverwriteTheFirst) {
    WriteBytes(file_, std::string(5000, 'A'));
    OpenStore()->Set("x", 1);
    WriteBytes(file_, std::string(5000, 'B'));
    OpenStore()->Set("x", 2);
    WriteBytes(file_, std::string(5000, 'C'));
    OpenStore();

    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged")), std::string(5000, 'A'));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-1")), std::string(5000, 'B'));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-2")), std::string(5000, 'C'));
    EXPECT_EQ(log_.Errors().size(), 3u) << ErrorsText(log_);
    EXPECT_TRUE(log_.Contains("moved it to '" + WithSuffix(file_, ".damaged-2").string() + "'"));
}

TEST_F(SqliteSettingsStoreTest, ANameTakenByAnyFileIsSkipped) {
    // Even a lone companion under the first free-looking name keeps it taken.
    WriteBytes(WithSuffix(file_, ".damaged-wal"), "keep me");
    WriteBytes(file_, std::string(5000, 'A'));
    OpenStore();
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-wal")), "keep me");
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".damaged")));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-1")), std::string(5000, 'A'));
}

TEST_F(SqliteSettingsStoreTest, CompanionFilesMoveWithTheDamagedFile) {
    // A stale log or journal left at the old name would be played into the fresh store.
    WriteBytes(file_, std::string(5000, 'A'));
    WriteBytes(WithSuffix(file_, "-wal"), "old log");
    WriteBytes(WithSuffix(file_, "-journal"), "old journal");
    auto store = OpenStore();
    ASSERT_EQ(log_.Errors().size(), 1u) << ErrorsText(log_);
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged")), std::string(5000, 'A'));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-wal")), "old log");
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".damaged-journal")), "old journal");
    EXPECT_FALSE(fs::exists(WithSuffix(file_, "-journal")));
    store->Set("x", 1);
    EXPECT_EQ(store->Get("x"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFileWhereAFolderShouldBeThrowsNamingThePath) {
    WriteBytes(dir_ / "not-a-folder", "x");
    file_ = dir_ / "not-a-folder" / "settings.db";
    try {
        OpenStore();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(ReadBytes(dir_ / "not-a-folder"), "x");
}

TEST_F(SqliteSettingsStoreTest, AnUnwritableFolderThrowsAndMovesNothing) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    WriteBytes(file_, std::string(5000, 'A'));
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(OpenStore(), std::runtime_error);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file_), std::string(5000, 'A'));
}

// ---- The default location ----

// Sets or clears an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
