#pragma once

#include <optional>
#include <string_view>

#include "engine/FieldTypes.h"

/// Where a banner or a medium rectangle sits on the screen; handed unchanged to the ad network.
enum class AdScreenPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// An ad format; picks test ids and revenue labels. NativeAd is never asked for.
enum class AdFormat {
    Banner = 0,
    MREC = 1,
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
    NativeAd = 5
};

/// How wide the banner is made.
enum class BannerWidth { Full = 0, Half = 1 };

/// Whether the app is in front, as the ad network's app-state notifier reports it.
enum class AppForegroundState { Background = 0, Foreground = 1 };

/// The value's name ("TopLeft", "MREC"); "?" for a number that is no value.
const char* AdScreenPositionName(AdScreenPosition position);
const char* AdFormatName(AdFormat format);
const char* BannerWidthName(BannerWidth width);
const char* AppForegroundStateName(AppForegroundState state);
std::optional<AdScreenPosition> AdScreenPositionFromName(std::string_view name);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
std::optional<BannerWidth> BannerWidthFromName(std::string_view name);

namespace engine {

/// Lets designers write positions and formats by name in content.
template <>
struct EnumNames<AdScreenPosition> {
    static constexpr bool kHasNames = true;
    static const char* Name(AdScreenPosition value) { return AdScreenPositionName(value); }
    static std::optional<AdScreenPosition> FromName(std::string_view name) {
        return AdScreenPositionFromName(name);
    }
};

template <>
struct EnumNames<AdFormat> {
    static constexpr bool kHasNames = true;
    static const char* Name(AdFormat value) { return AdFormatName(value); }
    static std::optional<AdFormat> FromName(std::string_view name) {
        return AdFormatFromName(name);
    }
};

template <>
struct EnumNames<BannerWidth> {
    static constexpr bool kHasNames = true;
    static const char* Name(BannerWidth value) { return BannerWidthName(value); }
    static std::optional<BannerWidth> FromName(std::string_view name) {
        return BannerWidthFromName(name);
    }
};

}  // namespace engine
