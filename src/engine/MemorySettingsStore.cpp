/*
 * Keeps settings in a map in memory: reading an absent key gives nullopt, writing a key adds or
 * replaces it.
 */
#include "engine/MemorySettingsStore.h"

namespace engine {

std::optional<std::int32_t> MemorySettingsStore::Get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemorySettingsStore::Set(const std::string& key, std::int32_t value) {
    values_.insert_or_assign(key, value);
}

}  // namespace engine
