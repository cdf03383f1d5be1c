#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ServicePump.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class Clock;
class Log;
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
///
/// Analytics never cost the player anything: the frame never waits on the file (SQLite's busy
/// handler answers "do not wait" at once) and nothing here throws into the game. While the file
/// cannot be written (another program holds it, the disk is full, it is read-only) the events
/// wait in a buffer of at most kMaxWaiting, the oldest dropped and counted past that, and are
/// written at the first frame the file takes them; the trouble is one warning line on the log.
/// A file that cannot be opened at all, or holds no event log, is played without, with one
/// warning line saying so. Each run takes its number in a transaction of its own (table
/// `runs`), so games sharing a file never share a run.
class EventLog : public TimedService {
public:
    static constexpr std::size_t kMaxWaiting = 10000;

    struct Event {
        std::int64_t run = 0;
        std::int64_t frame = 0;
        double time = 0;
        std::string service;
        std::string name;
        nlohmann::json params;
    };

    /// What the writer did, for whoever checks on it.
    struct Counters {
        std::uint64_t written = 0;       // events in the file
        std::uint64_t dropped = 0;       // the oldest, dropped past kMaxWaiting
        std::uint64_t failedWrites = 0;  // frames whose events the file did not take
        std::uint64_t busyAnswers = 0;  // times SQLite found the file busy and was told not to wait
    };

    /// Opens or creates the log at `file` (":memory:" or empty: in memory). Never throws for
    /// the file: trouble goes to `log` (when given) as described above.
    EventLog(const std::filesystem::path& file, const engine::Clock& clock, engine::Trace& trace,
             engine::Log* log = nullptr);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Append(const std::string& service, const std::string& name, nlohmann::json params);
    /// Tries to write what is waiting; what the file does not take stays waiting.
    /// Returns whether nothing waits any more.
    bool Flush();
    /// Every event in the file, oldest first (written ones only).
    std::vector<Event> ReadAll();
    /// This run's number in the file; 0 until the file has given it one.
    std::int64_t run() const { return run_; }
    /// Whether events are written to a file at all (false: played without one).
    bool Open() const { return db_ != nullptr; }
    std::size_t Waiting() const { return waiting_.size(); }
    const Counters& counters() const { return counters_; }

    void Advance(double /*realNow*/) override {}
    void EndFrame() override;

private:
    static int OnBusy(void* self, int tries);
    bool SetUp();
    int Write();
    void Disable(const std::string& why);
    void Warn(const std::string& text);
    /// Counts a refused write and says so once, until a write goes through again.
    void WriteFailed();

    const engine::Clock& clock_;
    engine::Trace& trace_;
    engine::Log* log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ready_ = false;    // schema made and run number taken
    bool failing_ = false;  // the trouble has been reported
    bool closing_ = false;
    std::int64_t run_ = 0;
    std::deque<Event> waiting_;
    Counters counters_;
    std::string name_;
};

}  // namespace platform
