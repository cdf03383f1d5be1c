#pragma once

#include "engine/FieldTypes.h"
#include "engine/Math.h"

namespace engine {

/// A float that always lies in 0..1 (a fill amount, a group's alpha). It clamps whatever it is
/// given, from code, from content and from the runner alike, so every reader sees the value
/// that is actually drawn.
class Fraction {
public:
    constexpr Fraction() = default;
    Fraction(float value) : value_(Mathf::Clamp01(value)) {}  // NOLINT: reads as a float
    operator float() const { return value_; }                 // NOLINT: reads as a float

private:
    float value_ = 1;
};

template <>
struct FieldCodec<Fraction> {
    static void Read(const nlohmann::json& j, Fraction& v, FieldContext& c);
    static void Write(const Fraction& v, nlohmann::json& out);
    static void Copy(Fraction& dst, const Fraction& src, const CloneMap&) { dst = src; }
};

}  // namespace engine
