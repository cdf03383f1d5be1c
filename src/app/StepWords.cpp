/*
 * Reads the words of a scenario line as checked numbers. Number does the parsing; the other three
 * call it first and then add a bound of their own, so a malformed word gets the same kind of
 * message from each.
 */
#include "app/StepWords.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/QuotedWord.h"

namespace app {

using engine::QuotedWord;

double Number(const std::string& word, const char* what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use: "12x" leaves used at 2 of 3 and is refused.
    // It also reads "inf" and "nan", which isfinite turns away.
    if (used != word.size() || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must be a number, not " +
                                    QuotedWord(word));
    }
    return value;
}

double Within(const std::string& word, const char* what, double limit) {
    const double v = Number(word, what);
    if (std::fabs(v) > limit) {
        std::ostringstream bound;
        bound << limit;
        throw std::invalid_argument(std::string(what) + " must lie within " + bound.str() +
                                    " of 0, not " + QuotedWord(word));
    }
    return v;
}

double NonNegative(const std::string& word, const char* what) {
    const double v = Number(word, what);
    if (v < 0) {
        throw std::invalid_argument(std::string(what) + " may not be negative");
    }
    return v;
}

long WholeNumber(const std::string& word, const char* what) {
    const double v = Number(word, what);
    // "1e3" passes as 1000, "2.5" does not.
    if (v != std::floor(v) || std::fabs(v) > 1e15) {
        throw std::invalid_argument(std::string(what) + " must be a whole number, not " +
                                    QuotedWord(word));
    }
    return static_cast<long>(v);
}

}  // namespace app
