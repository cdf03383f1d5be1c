#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldTypes.h"
#include "engine/Graphic.h"

namespace engine {

/// Where a text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A line of text drawn in its rectangle. Labels sit on buttons without taking the press from
/// them, so a text lets the pointer through unless raycastTarget is turned on.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() : Graphic(false) { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void Describe(Describer& d);
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr bool kHasNames = true;
    static const char* Name(TextAnchor value);
    static std::optional<TextAnchor> FromName(std::string_view name);
};

}  // namespace engine
