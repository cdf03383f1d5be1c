#include "engine/Log.h"

#include <iostream>

namespace engine {

void Log::Write(Level level, const std::string& text) {
    lines_.push_back({level, text});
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
