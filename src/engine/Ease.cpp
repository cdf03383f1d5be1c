/*
 * Turns a point in a tween's duration into an eased value and maps each curve to the name used in
 * content. Evaluate handles both ends and anything beyond them, so the private Curve only ever
 * sees t strictly between 0 and 1. Curve picks the formula and hands the bounce family to
 * OutBounce. The name lookups in both directions scan one shared table, and nothing here keeps
 * state between calls.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Penner's overshoot constants: c1 gives about 10% overshoot, InOutBack scales it by 1.525.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of 10 * t in the elastic curves: one full swing takes 3 such units, or 0.3 of
// the duration.
constexpr float kElasticPeriod = 2 * kPi / 3;

// Four parabola pieces that meet at 1. Since n is d squared, each piece is (d * t - centre)
// squared plus a lift: at t = 0.5, d * t is 1.375, the second piece gives (-0.125)^2 + 0.75 =
// 0.765625. Changing n, d or a lift on its own opens a gap between pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            // Both halves give 0.5 at the midpoint (u = 1 here, v = -1 below), so the curve has no
            // jump there.
            if (t < 0.5f) {
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            // The 10.75 offset puts the sine at -1 when t reaches 1, so the curve arrives at 1. At
            // t near 0 a residue of about 0.0005 remains, which Evaluate hides by pinning.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBounce:
            // The In form is the Out form turned around in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumeration, which then moves linearly.
    return t;
}

// A new curve needs a row here and a higher count. Too high a count leaves rows with null names,
// which EaseFromName must not compare.
constexpr std::array<std::pair<Ease, const char*>, 21> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},         {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},     {Ease::OutElastic, "OutElastic"},
    {Ease::OutBounce, "OutBounce"},     {Ease::InBounce, "InBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned rather than computed: a tween's last frame must land on its end value
    // exactly, and cos(pi/2) or 2^-10 are not exact in floats.
    if (!(t > 0)) {
        // The negated test also catches NaN, which compares false with everything and so yields 0.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return Curve(ease, t);
}

const char* EaseName(Ease ease) {
    for (const auto& [value, name] : kNames) {
        if (value == ease) {
            return name;
        }
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine
