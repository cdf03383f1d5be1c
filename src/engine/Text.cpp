#include "engine/Text.h"

#include "engine/EnumTable.h"

namespace engine {

namespace {

constexpr std::pair<TextAnchor, const char*> kAnchors[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
};

}  // namespace

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    f.Field("text", text).Field("fontSize", fontSize).Field("alignment", alignment);
}

const char* EnumNames<TextAnchor>::Name(TextAnchor value) {
    return EnumTableName(kAnchors, value);
}
std::optional<TextAnchor> EnumNames<TextAnchor>::FromName(std::string_view name) {
    return EnumTableValue(kAnchors, name);
}

}  // namespace engine
