#pragma once

#include <string>

/// The advertising layer's diagnostics: engine-log lines and toasts, each behind its switch
/// of the ad settings (`Logs`, `showDebugOnToast`) of the live manager. Without a manager or
/// its settings, nothing is written or shown.
class TQ_Log {
public:
    TQ_Log() = delete;

    /// Always false: the game never runs inside the phone engine's editor here.
    static constexpr bool isEditor = false;
    static constexpr bool ANDROID = true;

    static void DebugLog(const std::string& Value);
    /// `logOnDebug` has no effect; it is kept for the callers that pass it.
    static void ShowAndroidToast(const std::string& message, bool logOnDebug = true);
};
