/*
 * Queues analytics events in memory and writes them to SQLite in batches. The constructor opens
 * the database, ensures the table exists, picks this run's number and prepares the one insert
 * statement that every write reuses. Append puts an event in waiting_; EndFrame or the destructor
 * then calls Flush, which writes the whole queue in one transaction. ReadAll asks the database, so
 * it does not see events still waiting.
 */
#include "platform/EventLog.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Trace.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, run INTEGER NOT NULL, "
    "frame INTEGER NOT NULL, time REAL NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, "
    "params TEXT NOT NULL)";

// An SQL NULL comes back as a null pointer, which cannot build a std::string, so it becomes an
// empty one.
std::string Text(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& file, const engine::Clock& clock,
                   engine::Trace& trace)
    : clock_(clock), trace_(trace), file_(file) {
    const bool inMemory = file.empty() || file == ":memory:";
    if (!inMemory && file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const std::string name = inMemory ? ":memory:" : file.string();
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is copied out
        // before the close frees it.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the event log " + name + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        if (!inMemory) {
            Exec("PRAGMA journal_mode=WAL");
        }
        Exec(kSchema);
        sqlite3_stmt* last = nullptr;
        // An empty table gives 0 + 1 = 1, and one whose highest run is 3 gives 4. The number is
        // stored only with events, so a run that writes none leaves it to be used again.
        if (sqlite3_prepare_v2(db_, "SELECT COALESCE(MAX(run), 0) + 1 FROM events", -1, &last,
                               nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        if (sqlite3_step(last) == SQLITE_ROW) {
            run_ = sqlite3_column_int64(last, 0);
        }
        sqlite3_finalize(last);
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO events(run, frame, time, service, name, params) "
                               "VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                               -1, &insert_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    } catch (const std::runtime_error& e) {
        // The destructor does not run when a constructor throws, so everything is released here.
        // Finalizing a null insert_ does nothing.
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("the event log " + name + " cannot be used: " + e.what());
    }
}

EventLog::~EventLog() {
    try {
        Flush();
    } catch (const std::runtime_error&) {
        // Nothing is left to tell it to while the game closes; the events of the last frame go.
    }
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

void EventLog::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

void EventLog::Append(const std::string& service, const std::string& name, nlohmann::json params) {
    // Frame and time are taken now, not at the flush. params has been moved from after this, so
    // the trace below reads event.params.
    Event event{run_, clock_.frameCount(), clock_.time(), service, name, std::move(params)};
    if (trace_.Wanted()) {
        trace_.Record("analytics",
                      {{"service", service}, {"name", name}, {"params", event.params}});
    }
    waiting_.push_back(std::move(event));
}

void EventLog::EndFrame() {
    if (!waiting_.empty()) {
        Flush();
    }
}

void EventLog::Flush() {
    if (waiting_.empty()) {
        return;
    }
    Exec("BEGIN");
    try {
        for (const Event& e : waiting_) {
            const std::string params = e.params.dump();
            // A stepped statement must be reset before it is bound again. All six values are then
            // replaced, so nothing carries over from the previous event.
            sqlite3_reset(insert_);
            sqlite3_bind_int64(insert_, 1, e.run);
            sqlite3_bind_int64(insert_, 2, e.frame);
            sqlite3_bind_double(insert_, 3, e.time);
            sqlite3_bind_text(insert_, 4, e.service.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert_, 5, e.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert_, 6, params.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert_) != SQLITE_DONE) {
                throw std::runtime_error(sqlite3_errmsg(db_));
            }
        }
        Exec("COMMIT");
    } catch (const std::runtime_error& e) {
        // Undoes the rows already inserted. waiting_ is cleared only after a successful commit, so
        // the next Flush tries the whole batch again.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error("cannot write the event log: " + std::string(e.what()));
    }
    waiting_.clear();
}

std::vector<EventLog::Event> EventLog::ReadAll() {
    std::vector<Event> out;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT run, frame, time, service, name, params FROM events ORDER BY id",
                           -1, &row, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    while (sqlite3_step(row) == SQLITE_ROW) {
        // Parsing with exceptions off turns bad JSON into a discarded value, so one bad row does
        // not stop the read.
        out.push_back({sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                       sqlite3_column_double(row, 2), Text(row, 3), Text(row, 4),
                       nlohmann::json::parse(Text(row, 5), nullptr, false)});
    }
    sqlite3_finalize(row);
    return out;
}

}  // namespace platform
