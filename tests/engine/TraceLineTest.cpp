#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Trace.h"

namespace {

/// A trace line built as one whole JSON document: the stamps first, then the data's fields in
/// their order, a field named as a stamp taking the stamp's place. Every line the game prints
/// must read exactly so, byte for byte.
std::string AsDocument(const engine::TraceEntry& entry) {
    nlohmann::ordered_json line;
    line["t"] = std::round(entry.time * 1e6) / 1e6;
    line["frame"] = entry.frame;
    line["event"] = entry.event;
    for (auto it = entry.data.begin(); it != entry.data.end(); ++it) {
        line[it.key()] = it.value();
    }
    return line.dump();
}

struct Line {
    const char* name;
    double time;
    std::int64_t frame;
    std::string event;
    nlohmann::json data;
};
void PrintTo(const Line& l, std::ostream* out) {
    *out << l.name;
}

class TraceLine : public ::testing::TestWithParam<Line> {};

TEST_P(TraceLine, ReadsAsTheWholeDocumentWould) {
    const Line& l = GetParam();
    const engine::TraceEntry entry{l.time, l.frame, l.event, l.data};
    EXPECT_EQ(entry.ToJsonLine(), AsDocument(entry));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TraceLine,
    ::testing::Values(
        Line{"NoData", 0, 0, "start", nlohmann::json::object()},
        Line{"AVibration",
             12.3456789,
             741,
             "vibrate",
             {{"ms", 50}, {"amplitude", -1}, {"cancel", false}}},
        Line{"WholeSecond", 3, 180, "sound", {{"clip", "sounds/shot.json"}, {"volume", 1.0}}},
        Line{"TinyAndHugeNumbers",
             1e-7,
             1LL << 40,
             "print",
             {{"value", 1.0e300}, {"small", 2.5e-12}, {"negative", -0.0001}}},
        Line{"WholeNumbersOfEveryKind",
             6,
             360,
             "print",
             {{"negative", -5},
              {"large", std::uint64_t{18446744073709551615u}},
              {"least", std::int64_t{-9223372036854775807 - 1}},
              {"yes", true},
              {"no", false}}},
        Line{"QuotesAndBackslashes", 1.5, 90, "toast", {{"text", "say \"hi\" C:\\path"}}},
        Line{"ControlCharacters", 1.5, 90, "print", {{"text", "a\nb\tc\x01"}}},
        Line{"Accents", 2.25, 135, "toast", {{"text", "d\xC3\xA9j\xC3\xA0 vu"}}},
        Line{"AnEventOfSpecialCharacters", 2, 120, "a \"b\"\n", {{"k", 1}}},
        Line{"NestedValues",
             4,
             240,
             "ad",
             {{"args", {{"z", 1}, {"a", {1, 2.5, "x", nullptr, true}}}}, {"unit", "ca-app"}}},
        Line{"AFieldNamedAsAStamp", 5, 300, "print", {{"t", "late"}, {"value", 3}}},
        Line{"AFieldNamedEvent", 5, 300, "print", {{"event", "other"}, {"frame", 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- records from a field list --------------------------------------------------------------

namespace {

struct FieldList {
    const char* name;
    std::string event;
    std::vector<engine::TraceField> fields;
    nlohmann::json data;  // the same record as a JSON object
};
void PrintTo(const FieldList& l, std::ostream* out) {
    *out << l.name;
}

class TraceFields : public ::testing::TestWithParam<FieldList> {};

std::string Printed(engine::Trace& trace, const std::function<void(engine::Trace&)>& record) {
    std::string printed;
    trace.SetSink([&printed](const engine::TraceEntry& e) { printed += e.ToJsonLine() + "\n"; });
    trace.SetNow(7.25, 435);
    record(trace);
    return printed;
}

// Only streamed, a field list prints the line the same record as a JSON object prints, byte for
// byte, whatever order the fields are given in.
TEST_P(TraceFields, StreamedReadsAsTheObjectWould) {
    const FieldList& l = GetParam();
    engine::Trace asObject;
    asObject.KeepNothing();
    engine::Trace asFields;
    asFields.KeepNothing();
    const std::string expected =
        Printed(asObject, [&](engine::Trace& t) { t.Record(l.event, l.data); });
    const std::string printed = Printed(asFields, [&](engine::Trace& t) {
        t.RecordFields(l.event, std::span<const engine::TraceField>(l.fields));
        // A second record reuses what the first wrote into: nothing of it is left over.
        t.RecordFields(l.event, std::span<const engine::TraceField>(l.fields));
    });
    EXPECT_EQ(printed, expected + expected);
}

// Kept, a field list is kept as the JSON object it stands for, so tests and readers of the
// entries see no difference.
TEST_P(TraceFields, KeptHoldsTheObject) {
    const FieldList& l = GetParam();
    engine::Trace trace;
    std::string printed;
    trace.SetSink([&printed](const engine::TraceEntry& e) { printed = e.ToJsonLine(); });
    trace.RecordFields(l.event, std::span<const engine::TraceField>(l.fields));
    ASSERT_EQ(trace.Entries().size(), 1u);
    EXPECT_EQ(trace.Entries()[0].event, l.event);
    EXPECT_EQ(trace.Entries()[0].data, l.data);
    const engine::TraceEntry asObject{0, 0, l.event, l.data};
    EXPECT_EQ(printed, asObject.ToJsonLine());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TraceFields,
    ::testing::Values(
        FieldList{"AVibration",
                  "vibrate",
                  {{"ms", 75L}, {"amplitude", -1}, {"cancel", false}},
                  {{"ms", 75}, {"amplitude", -1}, {"cancel", false}}},
        FieldList{"NoFields", "ads.banner.show", {}, nlohmann::json::object()},
        FieldList{"LargeNumbers",
                  "count",
                  {{"big", std::int64_t{1} << 53}, {"low", std::int64_t{-9000000000}}},
                  {{"big", std::int64_t{1} << 53}, {"low", std::int64_t{-9000000000}}}},
        FieldList{"TextsToEscape",
                  "toast",
                  {{"text", "a \"quoted\" line\n"}, {"plain", "on"}, {"accent", "caf\xc3\xa9"}},
                  {{"text", "a \"quoted\" line\n"}, {"plain", "on"}, {"accent", "caf\xc3\xa9"}}},
        FieldList{"TrueAndZero",
                  "flag",
                  {{"z", 0}, {"a", true}, {"m", std::uint8_t{200}}},
                  {{"z", 0}, {"a", true}, {"m", 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
