#pragma once

#include <string>

namespace engine {
class Log;
}

namespace Ombrix {

/// A diagnostic sink for gameplay code. A phone build prints nothing; a development run may
/// attach the engine log to read what was said.
class Debugger {
public:
    Debugger() = delete;

    static void LogWarning(const std::string& warning);
    static void LogInfo(const std::string& info);
    static void LogStatus(const std::string& status);
    static void PrintInEditor(const std::string& msg, const std::string& colorCode);

    /// Where the messages go while attached (nowhere by default).
    static void Attach(engine::Log* log);

private:
    static inline engine::Log* log_ = nullptr;
};

}  // namespace Ombrix
