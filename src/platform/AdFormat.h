#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/FieldTypes.h"

namespace platform {

/// An ad format. The numbers are kept: revenue labels, test ids and the adapter's slots are
/// looked up by them. NativeAd is never asked for and no network here serves it.
enum class AdFormat {
    Banner = 0,
    MREC = 1,  // the medium rectangle, a 300 x 250 banner view
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
    NativeAd = 5
};

/// How many formats the network serves: the ones numbered below NativeAd.
inline constexpr std::size_t kServedAdFormats = 5;
/// The served formats in their numbers' order.
inline constexpr std::array<AdFormat, kServedAdFormats> kServedFormats = {
    AdFormat::Banner, AdFormat::MREC, AdFormat::Interstitial, AdFormat::Rewarded,
    AdFormat::AppOpen};

/// Whether the format is a view placed on the screen (a banner or a medium rectangle) rather
/// than a full-screen ad.
constexpr bool IsViewFormat(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MREC;
}

/// The format's name in content and analytics ("Banner", "MREC"); "?" for a number that is no
/// format.
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
/// The network's own short name of a format, as its trace and fill rules write it ("banner",
/// "mrec", "interstitial", "rewarded", "appopen"); "?" for NativeAd.
const char* AdFormatKey(AdFormat format);
/// The served format of that short name.
std::optional<AdFormat> AdFormatFromKey(std::string_view key);

}  // namespace platform

namespace engine {

/// Lets designers write formats by name in content.
template <>
struct EnumNames<platform::AdFormat> {
    static constexpr bool kHasNames = true;
    static const char* Name(platform::AdFormat value) { return platform::AdFormatName(value); }
    static std::optional<platform::AdFormat> FromName(std::string_view name) {
        return platform::AdFormatFromName(name);
    }
};

}  // namespace engine
