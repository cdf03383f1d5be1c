#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
    /// For an entry recorded from a field list that only went to the sink (nothing kept): its
    /// fields as they stand in the line, each with its leading comma, and `data` left empty.
    /// Empty for every other entry.
    std::string written{};

    /// The entry as one JSON line: {"t":..,"frame":..,"event":..,...data}.
    std::string ToJsonLine() const;
};

/// One field of a record given as a list: a name and a plain value (a whole number, a truth
/// value or a text), written into the trace's line as the JSON library writes it. The name and
/// a text are only looked at while the record is made.
class TraceField {
public:
    template <
        class Integer,
        std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
    TraceField(std::string_view key, Integer value)
        : key_(key), kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
    TraceField(std::string_view key, bool value)
        : key_(key), kind_(Kind::Boolean), integer_(value ? 1 : 0) {}
    TraceField(std::string_view key, std::string_view value)
        : key_(key), kind_(Kind::Text), text_(value) {}
    TraceField(std::string_view key, const char* value)
        : TraceField(key, std::string_view(value)) {}

    /// Appends `,"key":value`.
    void AppendTo(std::string& line) const;
    /// The value as the JSON library holds it.
    nlohmann::json Value() const;
    std::string_view key() const { return key_; }

private:
    enum class Kind : std::uint8_t { Integer, Boolean, Text };
    std::string_view key_;
    Kind kind_;
    std::int64_t integer_ = 0;
    std::string_view text_;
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
    /// The same record from a list of plain fields, for what is recorded on every frame (a
    /// vibration, say): when the entry only goes to the sink, its line is written straight
    /// from the fields, with no JSON document made for it; kept, it is kept as Record with the
    /// same fields as a JSON object would keep it. The fields' names must differ from one
    /// another and from "t", "frame" and "event".
    void RecordFields(std::string_view event, std::initializer_list<TraceField> fields) {
        RecordFields(event, std::span<const TraceField>(fields.begin(), fields.size()));
    }
    void RecordFields(std::string_view event, std::span<const TraceField> fields);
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
    // A list longer than this is recorded as a JSON object.
    static constexpr std::size_t kMostDirectFields = 16;

    std::size_t keep_ = kAll;
    double now_ = 0;
    std::int64_t frame_ = 0;
    std::vector<TraceEntry> entries_;
    Sink sink_;
    TraceEntry direct_;  // reused by every record written straight, so it allocates nothing
};

}  // namespace engine
