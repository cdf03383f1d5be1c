#include "engine/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine::portable {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln 2 in two parts: the first has its low bits clear, so k * kLn2Hi is exact for |k| < 2^20.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

// pi / 2 in three parts, each short enough that k times it is exact for the k the game meets.
constexpr double kPiOver2A = 1.57079632673412561417e+00;
constexpr double kPiOver2B = 6.07710050650619224932e-11;
constexpr double kPiOver2C = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// The series below are summed from their smallest terms up (Horner's rule), so each rounding
// falls on a small number.

/// e^r - 1 for |r| <= ln 2 / 2, by its series (the terms beyond are below a part in 10^17).
double Expm1Reduced(double r) {
    double p = 1;
    for (int n = 17; n >= 2; --n) {
        p = 1 + r / n * p;
    }
    return r * p;
}

/// sin r and cos r for |r| <= pi / 4, by their series.
double SinReduced(double r) {
    const double r2 = r * r;
    double p = 1;
    for (int n = 18; n >= 2; n -= 2) {
        p = 1 - r2 / (n * (n + 1)) * p;
    }
    return r * p;
}

double CosReduced(double r) {
    const double r2 = r * r;
    double p = 1;
    for (int n = 17; n >= 1; n -= 2) {
        p = 1 - r2 / (n * (n + 1)) * p;
    }
    return p;
}

/// x = k pi/2 + r with |r| <= pi / 4 (about); returns r and the quadrant k mod 4.
double ReducePiOver2(double x, int& quadrant) {
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = ((x - k * kPiOver2A) - k * kPiOver2B) - k * kPiOver2C;
    const double wrapped = std::fmod(k, 4.0);
    quadrant = static_cast<int>(wrapped < 0 ? wrapped + 4 : wrapped);
    return r;
}

}  // namespace

double Exp(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x > 709.782712893384) {
        return kInf;
    }
    if (x < -745.1332191019412) {
        return 0;
    }
    const double k = std::nearbyint(x * kInvLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    const double e = 1 + Expm1Reduced(r);
    // Scaled in two steps: 2^k alone may not be a double where the result still is.
    const int whole = static_cast<int>(k);
    return std::ldexp(std::ldexp(e, whole / 2), whole - whole / 2);
}

double Log(double x) {
    if (std::isnan(x) || x < 0) {
        return kNaN;
    }
    if (x == 0) {
        return -kInf;
    }
    if (std::isinf(x)) {
        return x;
    }
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --exponent;
    }
    // log m = 2 atanh f, f = (m - 1) / (m + 1), |f| < 0.172.
    const double f = (m - 1) / (m + 1);
    const double f2 = f * f;
    double p = 1.0 / 31;
    for (int n = 29; n >= 1; n -= 2) {
        p = 1.0 / n + f2 * p;
    }
    const double e = exponent;
    return e * kLn2Hi + (e * kLn2Lo + 2 * f * p);
}

double Pow(double x, double y) {
    if (y == 0 || x == 1) {
        return 1;
    }
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    if (x < 0) {
        if (std::nearbyint(y) != y) {
            return kNaN;
        }
        const double size = Pow(-x, y);
        return std::fmod(std::fabs(y), 2.0) == 1 ? -size : size;
    }
    if (x == 0) {
        return y > 0 ? 0 : kInf;
    }
    return Exp(y * Log(x));
}

namespace {

// sin x for x = r + quadrant * pi/2; cos x is the same a quadrant on.
double SinInQuadrant(double r, int quadrant) {
    switch (quadrant & 3) {
        case 0:
            return SinReduced(r);
        case 1:
            return CosReduced(r);
        case 2:
            return -SinReduced(r);
        default:
            return -CosReduced(r);
    }
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    int quadrant = 0;
    const double r = ReducePiOver2(x, quadrant);
    return SinInQuadrant(r, quadrant);
}

double Cos(double x) {
    if (!std::isfinite(x)) {
        return kNaN;
    }
    int quadrant = 0;
    const double r = ReducePiOver2(x, quadrant);
    return SinInQuadrant(r, quadrant + 1);
}

double Tanh(double x) {
    if (std::isnan(x)) {
        return x;
    }
    const double size = std::fabs(x);
    if (size > 22) {
        return std::copysign(1.0, x);
    }
    // tanh |x| = t / (t + 2) with t = e^(2|x|) - 1, taken from the series near zero where
    // subtracting 1 would lose the digits.
    const double twice = 2 * size;
    const double t = twice <= kLn2Hi / 2 ? Expm1Reduced(twice) : Exp(twice) - 1;
    return std::copysign(t / (t + 2), x);
}

}  // namespace engine::portable
