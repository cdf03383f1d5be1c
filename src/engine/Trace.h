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

/// The record of everything noticeable, kept in order. Tests read it; the headless runner
/// prints it as it grows.
class Trace {
public:
    using Sink = std::function<void(const TraceEntry&)>;

    /// The world calls this at the start of every frame so entries carry its time.
    void SetNow(double time, std::int64_t frame);

    void Record(std::string event, nlohmann::json data = nlohmann::json::object());

    const std::vector<TraceEntry>& Entries() const { return entries_; }
    /// Entries whose event is exactly `event`, in order.
    std::vector<TraceEntry> Named(const std::string& event) const;
    std::size_t Count(const std::string& event) const;
    void Clear() { entries_.clear(); }

    /// Called with every new entry (the runner prints them as they come).
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    double now_ = 0;
    std::int64_t frame_ = 0;
    std::vector<TraceEntry> entries_;
    Sink sink_;
};

}  // namespace engine
