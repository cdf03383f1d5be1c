#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The shape of a tween's motion over its duration: the usual Robert Penner curves. Every one
/// starts at 0 and ends at 1; the Back and Elastic ones overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
    InBounce,
    InOutBounce,
};

/// The eased value at `t` (0..1 of the duration; clamped). Exactly 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

/// The curve's name as designers write it in content ("OutBack").
const char* EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

template <class E>
struct EnumNames;

/// Lets a component list an Ease as a designer field by name.
template <>
struct EnumNames<Ease> {
    static constexpr bool kHasNames = true;
    static const char* Name(Ease ease) { return EaseName(ease); }
    static std::optional<Ease> FromName(std::string_view name) { return EaseFromName(name); }
};

}  // namespace engine
