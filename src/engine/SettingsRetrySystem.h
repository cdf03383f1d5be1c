#pragma once

#include "engine/RetryingSettingsStore.h"
#include "engine/WorldSystem.h"

namespace engine {

/// Gives the stored settings' waiting writes their try once a second, in the frame's tween
/// phase; the world's real time decides, so a stepped clock steps it exactly.
class SettingsRetrySystem final : public WorldSystem {
public:
    /// `store` must outlive every frame the world runs.
    explicit SettingsRetrySystem(RetryingSettingsStore& store) : store_(store) {}

    void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) override { store_.Update(); }

private:
    RetryingSettingsStore& store_;
};

}  // namespace engine
