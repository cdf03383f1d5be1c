#include "ads/Debugger.h"

#include "engine/Log.h"

namespace Ombrix {

void Debugger::LogWarning(const std::string& warning) {
    if (log_) {
        log_->Warning(warning);
    }
}

void Debugger::LogInfo(const std::string& info) {
    if (log_) {
        log_->Info(info);
    }
}

void Debugger::LogStatus(const std::string& status) {
    if (log_) {
        log_->Info(status);
    }
}

void Debugger::PrintInEditor(const std::string& msg, const std::string& /*colorCode*/) {
    // The colour only ever tinted the line in the editor's console; a log line has none.
    if (log_) {
        log_->Info(msg);
    }
}

void Debugger::Attach(engine::Log* log) {
    log_ = log;
}

}  // namespace Ombrix
