/*
 * Lists a text's own fields for a Describer after those of Graphic, and turns TextAnchor values
 * into names and back by looking them up in one table.
 */
#include "engine/Text.h"

#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/EnumTable.h"

namespace engine {

namespace {

// Both lookups below read these pairs, so an anchor added to the enum needs a row here to have a
// name in either direction.
constexpr std::pair<TextAnchor, const char*> kAnchors[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
};

}  // namespace

void Text::Describe(Describer& d) {
    Graphic::Describe(d);
    d.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Within(limits::kFontSize)
        .Field("alignment", &Text::alignment);
}

const char* EnumNames<TextAnchor>::Name(TextAnchor value) {
    return EnumTableName(kAnchors, value);
}
std::optional<TextAnchor> EnumNames<TextAnchor>::FromName(std::string_view name) {
    return EnumTableValue(kAnchors, name);
}

}  // namespace engine
