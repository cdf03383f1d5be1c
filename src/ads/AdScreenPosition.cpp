#include "ads/AdScreenPosition.h"

#include <utility>

#include "engine/EnumTable.h"

namespace {

constexpr std::pair<AdScreenPosition, const char*> kPositions[] = {
    {AdScreenPosition::Top, "Top"},
    {AdScreenPosition::Bottom, "Bottom"},
    {AdScreenPosition::TopLeft, "TopLeft"},
    {AdScreenPosition::TopRight, "TopRight"},
    {AdScreenPosition::BottomLeft, "BottomLeft"},
    {AdScreenPosition::BottomRight, "BottomRight"},
    {AdScreenPosition::Center, "Center"},
};

constexpr std::pair<AdFormat, const char*> kFormats[] = {
    {AdFormat::Banner, "Banner"},
    {AdFormat::MREC, "MREC"},
    {AdFormat::Interstitial, "Interstitial"},
    {AdFormat::Rewarded, "Rewarded"},
    {AdFormat::AppOpen, "AppOpen"},
    {AdFormat::NativeAd, "NativeAd"},
};

}  // namespace

const char* AdScreenPositionName(AdScreenPosition position) {
    return engine::EnumTableName(kPositions, position);
}

const char* AdFormatName(AdFormat format) {
    return engine::EnumTableName(kFormats, format);
}

std::optional<AdScreenPosition> AdScreenPositionFromName(std::string_view name) {
    return engine::EnumTableValue(kPositions, name);
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    return engine::EnumTableValue(kFormats, name);
}
