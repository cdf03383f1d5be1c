#include "engine/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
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
// would not help, and a player's progress must not vanish because another process held a lock
// or the disk was full (SQLite answers a full disk with an I/O error when the write-ahead
// log's shared memory cannot grow).
bool IsEnvironmentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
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

using Rows = std::map<std::string, std::int32_t>;

// Only rows this store could have written; the scan in key order and the one in reverse
// order together reach every readable row on either side of a damaged page.
constexpr const char* kReadRows[] = {
    "SELECT key, value FROM settings WHERE typeof(key) = 'text' AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647 ORDER BY key",
    "SELECT key, value FROM settings WHERE typeof(key) = 'text' AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647 ORDER BY key DESC"};

// The ways of reading a file that cannot be opened as usual, none of which needs the
// write-ahead log's shared memory.
enum class ReadWay {
    ExclusiveLocking,  // the log's index in private memory: sees every committed write
    ReadOnly,          // changes nothing (no hot journal is rolled back): for a damaged file
    MainFileOnly,      // no locks, no log: what the main file holds, when nothing else works
};

const char* Describe(ReadWay way) {
    switch (way) {
        case ReadWay::ExclusiveLocking:
            return "with exclusive locking";
        case ReadWay::ReadOnly:
            return "read-only";
        case ReadWay::MainFileOnly:
            return "from the main file alone";
    }
    return "";
}

// A file: URI naming `file` with `query`, every byte outside the unreserved set escaped.
std::string FileUri(const fs::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : Utf8(fs::absolute(file))) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?" + query;
}

// Adds the good rows that can be read from `file` one way to `rows`. Returns SQLITE_OK when at
// least one scan ran to its end.
int ReadRowsOneWay(const fs::path& file, ReadWay way, Rows& rows) {
    sqlite3* db = nullptr;
    int rc =
        way == ReadWay::MainFileOnly
            ? sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &db,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
            : sqlite3_open_v2(
                  Utf8(file).c_str(), &db,
                  way == ReadWay::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Reading only: closing must not write the log into a file that is short of room.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (way == ReadWay::ExclusiveLocking) {
            rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        }
    }
    if (rc == SQLITE_OK) {
        int best = SQLITE_ERROR;
        for (const char* sql : kReadRows) {
            const int scan = Query(db, sql, [&](sqlite3_stmt* row) {
                rows.emplace(ColumnText(row, 0),
                             static_cast<std::int32_t>(sqlite3_column_int64(row, 1)));
            });
            best = scan == SQLITE_OK ? SQLITE_OK : best == SQLITE_OK ? best : scan;
        }
        rc = best;
    }
    sqlite3_close_v2(db);
    return rc;
}

// The values of a file that cannot be opened as usual, read the first way that works, and
// which way that was.
std::pair<Rows, const char*> ReadAnotherWay(const fs::path& file) {
    for (const ReadWay way : {ReadWay::ExclusiveLocking, ReadWay::MainFileOnly}) {
        Rows rows;
        if (ReadRowsOneWay(file, way, rows) == SQLITE_OK) {
            return {std::move(rows), Describe(way)};
        }
    }
    return {Rows{}, nullptr};
}

// Every row still readable in a damaged file: what the main file holds, updated by what the
// write-ahead log holds where it can still be read.
Rows Salvage(const fs::path& damaged) {
    Rows rows;
    ReadRowsOneWay(damaged, ReadWay::MainFileOnly, rows);
    Rows newer;
    ReadRowsOneWay(damaged, ReadWay::ReadOnly, newer);
    for (auto& [key, value] : newer) {
        rows[key] = value;
    }
    return rows;
}

}  // namespace

struct SqliteSettingsStore::Attempt {
    std::unique_ptr<SqliteSettingsStore> store;  // set when the file is usable
    std::string reason;                          // why it is not
    bool damaged = false;                        // the content is bad: moving it aside helps
    bool notAFile = false;  // something else took the path since it was looked at: refused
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

    Attempt first = TryOpen(file, log, kOpenBusyTimeoutMs);
    if (first.store) {
        return std::move(first.store);
    }
    if (first.notAFile) {
        throw std::runtime_error("cannot use " + Quoted(file) +
                                 " for stored settings: " + first.reason);
    }
    if (!first.damaged) {
        return OpenUnavailable(file, first.reason, {}, log);
    }

    const fs::path aside = MoveAside(file);
    Rows saved = Salvage(aside);
    Attempt fresh = TryOpen(file, log, kOpenBusyTimeoutMs);
    if (!fresh.store && fresh.damaged) {
        throw std::runtime_error("cannot open a fresh stored settings file at " + Quoted(file) +
                                 " (the damaged one was moved to " + Quoted(aside) +
                                 "): " + fresh.reason);
    }
    const std::string moved =
        "stored settings file " + Quoted(file) + " is damaged (" + first.reason +
        "); moved it to " + Quoted(aside) + " and started from defaults, with the " +
        std::to_string(saved.size()) + " settings still readable in it carried over";
    if (!fresh.store) {
        log.Error(moved);
        auto store = OpenUnavailable(file, fresh.reason, std::move(saved), log);
        store->movedAsideTo_ = aside;
        return store;
    }
    std::size_t carried = 0;
    try {
        for (const auto& [key, value] : saved) {
            fresh.store->Set(key, value);
            ++carried;
        }
    } catch (const std::runtime_error& error) {
        log.Error(moved.substr(0, moved.rfind(", with the")) + ", carrying over " +
                  std::to_string(carried) + " of the " + std::to_string(saved.size()) +
                  " settings still readable in it: " + OneLine(error.what()));
        fresh.store->movedAsideTo_ = aside;
        fresh.store->carriedOver_ = carried;
        return std::move(fresh.store);
    }
    log.Error(moved);
    fresh.store->movedAsideTo_ = aside;
    fresh.store->carriedOver_ = carried;
    return std::move(fresh.store);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenUnavailable(const fs::path& file,
                                                                          const std::string& reason,
                                                                          Rows carry, Log& log) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file));
    auto [rows, way] = ReadAnotherWay(file);
    for (const auto& [key, value] : carry) {
        rows[key] = value;
    }
    const std::string read =
        way != nullptr  ? "the " + std::to_string(rows.size()) + " settings read from it " + way
        : carry.empty() ? "the defaults (nothing could be read from it)"
                        : "the " + std::to_string(carry.size()) + " settings carried over";
    log.Error(OneLine("cannot open the stored settings file " + Quoted(file) +
                      " for writing: " + reason + "; the game plays on with " + read +
                      ", keeps changes in memory and tries again"));
    store->unavailable_ = reason;
    store->snapshot_ = std::move(rows);
    store->carry_ = std::move(carry);
    return store;
}

void SqliteSettingsStore::Reconnect() {
    Log quiet;
    Attempt attempt = TryOpen(file_, quiet, kWriteBusyTimeoutMs);
    if (!attempt.store) {
        unavailable_ = attempt.reason;
        throw std::runtime_error(attempt.reason);
    }
    // What a damaged file moved aside still held goes in before any newer write.
    for (const auto& [key, value] : carry_) {
        attempt.store->Set(key, value);
    }
    std::swap(db_, attempt.store->db_);
    std::swap(get_, attempt.store->get_);
    std::swap(set_, attempt.store->set_);
    carriedOver_ += carry_.size();
    carry_.clear();
    snapshot_.clear();
    unavailable_.reset();
}

SqliteSettingsStore::Attempt SqliteSettingsStore::TryOpen(const fs::path& file, Log& log,
                                                          int busyTimeoutMs) {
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
        case Header::NotAFile: {
            Attempt refused = refuse("it is no longer a regular file", false);
            refused.notAFile = true;
            return refused;
        }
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
    sqlite3_busy_timeout(db, busyTimeoutMs);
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
    if (db_ == nullptr) {
        const auto found = snapshot_.find(key);
        return found != snapshot_.end() ? std::optional<std::int32_t>(found->second) : std::nullopt;
    }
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
    if (db_ == nullptr) {
        try {
            Reconnect();
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("cannot write stored setting '" + key +
                                     "' = " + std::to_string(value) + " to " + Quoted(file_) +
                                     ": " + error.what());
        }
    }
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
