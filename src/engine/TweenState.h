#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {

/// The timing shared by every kind of tween: delay, duration, rounds, curve and callbacks.
/// A subclass says how the value is read, set part way and set exactly at an end.
///
/// Timing rules, relative to the time t at which the tween was made:
///   - it first runs on the frame after the one it was made in;
///   - the delay ends on the first frame whose time is >= t + delay; the start value is read
///     then, and whatever is left of that frame already counts as playing time;
///   - it ends on the first frame whose time is >= t + delay + rounds * duration, with its end
///     value set exactly, OnComplete called once, and nothing after;
///   - all comparisons allow Clock::kTimeEpsilon, as waits and delayed calls do.
/// Its target is checked before every read and write: once the target is gone the tween is
/// dropped without another call.
class TweenState {
public:
    TweenState(Ref<GameObject> target, float duration);
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    void SetDelay(float seconds);
    void SetEase(Ease ease) { ease_ = ease; }
    void SetUpdate(bool unscaled) { unscaled_ = unscaled; }
    void SetLoops(int loops, LoopType type);
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }

    bool IsActive() const;
    bool IsComplete() const { return status_ == Status::Complete; }
    /// Seconds played since the delay ended, over all rounds.
    double Elapsed() const;
    void Kill(bool complete);

    /// Waiting or playing; false once complete, killed or dropped.
    bool IsRunning() const { return status_ == Status::Running || status_ == Status::Finishing; }
    /// Compared by address only: the object may already be gone.
    bool Targets(const GameObject& object) const { return rawTarget_ == &object; }
    /// Forgets the tween without another call, as when its target is removed.
    void Drop();

    /// The frame the tween was made in; it first runs on the one after.
    std::int64_t createdFrame() const { return createdFrame_; }
    void createdFrame(std::int64_t frame) { createdFrame_ = frame; }
    /// Moves the tween on by one frame of `gameSeconds` game time and `realSeconds` real time.
    void Advance(double gameSeconds, double realSeconds);

protected:
    /// Reads the value the tween starts from.
    virtual void Capture() = 0;
    /// Sets the value `progress` of the way from start to end; the curve may take it past 0..1.
    virtual void Apply(float progress) = 0;
    /// Sets exactly the end value, or the start value when `atEnd` is false.
    virtual void Settle(bool atEnd) = 0;

    GameObject* target() const { return target_.Get(); }

private:
    enum class Status { Running, Finishing, Complete, Killed };

    /// Drops the tween when its target is gone; true while it may go on.
    bool TargetAlive();
    bool Forever() const { return loops_ < 0; }
    void Finish();

    Ref<GameObject> target_;
    const GameObject* rawTarget_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;  // since the tween was made, delay included
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool started_ = false;
    Status status_ = Status::Running;
    std::int64_t createdFrame_ = 0;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
};

}  // namespace engine
