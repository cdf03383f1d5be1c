/*
 * Static access to integer settings through one shared pair of pointers, the installed store and
 * trace. Reads fall back to the default without a store, while writes throw. The scoped class
 * swaps that pair and restores it on destruction.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Trace.h"

#include <stdexcept>

namespace engine {

void PlayerPrefs::Install(SettingsStore* store, Trace* trace) {
    store_ = store;
    trace_ = trace;
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    if (store_ == nullptr) {
        return defaultValue;
    }
    // The default stands in only for an absent key: a stored 0 comes back as 0.
    return store_->Get(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    if (store_ == nullptr) {
        // Dropping the write would lose a player's unlock without a trace: a wiring fault.
        throw std::logic_error("PlayerPrefs::SetInt(\"" + key +
                               "\") called with no settings store installed "
                               "(call PlayerPrefs::Install first)");
    }
    store_->Set(key, value);
    if (trace_ != nullptr) {
        trace_->Record("setting.write", {{"key", key}, {"value", value}});
    }
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return store_ != nullptr && store_->Get(key).has_value();
}

// The initialisers save the old pair before the body replaces it, so nested scopes must end in
// reverse order.
ScopedPlayerPrefs::ScopedPlayerPrefs(SettingsStore& store, Trace* trace)
    : previousStore_(PlayerPrefs::InstalledStore()), previousTrace_(PlayerPrefs::InstalledTrace()) {
    PlayerPrefs::Install(&store, trace);
}

ScopedPlayerPrefs::~ScopedPlayerPrefs() {
    PlayerPrefs::Install(previousStore_, previousTrace_);
}

}  // namespace engine
