/*
 * Puts many kinds of things at the settings path, from a healthy database to a FIFO, and checks
 * whether SqliteSettingsStore::Open uses what it finds, moves it aside for a fresh store, or
 * throws. Each PathCase builds its scene in the test's folder; the parameterized test then records
 * the state before opening and passes it to the check for the expected outcome. Further tests
 * cover SQLite's own open under the file guard, repeated damage, companion files and folders
 * without write permission. Throughout, a damaged file must survive byte for byte, under its old
 * name or a ".damaged" one.
 */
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

#include "SqliteStoreFixture.h"

// Damaged settings files, and what else may stand at the settings path.

using namespace settingstest;

namespace {

// ---- Damaged files ----

// A real store holding `count` keys, closed again (so its log is checkpointed and removed).
void MakeRealStore(const fs::path& file, int count) {
    // A log of its own keeps anything reported here out of the fixture's log_, whose errors the
    // tests count. It is declared before the store, so it outlives it.
    Log log;
    auto store = SqliteSettingsStore::Open(file, log);
    for (int i = 0; i < count; ++i) {
        // Key HandGun_i holds i, so a count of 3 writes the values 0, 1 and 2. The checks below
        // recognise surviving rows by this match between name and value.
        store->Set("HandGun_" + std::to_string(i), i);
    }
}

// ---- What stands at the path ----

enum class Outcome {
    Used,        // opened as it is
    MovedAside,  // damaged: moved aside, a fresh store in its place
    Refused,     // not a regular file: Open throws, nothing is touched
};

// One scene and what opening it must lead to. The make function runs before any store is opened on
// the path by the test itself.
struct PathCase {
    // Also the suffix of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Puts something at `file`, inside `dir`, the test's own folder.
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    Outcome outcome;
    const char* reason;  // a fragment of the error line or the refusal
    // Moved aside: how many of its rows are carried over into the fresh store; kAny where the
    // damage leaves it to chance.
    int carried = 0;
};

// Negative, so it cannot be mistaken for a real number of rows.
constexpr int kAny = -1;

// GoogleTest prints a parameter with this operator, so a failure shows the case's name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const PathCase& path) {
    return out << path.name;
}

// A failed ASSERT returns from this helper alone and not from the test that called it; the
// parameterized test therefore asks HasFatalFailure after building its scene.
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
         // The target holds HandGun_2 = 2, so reading that value through file_ shows that the link
         // was followed.
         MakeRealStore(dir / "elsewhere.db", 3);
         fs::create_symlink(dir / "elsewhere.db", file);
     },
     Outcome::Used, ""},
    {"GarbageBytes",
     [](const fs::path& file, const fs::path&) {
         // The generator's sequence is fixed by the language, so the seed gives the same bytes in
         // every run. The text in front stands where SQLite expects its header string, which is
         // why the file is not taken for a database.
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
         // 2000 keys make the file longer than four blocks of 4096 bytes, so half of it still
         // starts with a valid header but lacks pages that the database refers to.
         MakeRealStore(file, 2000);
         const std::string bytes = ReadBytes(file);
         // Guards the arithmetic of the damage: with a file this long, the cut or the overwriting
         // surely hits more than the first block.
         ASSERT_GT(bytes.size(), 4u * 4096u);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     },
     Outcome::MovedAside, "", kAny},
    {"OverwrittenPages",
     [](const fs::path& file, const fs::path&) {
         MakeRealStore(file, 2000);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Overwrites every third byte (4096, 4099, 4102 and so on) but spares the first and last
         // 4096. The header stays whole, so SQLite still takes the file for a database and meets
         // the damage further in.
         for (std::size_t i = 4096; i < bytes.size() - 4096; i += 3) {
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteBytes(file, bytes);
     },
     Outcome::MovedAside, "", kAny},
    {"SomeOtherDatabase",
     [](const fs::path& file, const fs::path&) {
         // A sound database as far as SQLite is concerned; it is the store's look at the schema
         // that must turn it down. None of its rows count as settings, so carried stays 0.
         RawExec(file,
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('ann', 12)");
     },
     Outcome::MovedAside, "wrong schema"},
    {"SettingsTableWithOtherColumns",
     [](const fs::path& file, const fs::path&) {
         // The table and column names fit here and only the type of value differs, so a check by
         // name alone would let it pass.
         RawExec(file,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO settings VALUES('SoundToggle', 'on')");
     },
     Outcome::MovedAside, "wrong schema"},
    {"ValueBeyond32Bits",
     [](const fs::path& file, const fs::path&) {
         // 4294967296 is 2^32: cut down to 32 bits it would read as 0, a plausible setting. The
         // three sound rows are carried over and this one is left behind.
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('HandGun_7', 4294967296)");
     },
     Outcome::MovedAside, "'HandGun_7' holds 4294967296", 3},
    {"ValueBelow32Bits",
     [](const fs::path& file, const fs::path&) {
         // One below the smallest 32-bit integer; cut down to 32 bits it would turn into
         // 2147483647.
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('BGIndex', -2147483649)");
     },
     Outcome::MovedAside, "'BGIndex' holds -2147483649", 3},
    {"TextValue",
     [](const fs::path& file, const fs::path&) {
         // Outside STRICT tables SQLite's column types are only preferences: text that is no
         // number is stored as text even in an INTEGER column, so the type must be checked for
         // each value.
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('SoundToggle', 'on')");
     },
     Outcome::MovedAside, "'SoundToggle' holds 'on'", 3},
    {"RealValue",
     [](const fs::path& file, const fs::path&) {
         // 1.5 has no lossless integer form, so SQLite keeps it as a real number.
         MakeRealStore(file, 3);
         RawExec(file, "INSERT INTO settings VALUES('BGIndex', 1.5)");
     },
     Outcome::MovedAside, "'BGIndex' holds 1.5", 3},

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
         // The pipe lies inside the test's folder, so the folder snapshot covers the link's target
         // as well as the link.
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

// The base fixture already is a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsPathTest : public SqliteSettingsStoreTest,
                         public ::testing::WithParamInterface<PathCase> {
protected:
    void ExpectUsed(bool linkBefore, bool heldAStore);
    void ExpectMovedAside(const std::string& original);
    void ExpectRefused(const FolderSnapshot& before);
};

TEST_P(SettingsPathTest, IsUsedMovedAsideOrRefusedAsItsKindDemands) {
    GetParam().make(file_, dir_);
    // Stops here if the scene could not be built, since a fatal failure inside make ended only
    // make.
    ASSERT_FALSE(HasFatalFailure());
    // The overloads taking an error code answer false for a missing path or a link to itself,
    // where the others could throw.
    std::error_code ignored;
    const bool linkBefore = fs::is_symlink(file_, ignored);
    // This follows links, so a link to a store counts as a store, while a missing or zero-length
    // file does not.
    const bool heldAStore =
        fs::is_regular_file(file_, ignored) && fs::file_size(file_, ignored) > 0;
    // Read only when it is a regular file: opening a FIFO for reading would block until a writer
    // came.
    const std::string original = heldAStore ? ReadBytes(file_) : "";
    // Taken after the scene is built and before the first open, so any difference later comes from
    // opening.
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

// Expects an opening without complaint, then proves that the store really works on this path by
// writing a value, closing, and reading it back through a second store.
void SettingsPathTest::ExpectUsed(bool linkBefore, bool heldAStore) {
    std::unique_ptr<SqliteSettingsStore> store;
    {
        // The inner block ends the guard once the store is open, while the store, declared
        // outside, lives on for the checks.
        HangGuard guard(std::string("opening the store at ") + GetParam().name);
        store = OpenStore();
    }
    EXPECT_TRUE(log_.Errors().empty()) << ErrorsText(log_);
    // A store made by MakeRealStore answers 2 for HandGun_2; a missing or empty file has no such
    // key.
    EXPECT_EQ(store->Get("HandGun_2"), heldAStore ? std::optional<std::int32_t>(2) : std::nullopt);
    store->Set("Probe", 7);
    // Closed first, so the value read next comes from the file and not from this store's memory.
    store.reset();
    EXPECT_EQ(OpenStore()->Get("Probe"), 7);
    EXPECT_EQ(fs::is_symlink(file_), linkBefore);  // a link stays a link
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".damaged")));
}

// Checks one move from every side: the kept bytes, the path the store reports, the wording of the
// error line, the rows carried over, and that a second opening finds nothing wrong.
void SettingsPathTest::ExpectMovedAside(const std::string& original) {
    // With no original bytes the comparison with the file moved aside would prove nothing.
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
    // Fatal, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << ErrorsText(log_);
    EXPECT_NE(errors[0].find("'" + file_.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it to '" + aside.string() + "'"), std::string::npos)
        << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    // Every row still readable is carried over as it was written, and the line says how many;
    // a refused value never is.
    const std::size_t carried = store->CarriedOver();
    // Even where the number is left open, the carried count must match both the error line and the
    // rows found below.
    if (GetParam().carried != kAny) {
        EXPECT_EQ(carried, static_cast<std::size_t>(GetParam().carried));
    }
    EXPECT_NE(errors[0].find("started from defaults, with the " + std::to_string(carried) +
                             " settings still readable in it carried over"),
              std::string::npos)
        << errors[0];
    std::size_t found = 0;
    // 2000 is the largest number of keys that a case writes, so this finds every HandGun row that
    // could have been carried over. A row that came through with another value fails here.
    for (int i = 0; i < 2000; ++i) {
        if (const auto value = store->Get("HandGun_" + std::to_string(i))) {
            EXPECT_EQ(*value, i);
            ++found;
        }
    }
    EXPECT_EQ(found, carried);
    for (const char* refused : {"HandGun_7", "BGIndex", "SoundToggle"}) {
        EXPECT_EQ(store->Get(refused), std::nullopt) << refused;
    }
    // The scene stored 0 under this key, so reading 1 after reopening proves the new write and not
    // a row carried over.
    store->Set("HandGun_0", 1);
    store.reset();
    auto reopened = OpenStore();
    // Still one error: the fresh store opens without being reported or moved in its turn.
    EXPECT_EQ(log_.Errors().size(), 1u) << ErrorsText(log_);
    EXPECT_EQ(reopened->MovedAsideTo(), std::nullopt);
    EXPECT_EQ(reopened->Get("HandGun_0"), 1);
    EXPECT_EQ(ReadBytes(aside), original);
}

// A refusal must reach the caller as an exception and leave both the log and the folder as they
// were.
void SettingsPathTest::ExpectRefused(const FolderSnapshot& before) {
    std::string message;
    {
        // Opening a FIFO can wait forever for its other end, so a wrong opening might hang instead
        // of failing.
        HangGuard guard(std::string("opening the store at ") + GetParam().name);
        try {
            OpenStore();
            // If nothing was thrown, message stays empty and the checks on its text fail as well.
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
    // This test calls SQLite directly, without going through OpenStore, so it installs the guard
    // itself.
    engine::SqliteFileGuard::Install();
    MakeFifo(dir_ / "pipe");
    ASSERT_TRUE(MakeSocketFile(dir_ / "socket"));
    fs::create_symlink("/dev/null", dir_ / "null");
    // Made and closed before the snapshot, so its files are already at rest when the folder is
    // recorded.
    MakeRealStore(dir_ / "store.db", 1);
    const FolderSnapshot before(dir_);

    for (const char* name : {"pipe", "socket", "null"}) {
        SCOPED_TRACE(name);
        HangGuard guard(std::string("SQLite opening ") + name);
        sqlite3* db = nullptr;
        // The flags do not include SQLITE_OPEN_NOFOLLOW, so the link to the null device must be
        // refused for what it leads to and not for being a link.
        const int rc = sqlite3_open_v2((dir_ / name).c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite usually hands back a handle even when opening fails, and it must be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        EXPECT_EQ(rc, SQLITE_CANTOPEN) << sqlite3_errstr(rc);
    }
    EXPECT_TRUE(FolderSnapshot(dir_) == before);
    EXPECT_TRUE(DevNullIsIntact());
    // Regular files, and SQLite's own source of randomness, still open as before.
    EXPECT_EQ(RawQuery(dir_ / "store.db", "SELECT length(randomblob(16)) FROM settings"), "16");
}

TEST_F(SqliteSettingsStoreTest, ASecondDamageDoesNotOverwriteTheFirst) {
    // 5000 equal bytes are no database, and the letter tells later which damage ended up under
    // which name.
    WriteBytes(file_, std::string(5000, 'A'));
    // The temporary store closes at the end of the statement, so the next WriteBytes replaces a
    // file that is no longer open.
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
    // SQLite would take "settings.db.damaged-wal" for the log of a database named
    // "settings.db.damaged". Moving the file to that name would pair it with a foreign log, so the
    // next number is used.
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
    // Only the journal is expected to be gone: an open store that writes through a log may have a
    // new "-wal" of its own at the old name.
    EXPECT_FALSE(fs::exists(WithSuffix(file_, "-journal")));
    store->Set("x", 1);
    EXPECT_EQ(store->Get("x"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFileWhereAFolderShouldBeThrowsNamingThePath) {
    WriteBytes(dir_ / "not-a-folder", "x");
    // The parent of this path is a regular file, so the folder can be neither created nor opened.
    file_ = dir_ / "not-a-folder" / "settings.db";
    try {
        OpenStore();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos)
            << error.what();
    }
    // The file standing in the folder's place must not be replaced to make room.
    EXPECT_EQ(ReadBytes(dir_ / "not-a-folder"), "x");
}

TEST_F(SqliteSettingsStoreTest, AnUnwritableFolderIsPlayedThroughAndMovesNothing) {
    // The superuser may write to the folder despite its mode, so the condition under test would
    // not arise.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    OpenStore()->Set("HandGun_2", 1);
    // Read after the temporary store has closed, so these are the file's bytes at rest.
    const std::string bytes = ReadBytes(file_);
    // Without write permission on the folder no entry can be created or renamed, so SQLite cannot
    // add its companion files, though the existing file can still be read.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Not the file's fault: nothing is moved, and the game plays on with what it could read.
    auto store = OpenStore();
    EXPECT_TRUE(store->Unavailable().has_value());
    EXPECT_EQ(store->Get("HandGun_2"), 1);
    EXPECT_THROW(store->Set("x", 1), std::runtime_error);
    store.reset();
    // Restored before the final checks, so that the folder can be cleaned up again.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file_), bytes);
    EXPECT_FALSE(fs::exists(dir_ / "settings.db.damaged"));
}

TEST_F(SqliteSettingsStoreTest, AnUnwritableFolderKeepsADamagedFileItCannotMoveAside) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    WriteBytes(file_, std::string(5000, 'A'));
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Moving a file aside is a rename, which needs write permission on the folder. Unlike the
    // sound file above, this one has no values to play on with, so opening throws and the bytes
    // stay where they are.
    EXPECT_THROW(OpenStore(), std::runtime_error);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(file_), std::string(5000, 'A'));
}

}  // namespace
