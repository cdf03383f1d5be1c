#include "engine/Trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

/// A JSON string as the JSON library writes it: plain printable ASCII is written as it is;
/// anything else (escapes, control characters, UTF-8) goes through the library.
void AppendString(std::string& out, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += nlohmann::json(std::string(text)).dump();
    }
}

/// A value as the library writes it; the common plain ones without making a string for each.
void AppendValue(std::string& out, const nlohmann::json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out += std::to_string(value.get<std::int64_t>());
    } else if (value.is_number_unsigned()) {
        out += std::to_string(value.get<std::uint64_t>());
    } else if (value.is_boolean()) {
        out += value.get<bool>() ? "true" : "false";
    } else if (value.is_string()) {
        AppendString(out, value.get_ref<const std::string&>());
    } else {
        out += value.dump();
    }
}

bool NamesAField(const std::string& key) {
    return key == "t" || key == "frame" || key == "event";
}

}  // namespace

void TraceField::AppendTo(std::string& line) const {
    line += ",\"";
    line += key_;
    line += "\":";
    switch (kind_) {
        case Kind::Integer: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, integer_).ptr;
            line.append(digits, end);
            return;
        }
        case Kind::Boolean:
            line += integer_ ? "true" : "false";
            return;
        case Kind::Text:
            AppendString(line, text_);
            return;
    }
}

nlohmann::json TraceField::Value() const {
    switch (kind_) {
        case Kind::Integer:
            return integer_;
        case Kind::Boolean:
            return integer_ != 0;
        case Kind::Text:
            return std::string(text_);
    }
    return nullptr;
}

std::string TraceEntry::ToJsonLine() const {
    // Written straight into one string: a line a frame is printed for an hour of play, and
    // building a whole JSON document for each one was most of the runner's time.
    const bool plainData = !written.empty() ||
                           (data.is_object() &&
                            std::none_of(data.items().begin(), data.items().end(),
                                         [](const auto& item) { return NamesAField(item.key()); }));
    if (plainData) {
        std::string line;
        line.reserve(64 + 24 * data.size());
        line += "{\"t\":";
        // Times are printed rounded to the microsecond so equal runs print equal text.
        line += nlohmann::json(std::round(time * 1e6) / 1e6).dump();
        line += ",\"frame\":";
        line += std::to_string(frame);
        line += ",\"event\":";
        AppendString(line, event);
        line += written;
        for (auto it = data.begin(); it != data.end(); ++it) {
            line += ',';
            AppendString(line, it.key());
            line += ':';
            AppendValue(line, it.value());
        }
        line += '}';
        return line;
    }
    // A field named as one of the stamps takes its place, as the library's object keeps it.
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

void Trace::KeepRecent(std::size_t count) {
    keep_ = count;
    if (entries_.size() > keep_) {
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keep_));
    }
}

void Trace::Record(std::string event, nlohmann::json data) {
    TraceEntry entry{now_, frame_, std::move(event), std::move(data), {}};
    if (sink_) {
        sink_(entry);
    }
    if (keep_ == 0) {
        return;
    }
    entries_.push_back(std::move(entry));
    // Dropping the oldest half at a time keeps the cost of a record constant on average.
    if (keep_ != kAll && entries_.size() >= 2 * keep_) {
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keep_));
    }
}

void Trace::RecordFields(std::string_view event, std::span<const TraceField> fields) {
    if (keep_ != 0 || fields.size() > kMostDirectFields) {
        nlohmann::json data = nlohmann::json::object();
        for (const TraceField& field : fields) {
            data[std::string(field.key())] = field.Value();
        }
        Record(std::string(event), std::move(data));
        return;
    }
    if (!sink_) {
        return;
    }
    direct_.time = now_;
    direct_.frame = frame_;
    direct_.event.assign(event);
    direct_.data = nullptr;
    direct_.written.clear();
    // In the order of their names, as the library's object keeps and writes them.
    const TraceField* sorted[kMostDirectFields];
    std::size_t count = 0;
    for (const TraceField& field : fields) {
        if (count == kMostDirectFields) {
            break;
        }
        sorted[count++] = &field;
    }
    std::sort(sorted, sorted + count,
              [](const TraceField* a, const TraceField* b) { return a->key() < b->key(); });
    for (std::size_t i = 0; i < count; ++i) {
        sorted[i]->AppendTo(direct_.written);
    }
    sink_(direct_);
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
