#pragma once

#include "ads/AdScreenPosition.h"

/// The analytics events the ad adapter sends about one format. Each is sent with the format's
/// waterfall index after it in decimal ("RequestingBannerFlouringId0"), except `shownAt`, which
/// is followed by the placement ("ShownInterstitialMenu"). nullptr where the format sends none.
struct AdFormatEvents {
    const char* requesting;
    const char* shown;
    const char* hiding;
    const char* destroyed;
    const char* shownAt;
};

/// The events of a served format; NativeAd sends none (every name nullptr).
const AdFormatEvents& EventsOf(AdFormat format);
