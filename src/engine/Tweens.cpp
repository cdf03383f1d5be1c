#include "engine/Tweens.h"

#include <algorithm>

#include "engine/TweenState.h"
#include "engine/ValueTween.h"
#include "engine/World.h"

namespace engine {

namespace {

/// Marks the list as being walked by index, so nothing is removed from under the walk; a
/// callback may kill tweens, and that kill may run another callback.
class Walk {
public:
    explicit Walk(int& depth) : depth_(depth) { ++depth_; }
    ~Walk() { --depth_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    int& depth_;
};

}  // namespace

Tweens::Tweens(World& world)
    : world_(world),
      lastGameTime_(world.time().time()),
      lastRealTime_(world.time().realtimeSinceStartup()) {}

template <class T>
Tween Tweens::StartValue(Ref<GameObject> target, std::function<T()> getter,
                         std::function<void(T)> setter, T end, float duration) {
    if (!target || !getter || !setter) {
        return Tween{};
    }
    return Start(std::make_shared<ValueTween<T>>(std::move(target), std::move(getter),
                                                 std::move(setter), end, duration));
}

Tween Tweens::To(Ref<GameObject> target, std::function<float()> getter,
                 std::function<void(float)> setter, float end, float duration) {
    return StartValue<float>(std::move(target), std::move(getter), std::move(setter), end,
                             duration);
}

Tween Tweens::To(Ref<GameObject> target, std::function<Vector3()> getter,
                 std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return StartValue<Vector3>(std::move(target), std::move(getter), std::move(setter), end,
                               duration);
}

Tween Tweens::To(Ref<GameObject> target, std::function<Color()> getter,
                 std::function<void(Color)> setter, Color end, float duration) {
    return StartValue<Color>(std::move(target), std::move(getter), std::move(setter), end,
                             duration);
}

Tween Tweens::Start(std::shared_ptr<TweenState> state) {
    if (!state || !state->IsRunning()) {
        return Tween{};
    }
    // Made during a frame, it waits for the next one, so its time counts from this frame's.
    state->createdFrame(world_.time().frameCount());
    tweens_.push_back(state);
    return Tween(std::move(state));
}

int Tweens::Kill(const GameObject& target, bool complete) {
    // By index over what is there now: a completion may start new tweens on the same target,
    // and those live on.
    int killed = 0;
    {
        const Walk walk(walking_);
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<TweenState> state = tweens_[i];
            if (state->Targets(target) && state->IsRunning()) {
                state->Kill(complete);
                // One already finishing (a kill from its own callback) is not counted.
                killed += state->IsRunning() ? 0 : 1;
            }
        }
    }
    Sweep();
    return killed;
}

void Tweens::KillAll(bool complete) {
    {
        const Walk walk(walking_);
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<TweenState> state = tweens_[i];
            state->Kill(complete);
        }
    }
    Sweep();
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& state) { return state->IsActive(); }));
}

void Tweens::Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    // The frame lengths handed over are floats, which drift from the clock over a long tween.
    // The clock's own times are read instead, so a tween of one second ends on the same frame
    // as a wait of one second.
    const Clock& clock = world_.time();
    const double gameSeconds = clock.time() - lastGameTime_;
    const double realSeconds = clock.realtimeSinceStartup() - lastRealTime_;
    lastGameTime_ = clock.time();
    lastRealTime_ = clock.realtimeSinceStartup();

    {
        const Walk walk(walking_);
        // By index over what is there now: tweens started by callbacks wait for the next frame.
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<TweenState> state = tweens_[i];
            if (state->createdFrame() < clock.frameCount()) {
                state->Advance(gameSeconds, realSeconds);
            }
        }
    }
    Sweep();
}

void Tweens::ObjectRemoved(GameObject& object) {
    for (const auto& state : tweens_) {
        if (state->Targets(object)) {
            state->Drop();
        }
    }
    Sweep();
}

void Tweens::Sweep() {
    if (walking_ == 0) {
        std::erase_if(tweens_, [](const auto& state) { return !state->IsRunning(); });
    }
}

Tweens& InstallTweens(World& world) {
    if (Tweens* existing = world.System<Tweens>()) {
        return *existing;
    }
    return world.AddSystem<Tweens>(world);
}

}  // namespace engine
