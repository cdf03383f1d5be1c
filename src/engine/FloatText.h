#pragma once

#include <string>

namespace engine {

/// The shortest text that reads back as the same float, as std::to_chars writes it: plain
/// digits or an exponent, whichever is shorter (plain on a tie). Built on printf's exact
/// rounding and strtof, so every standard library writes the same text, including those whose
/// to_chars cannot write floats.
std::string ShortestText(float value);

}  // namespace engine
