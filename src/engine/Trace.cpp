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
    for (auto it = data.begin(); it != data.end(); ++it) {
        line[it.key()] = it.value();
    }
    return line.dump();
}

void Trace::SetNow(double time, std::int64_t frame) {
    now_ = time;
    frame_ = frame;
}

void Trace::Record(std::string event, nlohmann::json data) {
    TraceEntry entry{now_, frame_, std::move(event), std::move(data)};
    entries_.push_back(std::move(entry));
    if (sink_) {
        sink_(entries_.back());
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
