/*
 * Translates ad formats to and from two sets of spellings, each kept in one table that serves both
 * directions, so a name written out reads back as the same format.
 */
#include "platform/AdFormat.h"

#include <utility>

#include "engine/EnumTable.h"

namespace platform {

namespace {

constexpr std::pair<AdFormat, const char*> kNames[] = {
    {AdFormat::Banner, "Banner"},
    {AdFormat::MREC, "MREC"},
    {AdFormat::Interstitial, "Interstitial"},
    {AdFormat::Rewarded, "Rewarded"},
    {AdFormat::AppOpen, "AppOpen"},
    {AdFormat::NativeAd, "NativeAd"},
};

// NativeAd has no row here, so it has no key to write and no key can yield it; the names table
// above does list it.
constexpr std::pair<AdFormat, const char*> kKeys[] = {
    {AdFormat::Banner, "banner"},
    {AdFormat::MREC, "mrec"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::AppOpen, "appopen"},
};

}  // namespace

const char* AdFormatName(AdFormat format) {
    return engine::EnumTableName(kNames, format);
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    return engine::EnumTableValue(kNames, name);
}

const char* AdFormatKey(AdFormat format) {
    return engine::EnumTableName(kKeys, format);
}

std::optional<AdFormat> AdFormatFromKey(std::string_view key) {
    return engine::EnumTableValue(kKeys, key);
}

}  // namespace platform
