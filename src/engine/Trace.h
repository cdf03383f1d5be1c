#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// One thing a player could notice: a sound, a vibration, a flash, a toast, a scene load, a
/// stored-setting write. Stamped with the game time and frame it happened on.
struct TraceEntry {
    double time = 0;
    std::int64_t frame = 0;
    std::string event;
    nlohmann::json data = nlohmann::json::object();

    /// The entry as one JSON line: {"t":..,"frame":..,"event":..,...data}.
    std::string ToJsonLine() const;
};

/// The record of everything noticeable, in order. Every entry goes to the sink as it comes
/// (the headless runner prints them); what stays readable afterwards is what the owner asked to
/// keep: everything (the default, for tests), the most recent entries, or nothing (a long run
/// that only streams), so long play does not grow memory.
class Trace {
public:
    using Sink = std::function<void(const TraceEntry&)>;

    /// Keeps every entry.
    void KeepAll() { keep_ = kAll; }
    /// Keeps at least the `count` most recent entries and never much more than twice that.
    void KeepRecent(std::size_t count);
    /// Keeps nothing: entries only go to the sink.
    void KeepNothing() { KeepRecent(0); }

    /// The world calls this at the start of every frame so entries carry its time.
    void SetNow(double time, std::int64_t frame);

    void Record(std::string event, nlohmann::json data = nlohmann::json::object());
    /// Whether a record goes anywhere (a sink, or the kept entries): what is recorded every
    /// frame is not even put together when it would not.
    bool Wanted() const { return sink_ || keep_ != 0; }

    /// The entries kept, oldest first.
    const std::vector<TraceEntry>& Entries() const { return entries_; }
    /// Entries whose event is exactly `event`, in order.
    std::vector<TraceEntry> Named(const std::string& event) const;
    std::size_t Count(const std::string& event) const;
    void Clear() { entries_.clear(); }

    /// Called with every new entry (the runner prints them as they come).
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

    std::size_t keep_ = kAll;
    double now_ = 0;
    std::int64_t frame_ = 0;
    std::vector<TraceEntry> entries_;
    Sink sink_;
};

}  // namespace engine
