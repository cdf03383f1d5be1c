#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

/// The production store of stored settings: one SQLite file holding the table
/// settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID.
///
/// Durability: every Set is one autocommit statement, so one transaction. The file is in WAL
/// mode with synchronous=FULL (and fullfsync where the platform has it), so the write-ahead log
/// is synced before Set returns: an acknowledged write survives a kill of the process, and a
/// power loss as far as the disk honours fsync. A write that cannot be made throws; keeping the
/// game going then is the business of the layer above (RetryingSettingsStore). Once open, a
/// lock held by another process is waited on for 10 ms only, so a write never stalls a frame
/// for long (at Open, which runs before the first frame, for up to 2 s).
///
/// Only a regular file is used: a path that names a folder, a device, a FIFO or a socket, or a
/// symbolic link to one, is refused before SQLite opens anything, and nothing is renamed (see
/// SqliteFileGuard, which also keeps SQLite itself from opening one in its place).
///
/// Damage: Open checks the file (it must be a database, pass PRAGMA quick_check, hold the
/// settings table with the two columns above, and hold only text keys and 32-bit integer
/// values). A file that fails is moved aside, never deleted, together with its -wal, -shm and
/// -journal companions, to "<name>.damaged", or "<name>.damaged-1", "-2", ... when that name
/// is taken; one error line names the file, the reason and the new name; and a fresh empty
/// store is opened in its place. Other tables beside a well-formed settings table are left
/// alone. A zero-length file is an empty database, not damage: it holds nothing to keep.
/// Before starting from the defaults, every row still readable in the moved file is carried
/// over into the fresh one, and the error line says how many were.
///
/// Errors of the surroundings rather than of the file (busy or locked by another process, an
/// I/O error, read-only file or folder, no permission, the path cannot be opened, disk full,
/// out of memory) never move anything: a full disk must not cost the player the file. Open
/// then reads the values another way (with exclusive locking, which needs no shared-memory
/// index, else the main file alone, read-only), reports the trouble in one error line and
/// returns a store that answers from those values and is Unavailable(): its Set tries to open
/// the file properly, and throws while it cannot, so the layer above keeps the writes in
/// memory and tries again as it does for any refused write.
///
/// One connection, used from the main thread only.
class SqliteSettingsStore final : public SettingsStore {
public:
    /// Opens or creates the store at `file`, creating its parent folders. A damaged file is
    /// moved aside as described above and reported on `log` (which is not kept); a file the
    /// surroundings keep from being opened gives an Unavailable() store. Throws
    /// std::runtime_error, naming the path and the reason in one line, when the path is not a
    /// regular file, or a damaged file cannot be moved aside or leaves no fresh one.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file, Log& log);

    /// The user's data folder: $XDG_DATA_HOME/prank-simulator/settings.db, else
    /// $HOME/.local/share/prank-simulator/settings.db, else ./prank-simulator-settings.db.
    /// Unset or empty variables are skipped, and so is a relative XDG_DATA_HOME (the XDG rule).
    static std::filesystem::path DefaultPath();

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    /// Throws std::runtime_error on an SQLite error or a stored value outside 32 bits.
    std::optional<std::int32_t> Get(const std::string& key) const override;
    /// Returns once the value is durable. Throws std::runtime_error with the SQLite message
    /// and the key when it is not (disk full, I/O error, ...); nothing is then acknowledged.
    void Set(const std::string& key, std::int32_t value) override;

    const std::filesystem::path& File() const { return file_; }
    /// Where Open moved a damaged file before starting this fresh store; nothing otherwise.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return movedAsideTo_; }
    /// How many settings were carried over from the file moved aside.
    std::size_t CarriedOver() const { return carriedOver_; }
    /// Why the file could not be opened for writing yet; nothing once it is open.
    const std::optional<std::string>& Unavailable() const { return unavailable_; }

private:
    struct Attempt;

    explicit SqliteSettingsStore(std::filesystem::path file);
    static Attempt TryOpen(const std::filesystem::path& file, Log& log, int busyTimeoutMs);
    // Opens the file properly in place of the values read another way; throws while it cannot.
    void Reconnect();
    static std::unique_ptr<SqliteSettingsStore> OpenUnavailable(
        const std::filesystem::path& file, const std::string& reason,
        std::map<std::string, std::int32_t> carry, Log& log);

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAsideTo_;
    std::size_t carriedOver_ = 0;
    std::optional<std::string> unavailable_;
    std::map<std::string, std::int32_t> snapshot_;  // the values read while unavailable
    std::map<std::string, std::int32_t> carry_;     // saved from a damaged file, not yet written
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

}  // namespace engine
