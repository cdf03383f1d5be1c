/*
 * Buffers analytics events in memory and writes them to SQLite, one transaction for each flush.
 * Append traces and queues an event; EndFrame calls Flush, which has SetUp prepare the file if
 * that is still to be done and then has Write insert the queue. A null db_ means the log is off
 * for good, while ready_ false with db_ set means the next Flush tries SetUp again. Events leave
 * the queue when a commit succeeds, when the cap pushes them out or when Disable clears it.
 */
#include "platform/EventLog.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, run INTEGER NOT NULL, "
    "frame INTEGER NOT NULL, time REAL NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, "
    "params TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS runs(run INTEGER PRIMARY KEY)";
// One statement, so the number is taken atomically however many games share the file; runs
// recorded before the table existed count too.
constexpr const char* kTakeRun =
    "INSERT INTO runs(run) SELECT max(COALESCE((SELECT MAX(run) FROM runs), 0), "
    "COALESCE((SELECT MAX(run) FROM events), 0)) + 1 RETURNING run";
constexpr const char* kInsert =
    "INSERT INTO events(run, frame, time, service, name, params) VALUES(?1, ?2, ?3, ?4, ?5, ?6)";
// Closing is no frame: a lock held for a moment then is worth a short wait.
constexpr int kClosingWaitMs = 200;

std::string Text(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A file that is no event log, or is damaged, will not become one by trying again.
bool Hopeless(int rc) {
    // Extended result codes keep the primary code in their low byte: 526 (a path that is a
    // directory) gives 14, SQLITE_CANTOPEN.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& file, const engine::Clock& clock,
                   engine::Trace& trace, engine::Log* log)
    : clock_(clock), trace_(trace), log_(log) {
    const bool inMemory = file.empty() || file == ":memory:";
    if (!inMemory && file.has_parent_path()) {
        std::error_code ignored;
        // A failure here needs no handling of its own: opening the file then fails and is reported
        // below.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    name_ = inMemory ? ":memory:" : file.string();
    if (sqlite3_open_v2(name_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it carries the message, and
        // Disable must still close it.
        Disable(db_ ? sqlite3_errmsg(db_) : "out of memory");
        return;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &EventLog::OnBusy, this);
    if (!inMemory) {
        // WAL lets readers look while the game writes; a file where it is not available is
        // written in its journal mode, as well.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    // A failure here, such as a file held by another program, is not final: Flush calls SetUp
    // again.
    SetUp();
}

EventLog::~EventLog() {
    closing_ = true;
    if (db_ != nullptr) {
        // A connection has one busy handler, so this replaces OnBusy: the last flush may wait, and
        // those waits are not counted in busyAnswers.
        sqlite3_busy_timeout(db_, kClosingWaitMs);
        Flush();
    }
    if (!waiting_.empty() || counters_.dropped > 0) {
        Warn("the event log " + name_ + " lost " +
             std::to_string(waiting_.size() + counters_.dropped) + " events it could not write (" +
             std::to_string(counters_.dropped) + " dropped while it waited, " +
             std::to_string(waiting_.size()) + " on closing)");
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has an
    // unfinalized one.
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

int EventLog::OnBusy(void* self, int /*tries*/) {
    ++static_cast<EventLog*>(self)->counters_.busyAnswers;
    // Zero tells SQLite to give up at once, so the statement returns SQLITE_BUSY and the events
    // stay queued for a later frame.
    return 0;
}

void EventLog::Warn(const std::string& text) {
    if (log_ != nullptr) {
        log_->Warning(text);
    }
}

// Turns the log off for the rest of the run. `why` is a copy, so it outlives the connection whose
// error text it came from. The pointers are set to null because the destructor finalizes and
// closes them again, which does nothing on null.
void EventLog::Disable(const std::string& why) {
    Warn("the event log " + name_ + " cannot be used (" + why +
         "); the game plays on without recording analytics events");
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    waiting_.clear();
}

// Does its work once and may be repeated after a failure: the tables are created only if absent,
// and the insert is prepared only while insert_ is null. The tables must come first, because
// preparing a statement needs them to exist.
bool EventLog::SetUp() {
    if (ready_ || db_ == nullptr) {
        return ready_;
    }
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && insert_ == nullptr) {
        rc = sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_stmt* take = nullptr;
        rc = sqlite3_prepare_v2(db_, kTakeRun, -1, &take, nullptr);
        if (rc == SQLITE_OK) {
            // The first step yields the new number, the second runs the statement to its end. With
            // 3 the highest in runs and 5 in events the number is 6; in an empty file it is 1.
            rc = sqlite3_step(take);
            if (rc == SQLITE_ROW) {
                run_ = sqlite3_column_int64(take, 0);
                rc = sqlite3_step(take);
            }
            rc = rc == SQLITE_DONE && run_ > 0 ? SQLITE_OK : rc;
        }
        sqlite3_finalize(take);
    }
    if (rc == SQLITE_OK) {
        ready_ = true;
        return true;
    }
    // Other errors, such as a busy file or a full disk, leave ready_ false and the connection open
    // for another try.
    if (Hopeless(rc)) {
        Disable(sqlite3_errmsg(db_));
    }
    return false;
}

void EventLog::Append(const std::string& service, const std::string& name, nlohmann::json params) {
    Event event{run_, clock_.frameCount(), clock_.time(), service, name, std::move(params)};
    if (trace_.Wanted()) {
        // `params` has been moved into the event by now, so the trace reads it from there. It is
        // recorded even when the log is off.
        trace_.Record("analytics",
                      {{"service", service}, {"name", name}, {"params", event.params}});
    }
    if (db_ == nullptr) {
        return;
    }
    // With 10000 events waiting, the oldest goes before the new one is added, so the queue stays
    // at 10000.
    if (waiting_.size() >= kMaxWaiting) {
        waiting_.pop_front();
        ++counters_.dropped;
    }
    waiting_.push_back(std::move(event));
}

void EventLog::EndFrame() {
    if (!waiting_.empty()) {
        Flush();
    }
}

int EventLog::Write() {
    // IMMEDIATE asks for the write lock up front: if another program holds it, rc is SQLITE_BUSY
    // and the loop never starts.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = waiting_.begin(); rc == SQLITE_OK && it != waiting_.end(); ++it) {
        const std::string params = it->params.dump();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert_);
        // Uses the current run_, not the event's own: an event queued before SetUp got a number
        // carries 0.
        sqlite3_bind_int64(insert_, 1, run_);
        sqlite3_bind_int64(insert_, 2, it->frame);
        sqlite3_bind_double(insert_, 3, it->time);
        sqlite3_bind_text(insert_, 4, it->service.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 5, it->name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 6, params.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(insert_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_reset(insert_);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Autocommit is 0 while a transaction is open. SQLite ends it by itself after some errors, and
    // a failed BEGIN opens none, so the rollback runs only when there is something to undo.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void EventLog::WriteFailed() {
    ++counters_.failedWrites;
    if (!failing_) {
        failing_ = true;
        Warn("the event log " + name_ + " cannot be written (" + sqlite3_errmsg(db_) +
             "); the game keeps up to " + std::to_string(kMaxWaiting) +
             " events and writes them when it can");
    }
}

bool EventLog::Flush() {
    if (waiting_.empty() || db_ == nullptr) {
        return waiting_.empty();
    }
    if (!SetUp()) {
        // SetUp may just have disabled the log; that has been warned about, and there is no
        // connection left to ask for an error text.
        if (db_ != nullptr) {
            WriteFailed();
        }
        return waiting_.empty();
    }
    const int rc = Write();
    if (rc == SQLITE_OK) {
        // The queue is cleared only after the commit, so a failed write loses nothing and, being
        // rolled back, writes nothing twice. The count must be taken before the clear.
        counters_.written += waiting_.size();
        waiting_.clear();
        failing_ = false;
        return true;
    }
    WriteFailed();
    if (Hopeless(rc)) {
        Disable(sqlite3_errmsg(db_));
    }
    return false;
}

std::vector<EventLog::Event> EventLog::ReadAll() {
    std::vector<Event> out;
    if (db_ == nullptr) {
        return out;
    }
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT run, frame, time, service, name, params FROM events ORDER BY id",
                           -1, &row, nullptr) != SQLITE_OK) {
        sqlite3_finalize(row);
        return out;
    }
    while (sqlite3_step(row) == SQLITE_ROW) {
        out.push_back({sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                       sqlite3_column_double(row, 2), Text(row, 3), Text(row, 4),
                       nlohmann::json::parse(Text(row, 5), nullptr, false)});
    }
    sqlite3_finalize(row);
    return out;
}

}  // namespace platform
