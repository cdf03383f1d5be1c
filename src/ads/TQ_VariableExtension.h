#pragma once

#include <string>

#include "ads/AdScreenPosition.h"

/// The environment questions the advertising layer asks.
class TQ_VariableExtension {
public:
    TQ_VariableExtension() = delete;

    /// Any reachability other than none, as the live manager's world reports it (no manager or
    /// no reachability service: none).
    static bool InternetAvailable();
    /// True when the stored key "ShowAppOpenAfterwards" exists; otherwise stores 1 under it and
    /// answers false, so only the first call of the app's first launch answers false.
    static bool ShowAppOpenAfterwards();
    /// The stored int "AdsRemoved" (0 when absent) equals 1.
    static bool AdsRemoved();
    /// The network's published test ad-unit id of a format; empty for a value that is none.
    static std::string GetAdmobTestID(AdFormat format);
};
