#pragma once

#include <functional>
#include <memory>

#include "engine/Ease.h"

namespace engine {

class TweenState;

/// How a looping tween starts each new round: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// A handle on one tween. Copies share the same tween, so a component may keep one to kill
/// it later while the caller goes on chaining settings. An empty handle reads as inactive and
/// ignores every call. The settings take effect from the tween's next frame.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    /// Seconds to wait before starting; the start value is read when the wait ends. Ignored
    /// once the tween has started.
    Tween SetDelay(float seconds);
    /// The curve; OutQuad unless set.
    Tween SetEase(Ease ease);
    /// True: runs on real time, so it keeps going while the time scale is 0 (a pause menu).
    Tween SetUpdate(bool unscaled);
    /// Plays `loops` rounds in all (-1: forever; 0 counts as 1). The delay comes only once.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Called once, after the end value has been set.
    Tween OnComplete(std::function<void()> callback);
    /// Called after every frame's value has been set, the last one included.
    Tween OnUpdate(std::function<void()> callback);

    /// Still waiting or playing, and its target still exists.
    bool IsActive() const;
    /// Reached its end, by playing or by Kill(true).
    bool IsComplete() const;
    /// Seconds played since the delay ended, over all rounds.
    float Elapsed() const;
    /// Stops the tween. With `complete`, first sets its end value and calls OnComplete (at most
    /// once, and never when its target is gone).
    void Kill(bool complete = false);

    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
