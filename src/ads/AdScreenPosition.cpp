/*
 * Keeps one table of value and name pairs per enum and hands it to the shared enum lookups, so
 * positions and widths are written and read back from the same rows.
 */
#include "ads/AdScreenPosition.h"

#include <utility>

#include "engine/EnumTable.h"

namespace {

// Content reaches this table through EnumNames, so a new position needs its row here before
// designers can write it by name.
constexpr std::pair<AdScreenPosition, const char*> kPositions[] = {
    {AdScreenPosition::Top, "Top"},
    {AdScreenPosition::Bottom, "Bottom"},
    {AdScreenPosition::TopLeft, "TopLeft"},
    {AdScreenPosition::TopRight, "TopRight"},
    {AdScreenPosition::BottomLeft, "BottomLeft"},
    {AdScreenPosition::BottomRight, "BottomRight"},
    {AdScreenPosition::Center, "Center"},
};

constexpr std::pair<BannerWidth, const char*> kWidths[] = {
    {BannerWidth::Full, "Full"},
    {BannerWidth::Half, "Half"},
};

// Used in one direction only: a state is turned into its name, never read back from one.
constexpr std::pair<AppForegroundState, const char*> kStates[] = {
    {AppForegroundState::Background, "Background"},
    {AppForegroundState::Foreground, "Foreground"},
};

}  // namespace

const char* BannerWidthName(BannerWidth width) {
    return engine::EnumTableName(kWidths, width);
}

const char* AppForegroundStateName(AppForegroundState state) {
    return engine::EnumTableName(kStates, state);
}

std::optional<BannerWidth> BannerWidthFromName(std::string_view name) {
    return engine::EnumTableValue(kWidths, name);
}

const char* AdScreenPositionName(AdScreenPosition position) {
    return engine::EnumTableName(kPositions, position);
}

std::optional<AdScreenPosition> AdScreenPositionFromName(std::string_view name) {
    return engine::EnumTableValue(kPositions, name);
}
