#pragma once

#include <array>
#include <optional>

#include "ads/AdScreenPosition.h"
#include "ads/ImpressionData.h"
#include "platform/AdNetwork.h"

/// What the ad adapter holds of one ad format: the network's ad, the format's place in its list
/// of ad-unit ids, the impression record of its last request, and the flags of its cycle. A
/// flag a format has no use for stays false.
struct AdSlot {
    explicit AdSlot(AdFormat format = AdFormat::Banner) : imp("", format) {}

    /// The format's current ad; for the app-open format the loaded one.
    platform::AdHandle handle = 0;
    /// App-open: the ad being loaded, until it answers.
    platform::AdHandle loadingHandle = 0;
    /// Interstitial and rewarded: the ad last put on screen, until it is done with. A request
    /// made meanwhile leaves it alone.
    platform::AdHandle onScreen = 0;
    /// Where the waterfall stands in the format's id list.
    int index = 0;
    /// The unit last asked for, with the format: what a paid impression is reported against.
    ImpressionData imp;
    /// Banner: shown and not hidden since. Medium rectangle: wanted on screen.
    bool shown = false;
    /// App-open: a load is in flight.
    bool loading = false;
    /// App-open: the network reported the ad on screen.
    bool presenting = false;
    /// Every id of the list failed to fill since the last request, and none is asked for now.
    bool spent = false;

    /// Whether `ad` (not none) is one of this slot's: current, loading or on screen.
    bool Holds(platform::AdHandle ad) const {
        return ad != 0 && (ad == handle || ad == loadingHandle || ad == onScreen);
    }
};

/// One slot per format the network serves, found by the format.
class AdSlots {
public:
    AdSlots();

    /// The format's slot; a format the network does not serve (NativeAd) has none and throws
    /// std::out_of_range.
    AdSlot& operator[](AdFormat format);
    const AdSlot& operator[](AdFormat format) const;
    /// The format whose slot holds `ad`, the formats asked in their order; none for an ad no
    /// slot holds.
    std::optional<AdFormat> FormatOf(platform::AdHandle ad) const;

private:
    std::array<AdSlot, platform::kServedAdFormats> slots_;
};
