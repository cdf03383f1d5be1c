/*
 * Stores log lines in order of arrival, trims them in batches and can echo them to standard error.
 * A line that trimming has dropped is gone for Errors and Contains too.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {

void Log::KeepRecent(std::size_t count) {
    keep_ = count;
    if (lines_.size() > keep_) {
        lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(keep_));
    }
}

void Log::Write(Level level, const std::string& text) {
    // Trimming waits for twice the limit, so erases are rare: with a limit of 100, the 200th line
    // drops the oldest 100. The default limit stays out of reach even doubled; 0 stores nothing.
    if (keep_ > 0) {
        lines_.push_back({level, text});
        if (lines_.size() >= 2 * keep_) {
            lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(keep_));
        }
    }
    if (echo_ && (level != Level::Info || echoInfo_)) {
        static const char* const kPrefix[] = {"", "warning: ", "error: "};
        std::cerr << kPrefix[static_cast<int>(level)] << text << '\n';
    }
}

std::vector<std::string> Log::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == Level::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool Log::Contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
