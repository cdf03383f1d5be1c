#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "PickerWorld.h"
#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/HSBColor.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kLimit = 64 * kMiB;

/// The process's peak resident size in bytes from the kernel's status, or nothing.
std::optional<std::size_t> PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return std::nullopt;
}

/// Starts a fresh peak at the present resident size, so that what earlier tests of this
/// process used does not hide what this one uses. False where the kernel does not allow it.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

std::size_t MaxResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

class HueDragMemory : public PickerWorld {};

TEST_F(HueDragMemory, DraggingTheStripThroughAThousandHuesStaysUnder64MiB) {
    const bool freshPeak = ResetPeakResident();
    const std::optional<std::size_t> peakBefore = PeakResidentBytes();
    const std::size_t maxBefore = MaxResidentBytes();

    ColorPickerAdvanced& picker = BuildPicker();
    Slider& strip = StripOf(picker);
    // The track spans 384 screen pixels; the finger moves by fractions of one so that every
    // frame has a hue of its own.
    const float bottom = ScreenOf({kStrip.x, 0}).y;
    const float x = ScreenOf(kStrip).x;
    world.input().FeedPointerDown({x, bottom});
    world.Step(kFrame);
    std::set<float> hues;
    for (int frame = 0; frame < 1000; ++frame) {
        world.input().FeedPointerMove({x, bottom + 0.38f * static_cast<float>(frame)});
        world.Step(kFrame);
        hues.insert(strip.Value);
    }
    world.input().FeedPointerUp({x, bottom + 400});
    world.Step(kFrame);

    EXPECT_EQ(hues.size(), 1000u);
    const HSBTextureCache& cache = picker.textureCache();
    EXPECT_EQ(cache.size(), ColorPickerAdvanced::kCachedSquares);
    EXPECT_LE(cache.ByteCount(),
              ColorPickerAdvanced::kCachedSquares * 256 * 256 * sizeof(engine::Color));
    EXPECT_LT(cache.ByteCount(), kLimit);
    // The square shown is still the one of the last hue.
    const HSBColor shown = HSBColor::FromColor(picker.SquareColors().at(255 * 256 + 255));
    EXPECT_NEAR(shown.h, strip.Value, 1e-5f);

    RecordProperty("cache_bytes", std::to_string(cache.ByteCount()));
    if (freshPeak && peakBefore) {
        const std::optional<std::size_t> peakAfter = PeakResidentBytes();
        ASSERT_TRUE(peakAfter);
        RecordProperty("peak_resident_growth_bytes", std::to_string(*peakAfter - *peakBefore));
        EXPECT_LT(*peakAfter - *peakBefore, kLimit)
            << "peak resident size grew by " << (*peakAfter - *peakBefore) / kMiB << " MiB";
    } else {
        // Without a fresh peak the growth of the lifetime peak is a lower bound only.
        EXPECT_LT(MaxResidentBytes() - maxBefore, kLimit);
    }
}

}  // namespace
