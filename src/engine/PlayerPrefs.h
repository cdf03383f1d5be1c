#pragma once

#include <cstdint>
#include <string>

#include "engine/SettingsStore.h"

namespace engine {

class Trace;

/// The stored settings as the phone engine offers them to game code: static, keyed by string,
/// 32-bit integers with a default. Every call goes to the installed store at that moment;
/// nothing is cached. Main thread only.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Makes `store` (not owned; may be null) the store of every later call, and `trace` (may
    /// be null) the record of writes. Both must outlive their installation.
    static void Install(SettingsStore* store, Trace* trace = nullptr);
    static SettingsStore* InstalledStore() { return store_; }
    static Trace* InstalledTrace() { return trace_; }

    /// The stored value, or `defaultValue` when the key is absent or no store is installed.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    /// Writes at once and records "setting.write" {"key", "value"} on the trace. Throws
    /// std::logic_error with no store installed; the store's errors pass through unrecorded.
    static void SetInt(const std::string& key, std::int32_t value);
    /// Whether the key was ever written; false with no store installed.
    static bool HasKey(const std::string& key);

private:
    static inline SettingsStore* store_ = nullptr;
    static inline Trace* trace_ = nullptr;
};

/// Installs a store (and trace) for a scope and puts the previous ones back at its end.
class ScopedPlayerPrefs {
public:
    explicit ScopedPlayerPrefs(SettingsStore& store, Trace* trace = nullptr);
    ~ScopedPlayerPrefs();
    ScopedPlayerPrefs(const ScopedPlayerPrefs&) = delete;
    ScopedPlayerPrefs& operator=(const ScopedPlayerPrefs&) = delete;

private:
    SettingsStore* previousStore_;
    Trace* previousTrace_;
};

}  // namespace engine
