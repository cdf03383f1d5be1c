#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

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
