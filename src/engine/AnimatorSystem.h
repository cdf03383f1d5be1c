#pragma once

#include <vector>

#include "engine/WorldSystem.h"

namespace engine {

class Animator;
class World;

/// Plays every enabled animator of one world once a frame, in the frame's tween phase after
/// the tweens, by game time: each animator's transitions, then its clip's values. Animators
/// join as they are enabled and leave as they are disabled, so the cost is that of the
/// animators at work, and a frame allocates nothing.
class AnimatorSystem : public WorldSystem {
public:
    void Add(Animator& animator);
    void Remove(const Animator& animator);
    std::size_t Count() const { return live_.size() - vacant_; }

    void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
    // Slots of animators that left during a frame are emptied, then closed up after it, so an
    // animator that switches another one on or off does not disturb the walk.
    std::vector<Animator*> live_;
    std::size_t vacant_ = 0;
    bool walking_ = false;
    void Compact();
};

AnimatorSystem& InstallAnimators(World& world);

}  // namespace engine
