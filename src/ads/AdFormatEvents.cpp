/*
 * Finds a format's event names by using the format's number as an index into one constant table.
 */
#include "ads/AdFormatEvents.h"

#include <cstddef>
#include <iterator>

namespace {

// In the formats' order.
constexpr AdFormatEvents kEvents[] = {
    {"RequestingBannerFlouringId", "BannerShownFlouringId", "HidingBannerFlouringId",
     "DestroyBannerAdFlouringId", nullptr},
    {"RequestingMrecFlouringId", "BigBannerShownFlouringId", "HidingMrecFlouringId",
     "DestroyMRECFlouringId", nullptr},
    {"RequestingInterstitialFlouringId", "ShownInterstitialFlouringId", nullptr, nullptr,
     "ShownInterstitial"},
    {"RequestingRewardedFlouringId", "ShownRewardedFlouringId", nullptr, nullptr, "ShownRewarded"},
    {"RequestingAppOpenFlouringId", "AppOpenShownFlouringId", nullptr, "DestroyAppopenFlouringId",
     nullptr},
};
// Rows are found by position alone: this stops a row count that differs from the served formats,
// but not two rows swapped.
static_assert(std::size(kEvents) == platform::kServedAdFormats);

constexpr AdFormatEvents kNone = {nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const AdFormatEvents& EventsOf(AdFormat format) {
    const auto number = static_cast<std::size_t>(format);
    // A negative value wraps to a huge std::size_t, so it gets kNone too.
    return number < std::size(kEvents) ? kEvents[number] : kNone;
}
