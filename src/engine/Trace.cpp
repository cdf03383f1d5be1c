/*
 * Stamps each recorded event with the time and frame last given to SetNow, hands it to the sink,
 * then stores it as far as the keep limit allows. Named and Count search only what is still
 * stored, so entries already dropped are missing from their answers.
 */
#include "engine/Trace.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string TraceEntry::ToJsonLine() const {
    nlohmann::ordered_json line;
    // Times are printed rounded to the microsecond so equal runs print equal text.
    line["t"] = std::round(time * 1e6) / 1e6;
    line["frame"] = frame;
    line["event"] = event;
    // The data goes in last, so a data key called "t", "frame" or "event" replaces the value set
    // above.
    for (auto it = data.begin(); it != data.end(); ++it) {
        line[it.key()] = it.value();
    }
    return line.dump();
}

void Trace::SetNow(double time, std::int64_t frame) {
    now_ = time;
    frame_ = frame;
}

void Trace::KeepRecent(std::size_t count) {
    keep_ = count;
    if (entries_.size() > keep_) {
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keep_));
    }
}

void Trace::Record(std::string event, nlohmann::json data) {
    TraceEntry entry{now_, frame_, std::move(event), std::move(data)};
    // The sink runs before the entry is moved into the list, while its strings and data are still
    // intact.
    if (sink_) {
        sink_(entry);
    }
    if (keep_ == 0) {
        return;
    }
    entries_.push_back(std::move(entry));
    // Dropping the oldest half at a time keeps the cost of a record constant on average.
    if (keep_ != kAll && entries_.size() >= 2 * keep_) {
        // With keep_ at 3, the sixth entry brings the list here and the newest three stay.
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keep_));
    }
}

std::vector<TraceEntry> Trace::Named(const std::string& event) const {
    std::vector<TraceEntry> out;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(out),
                 [&](const TraceEntry& e) { return e.event == event; });
    return out;
}

std::size_t Trace::Count(const std::string& event) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const TraceEntry& e) { return e.event == event; }));
}

}  // namespace engine
