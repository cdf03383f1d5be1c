#include "engine/QuotedWord.h"

namespace engine {

namespace {
// A word echoed in an error is cut to this many characters.
constexpr std::size_t kLongestEcho = 40;
}  // namespace

std::string QuotedWord(const std::string& word) {
    if (word.size() <= kLongestEcho) {
        return "\"" + word + "\"";
    }
    return "\"" + word.substr(0, kLongestEcho) + "...\" (" + std::to_string(word.size()) +
           " characters)";
}

}  // namespace engine
