#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ServicePump.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class Clock;
class Trace;
}  // namespace engine

namespace platform {

/// The studio's local record of every analytics event the game sent: an SQLite table
///   events(id INTEGER PRIMARY KEY, run INTEGER, frame INTEGER, time REAL, service TEXT,
///          name TEXT, params TEXT)
/// in a file beside the stored settings (or in memory), `params` a JSON object, `run` counting
/// the runs that wrote to the file, `time` the game time. Each event is also recorded on the
/// trace as "analytics" {"service", "name", "params"} as it is sent. Events are written at the
/// end of the frame, all of a frame's in one transaction, through bound parameters only.
class EventLog : public TimedService {
public:
    struct Event {
        std::int64_t run = 0;
        std::int64_t frame = 0;
        double time = 0;
        std::string service;
        std::string name;
        nlohmann::json params;
    };

    /// Opens or creates the log at `file` (":memory:" or empty: in memory). Throws
    /// std::runtime_error naming the file when it cannot be opened or is no event log.
    EventLog(const std::filesystem::path& file, const engine::Clock& clock, engine::Trace& trace);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Append(const std::string& service, const std::string& name, nlohmann::json params);
    /// Writes what is waiting. Throws std::runtime_error on an SQLite error.
    void Flush();
    /// Every event in the file, oldest first (written ones only).
    std::vector<Event> ReadAll();
    std::int64_t run() const { return run_; }

    void Advance(double /*realNow*/) override {}
    void EndFrame() override;

private:
    void Exec(const char* sql);

    const engine::Clock& clock_;
    engine::Trace& trace_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::int64_t run_ = 1;
    std::vector<Event> waiting_;
    std::filesystem::path file_;
};

}  // namespace platform
