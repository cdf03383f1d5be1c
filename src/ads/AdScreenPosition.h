#pragma once

#include <optional>
#include <string_view>

#include "engine/FieldTypes.h"
#include "platform/AdFormat.h"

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

/// An ad format; picks the adapter's slot, test ids and revenue labels. NativeAd is never asked
/// for.
using AdFormat = platform::AdFormat;

/// How wide the banner is made.
enum class BannerWidth { Full = 0, Half = 1 };

/// Whether the app is in front, as the ad network's app-state notifier reports it.
enum class AppForegroundState { Background = 0, Foreground = 1 };

/// The value's name ("TopLeft", "Half"); "?" for a number that is no value.
const char* AdScreenPositionName(AdScreenPosition position);
const char* BannerWidthName(BannerWidth width);
const char* AppForegroundStateName(AppForegroundState state);
std::optional<AdScreenPosition> AdScreenPositionFromName(std::string_view name);
std::optional<BannerWidth> BannerWidthFromName(std::string_view name);

namespace engine {

/// Lets designers write positions and widths by name in content.
template <>
struct EnumNames<AdScreenPosition> {
    static constexpr bool kHasNames = true;
    static const char* Name(AdScreenPosition value) { return AdScreenPositionName(value); }
    static std::optional<AdScreenPosition> FromName(std::string_view name) {
        return AdScreenPositionFromName(name);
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
