#pragma once

#include <string>

namespace engine {

/// A word as an error message quotes it: whole when short, else its start and its length, so
/// a huge mistaken word never floods the message.
std::string QuotedWord(const std::string& word);

}  // namespace engine
