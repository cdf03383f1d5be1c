#include "engine/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

/// A float needs at most nine significant digits to read back as itself.
constexpr int kMostDigits = 9;

}  // namespace

std::string ShortestText(float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    // The fewest significant digits that read back as the value: of each length, the nearest
    // first, then its neighbours (just above a power of two the floats below lie closer
    // together, so the nearest text may read back as the float beneath while the next one up
    // is still this one).
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(static_cast<double>(value));
    std::string digits;
    int exponent = 0;
    for (int precision = 0; precision < kMostDigits && digits.empty(); ++precision) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
        std::string nearest;
        for (const char* p = buffer; *p != 'e'; ++p) {
            if (*p != '.') {
                nearest += *p;
            }
        }
        const int power = std::atoi(std::strchr(buffer, 'e') + 1) - precision;
        const long long mantissa = std::atoll(nearest.c_str());
        for (const long long candidate : {mantissa, mantissa + 1, mantissa - 1}) {
            if (candidate <= 0) {
                continue;
            }
            char text[48];
            std::snprintf(text, sizeof text, "%llde%d", candidate, power);
            if (static_cast<float>(std::strtof(text, nullptr)) != std::fabs(value)) {
                continue;
            }
            digits = std::to_string(candidate);
            exponent = power + static_cast<int>(digits.size()) - 1;
            while (digits.size() > 1 && digits.back() == '0') {
                digits.pop_back();
            }
            break;
        }
    }
    const int count = static_cast<int>(digits.size());

    std::string scientific = sign + digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    std::string fixed = sign;
    if (exponent > count - 1) {
        // Whole numbers past the digits that tell them apart: as long as the padded digits,
        // the exact value is the nearer text (and what to_chars writes).
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed += whole;
    } else if (exponent == count - 1) {
        fixed += digits;
    } else if (exponent >= 0) {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace engine
