#include "engine/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/SqliteFileGuard.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Rows that no version of this store writes: a key that is not text or a value that is not a
// 32-bit integer. One is enough to call the file damaged.
constexpr const char* kFindBadRow =
    "SELECT quote(key), quote(value) FROM settings "
    "WHERE typeof(key) <> 'text' OR typeof(value) <> 'integer' "
    "OR value NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1";

// Another instance of the game may hold the file for a moment at start; wait rather than fail.
constexpr int kOpenBusyTimeoutMs = 2000;
// During play a write runs inside a frame: a lock held longer than this fails the write, which
// the layer above keeps and tries again later, rather than stalling the picture.
constexpr int kWriteBusyTimeoutMs = 10;

// The files SQLite keeps beside a database. They are part of it: a stale write-ahead log or
// hot journal left at the old name would be played into the fresh file, so they move along.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// The log takes one line per message.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    constexpr std::size_t kMaxLength = 300;
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

std::string ErrorText(sqlite3* db, int rc) {
    const char* message = (db != nullptr && sqlite3_extended_errcode(db) == rc)
                              ? sqlite3_errmsg(db)
                              : sqlite3_errstr(rc);
    return std::string(message) + " (sqlite error " + std::to_string(rc) + ")";
}

// Failures of the surroundings rather than of the file's content: moving the file aside
// would not help, and a player's progress must not vanish because another process held a lock.
bool IsEnvironmentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Runs one statement, handing each result row to `row`. Returns SQLITE_OK or the error.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn&& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        return SQLITE_TOOBIG;
    }
    // SQLITE_STATIC: the key outlives the call and the binding is cleared before return, so
    // nothing is copied.
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Resets a kept statement however the call using it ends, so it holds no read transaction
// and no pointer to the caller's key afterwards.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Anything at the path, even a dangling link, takes the name; so does a path we cannot query.
bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// The first of "<file>.damaged", "<file>.damaged-1", ... that is free with all companions.
fs::path FreeDamagedName(const fs::path& file) {
    for (int n = 0;; ++n) {
        const fs::path candidate =
            WithSuffix(file, n == 0 ? ".damaged" : ".damaged-" + std::to_string(n));
        bool free = !Taken(candidate);
        for (const char* companion : kCompanions) {
            free = free && !Taken(WithSuffix(candidate, companion));
        }
        if (free) {
            return candidate;
        }
    }
}

// Renames the file and its companions to a free name; nothing is deleted or overwritten (the
// name is checked just before; the game is the only writer in its data folder). What is renamed
// must still be a regular file: the path is looked at again right before, so a device or FIFO
// put there since it was opened is refused rather than moved.
fs::path MoveAside(const fs::path& file) {
    if (const auto why = SqliteFileGuard::Refusal(file)) {
        throw std::runtime_error("stored settings file " + Quoted(file) +
                                 " is damaged and was not moved aside: " + *why);
    }
    const fs::path target = FreeDamagedName(file);
    auto move = [&](const fs::path& from, const fs::path& to) {
        if (!Taken(from)) {
            return;
        }
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            throw std::runtime_error("stored settings file " + Quoted(file) +
                                     " is damaged and could not be moved aside: renaming " +
                                     Quoted(from) + " to " + Quoted(to) +
                                     " failed: " + ec.message());
        }
    };
    move(file, target);
    for (const char* companion : kCompanions) {
        move(WithSuffix(file, companion), WithSuffix(target, companion));
    }
    return target;
}

enum class Header { Unread, Empty, Sqlite, Foreign, NotAFile };

// SQLite's recovery deletes a rollback journal it finds invalid beside a file it then cannot
// read, so a file that is plainly no database is refused before SQLite touches anything. The
// bytes are read through a descriptor of its own, opened without blocking and checked to be a
// regular file: a FIFO put at the path is neither waited on nor read.
Header ReadHeader(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Header::Unread;  // absent or unreadable: SQLite decides
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Header::NotAFile;
    }
    static constexpr char kMagic[16] = "SQLite format 3";  // 15 letters and a zero byte
    char header[sizeof kMagic] = {};
    std::size_t length = 0;
    while (length < sizeof header) {
        const ssize_t n = ::read(fd, header + length, sizeof header - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (length == 0) {
        return Header::Empty;  // a zero-length file is an empty database
    }
    return length == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0
               ? Header::Sqlite
               : Header::Foreign;
}

}  // namespace

struct SqliteSettingsStore::Attempt {
    std::unique_ptr<SqliteSettingsStore> store;  // set when the file is usable
    std::string reason;                          // why it is not
    bool damaged = false;                        // the content is bad: moving it aside helps
};

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : file_(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file, Log& log) {
    SqliteFileGuard::Install();
    if (const auto why = SqliteFileGuard::Refusal(file)) {
        throw std::runtime_error("cannot use " + Quoted(file) + " for stored settings: " + *why);
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            throw std::runtime_error("cannot create the folder of the stored settings file " +
                                     Quoted(file) + ": " + ec.message());
        }
    }

    Attempt first = TryOpen(file, log);
    if (first.store) {
        return std::move(first.store);
    }
    if (!first.damaged) {
        throw std::runtime_error("cannot open the stored settings file " + Quoted(file) + ": " +
                                 first.reason);
    }

    const fs::path aside = MoveAside(file);
    log.Error("stored settings file " + Quoted(file) + " is damaged (" + first.reason +
              "); moved it to " + Quoted(aside) + " and started from defaults");

    Attempt fresh = TryOpen(file, log);
    if (fresh.store) {
        fresh.store->movedAsideTo_ = aside;
        return std::move(fresh.store);
    }
    throw std::runtime_error("cannot open a fresh stored settings file at " + Quoted(file) +
                             " (the damaged one was moved to " + Quoted(aside) +
                             "): " + fresh.reason);
}

SqliteSettingsStore::Attempt SqliteSettingsStore::TryOpen(const fs::path& file, Log& log) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file));
    auto refuse = [&store](std::string reason, bool damaged) {
        // A refused file keeps its bytes: closing must not checkpoint the log into it.
        if (store->db_ != nullptr) {
            sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        return Attempt{nullptr, OneLine(std::move(reason)), damaged};
    };
    auto sqliteError = [&](int rc) {
        return refuse(ErrorText(store->db_, rc), !IsEnvironmentError(rc));
    };

    switch (ReadHeader(file)) {
        case Header::NotAFile:
            return refuse("it is no longer a regular file", false);
        case Header::Foreign:
            return refuse("file is not a database: it does not start with the SQLite header", true);
        default:
            break;
    }
    int rc = sqlite3_open_v2(Utf8(file).c_str(), &store->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3* db = store->db_;
    if (rc != SQLITE_OK) {
        return sqliteError(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // SQLite silently falls back to read-only when the file is write-protected.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return refuse("the file is read-only", false);
    }

    // Checks first, with reads only: a damaged file must be moved aside unchanged.
    std::string check;
    rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (check.empty()) {
            check = ColumnText(row, 0);
        }
    });
    if (rc != SQLITE_OK) {
        return sqliteError(rc);
    }
    if (check != "ok") {
        return refuse("integrity check failed: " + check, true);
    }

    int objects = 0;
    rc = Query(db, "SELECT count(*) FROM sqlite_master",
               [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) {
        return sqliteError(rc);
    }
    // An empty database (also a zero-length file) is a new store. Other tables beside a
    // well-formed settings table are tolerated: a later version may add some.
    if (objects > 0) {
        struct Column {
            std::string name;
            std::string type;
            int notNull;
            int primaryKey;
        };
        std::vector<Column> columns;
        rc = Query(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* row) {
            columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3),
                               sqlite3_column_int(row, 5)});
        });
        if (rc != SQLITE_OK) {
            return sqliteError(rc);
        }
        if (columns.empty()) {
            return refuse("wrong schema: no settings table", true);
        }
        auto is = [](const Column& c, const char* name, const char* type, int primaryKey) {
            return c.name == name && sqlite3_stricmp(c.type.c_str(), type) == 0 && c.notNull == 1 &&
                   c.primaryKey == primaryKey;
        };
        if (columns.size() != 2 || !is(columns[0], "key", "TEXT", 1) ||
            !is(columns[1], "value", "INTEGER", 0)) {
            return refuse(
                "wrong schema: the settings table is not (key TEXT PRIMARY KEY NOT NULL, value "
                "INTEGER NOT NULL)",
                true);
        }
        std::string bad;
        rc = Query(db, kFindBadRow, [&](sqlite3_stmt* row) {
            bad = "key " + ColumnText(row, 0) + " holds " + ColumnText(row, 1);
        });
        if (rc != SQLITE_OK) {
            return sqliteError(rc);
        }
        if (!bad.empty()) {
            return refuse("bad value: " + bad + ", which is not a 32-bit integer", true);
        }
    }

    std::string mode;
    rc =
        Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (rc != SQLITE_OK) {
        return sqliteError(rc);
    }
    if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
        // Some file systems have no shared memory for WAL. synchronous=FULL keeps every write
        // durable in the rollback-journal mode too, only slower.
        log.Warning("stored settings file " + Quoted(file) + " stays in journal mode " + mode +
                    " (WAL is not available there)");
    }
    // fullfsync matters on Apple systems only, where a plain fsync does not reach the disk.
    rc = sqlite3_exec(db,
                      "PRAGMA synchronous=FULL; PRAGMA fullfsync=ON; "
                      "PRAGMA checkpoint_fullfsync=ON",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db, kGet, -1, SQLITE_PREPARE_PERSISTENT, &store->get_, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db, kSet, -1, SQLITE_PREPARE_PERSISTENT, &store->set_, nullptr);
    }
    if (rc != SQLITE_OK) {
        return sqliteError(rc);
    }
    sqlite3_busy_timeout(db, kWriteBusyTimeoutMs);
    return Attempt{std::move(store), {}, false};
}

fs::path SqliteSettingsStore::DefaultPath() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    const fs::path dataHome = variable("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.is_absolute()) {
        return dataHome / "prank-simulator" / "settings.db";
    }
    const std::string home = variable("HOME");
    if (!home.empty()) {
        return fs::path(home) / ".local" / "share" / "prank-simulator" / "settings.db";
    }
    return fs::path(".") / "prank-simulator-settings.db";
}

std::optional<std::int32_t> SqliteSettingsStore::Get(const std::string& key) const {
    StatementUse use(get_);
    int rc = BindKey(get_, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(get_);
    }
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(get_, 0);
            if (value >= INT32_MIN && value <= INT32_MAX) {
                return static_cast<std::int32_t>(value);
            }
        }
        throw std::runtime_error("stored setting '" + key + "' in " + Quoted(file_) +
                                 " does not hold a 32-bit integer");
    }
    throw std::runtime_error("cannot read stored setting '" + key + "' from " + Quoted(file_) +
                             ": " + ErrorText(db_, rc));
}

void SqliteSettingsStore::Set(const std::string& key, std::int32_t value) {
    StatementUse use(set_);
    int rc = BindKey(set_, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(set_, 2, value);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(set_);
    }
    if (rc != SQLITE_DONE) {
        throw std::runtime_error("cannot write stored setting '" + key +
                                 "' = " + std::to_string(value) + " to " + Quoted(file_) + ": " +
                                 ErrorText(db_, rc));
    }
}

}  // namespace engine
