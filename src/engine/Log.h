#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// The engine log and the error log. Lines are kept for tests (all of them unless told to keep
/// only the most recent) and, when echo is on, written to standard error as they come.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void Info(const std::string& text) { Write(Level::Info, text); }
    void Warning(const std::string& text) { Write(Level::Warning, text); }
    void Error(const std::string& text) { Write(Level::Error, text); }

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    bool Contains(const std::string& fragment) const;
    /// Writes warnings and errors to standard error as they come, and info lines too when
    /// `withInfo`.
    void SetEcho(bool echo, bool withInfo = false) {
        echo_ = echo;
        echoInfo_ = withInfo;
    }
    /// Keeps at least the `count` most recent lines and never much more than twice that, so a
    /// long run that logs every frame stays the same size.
    void KeepRecent(std::size_t count);

private:
    void Write(Level level, const std::string& text);

    std::vector<Line> lines_;
    std::size_t keep_ = static_cast<std::size_t>(-1);
    bool echo_ = false;
    bool echoInfo_ = false;
};

}  // namespace engine
