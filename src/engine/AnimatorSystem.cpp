/*
 * Keeps a list of pointers to the animators at work and ticks them in the order they joined. One
 * removed during the walk leaves a null slot, which the walk skips and which is closed up once the
 * walk ends.
 */
#include "engine/AnimatorSystem.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/World.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    live_.push_back(&animator);
}

void AnimatorSystem::Remove(const Animator& animator) {
    auto it = std::find(live_.begin(), live_.end(), &animator);
    if (it == live_.end()) {
        return;
    }
    *it = nullptr;
    ++vacant_;
    if (!walking_) {
        Compact();
    }
}

// Erasing shifts later entries down, which would make a walk by index skip one, so callers wait
// until no walk is running.
void AnimatorSystem::Compact() {
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    vacant_ = 0;
}

void AnimatorSystem::Advance(float deltaTime, float /*unscaledDeltaTime*/) {
    walking_ = true;
    // By index: an animator enabled during the walk joins at the end and plays this frame.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (Animator* animator = live_[i]) {
            animator->Tick(deltaTime);
        }
    }
    walking_ = false;
    if (vacant_ != 0) {
        Compact();
    }
}

AnimatorSystem& InstallAnimators(World& world) {
    return world.AddSystem<AnimatorSystem>();
}

}  // namespace engine
