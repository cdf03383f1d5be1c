#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/SettingsStore.h"

namespace engine {

/// The stored settings of tests and the headless runner: a plain map, gone with the object.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    /// Starts with these values, as if they had been written before.
    explicit MemorySettingsStore(std::map<std::string, std::int32_t> values)
        : values_(std::move(values)) {}

    std::optional<std::int32_t> Get(const std::string& key) const override;
    void Set(const std::string& key, std::int32_t value) override;

    /// Everything stored, by key, so tests can check the exact keys written.
    const std::map<std::string, std::int32_t>& Values() const { return values_; }

private:
    std::map<std::string, std::int32_t> values_;
};

}  // namespace engine
