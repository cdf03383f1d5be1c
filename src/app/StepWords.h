#pragma once

#include <string>

namespace app {

// How a step reads the words of its line; each throws std::invalid_argument naming `what`
// and quoting the word.

// A scenario is a check, not a soak: a wait or hold longer than this is a typing mistake.
constexpr double kLongestWait = 3600;

double Number(const std::string& word, const char* what);
/// A number no farther from zero than `limit`.
double Within(const std::string& word, const char* what, double limit);
double NonNegative(const std::string& word, const char* what);
long WholeNumber(const std::string& word, const char* what);

}  // namespace app
