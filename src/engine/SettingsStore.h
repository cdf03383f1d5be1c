#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// The key-value store of stored settings: string keys, 32-bit signed integer values.
/// When Set returns, Get reads the value back. Whether it also survives a crash of the process
/// by then is each store's own promise: SqliteSettingsStore's writes do (or Set throws);
/// RetryingSettingsStore's do while the file takes writes, and wait in memory while it does not;
/// MemorySettingsStore's never do.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// The stored value, or nothing when the key was never written.
    virtual std::optional<std::int32_t> Get(const std::string& key) const = 0;
    /// Stores one value (in a transaction of its own, where there are transactions).
    virtual void Set(const std::string& key, std::int32_t value) = 0;
};

}  // namespace engine
