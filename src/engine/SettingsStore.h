#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// The key-value store of stored settings: string keys, 32-bit signed integer values.
/// A write is acknowledged when Set returns; from then on it survives a crash of the process.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// The stored value, or nothing when the key was never written.
    virtual std::optional<std::int32_t> Get(const std::string& key) const = 0;
    /// Stores one value in a transaction of its own.
    virtual void Set(const std::string& key, std::int32_t value) = 0;
};

}  // namespace engine
