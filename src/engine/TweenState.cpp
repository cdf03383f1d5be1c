#include "engine/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Clock.h"

namespace engine {

TweenState::TweenState(Ref<GameObject> target, float duration)
    : target_(std::move(target)), rawTarget_(target_.Get()), duration_(std::max(0.0f, duration)) {
    if (!rawTarget_) {
        status_ = Status::Killed;
    }
}

void TweenState::SetDelay(float seconds) {
    if (!started_) {
        delay_ = std::max(0.0f, seconds);
    }
}

void TweenState::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

bool TweenState::IsActive() const {
    return IsRunning() && target_;
}

double TweenState::Elapsed() const {
    if (!started_) {
        return 0;
    }
    const double played = std::max(0.0, elapsed_ - delay_);
    return Forever() ? played : std::min(played, loops_ * duration_);
}

void TweenState::Drop() {
    if (IsRunning()) {
        status_ = Status::Killed;
    }
}

bool TweenState::TargetAlive() {
    if (target_) {
        return true;
    }
    Drop();
    return false;
}

void TweenState::Kill(bool complete) {
    if (status_ != Status::Running) {
        return;
    }
    if (complete) {
        Finish();
    } else {
        status_ = Status::Killed;
    }
}

void TweenState::Advance(double gameSeconds, double realSeconds) {
    if (status_ != Status::Running || !TargetAlive()) {
        return;
    }
    elapsed_ += unscaled_ ? realSeconds : gameSeconds;
    if (!started_) {
        if (elapsed_ + Clock::kTimeEpsilon < delay_) {
            return;
        }
        started_ = true;
        Capture();
        if (!TargetAlive()) {
            return;
        }
    }
    const double played = elapsed_ - delay_;
    const double total = Forever() ? std::numeric_limits<double>::infinity() : loops_ * duration_;
    // A tween of no length has nothing to play or loop over: it ends on its first frame, even
    // when told to loop forever.
    if (duration_ <= 0 || played + Clock::kTimeEpsilon >= total) {
        Finish();
        return;
    }
    // A frame that lands within the tolerance of a round's end counts as the next round's
    // start, so a round boundary is seen on the same frame a wait of that length would end.
    const double round = std::floor((played + Clock::kTimeEpsilon) / duration_);
    const double local = std::max(0.0, played - round * duration_);
    const float t = static_cast<float>(std::min(1.0, local / duration_));
    const bool backwards = loopType_ == LoopType::Yoyo && std::fmod(round, 2.0) == 1.0;
    Apply(Evaluate(ease_, backwards ? 1 - t : t));
    if (onUpdate_ && status_ == Status::Running) {
        // A copy: the callback may replace itself.
        auto callback = onUpdate_;
        callback();
    }
}

void TweenState::Finish() {
    if (!TargetAlive()) {
        return;
    }
    // Finishing, not Running: a Kill from inside the callbacks below must not finish twice.
    status_ = Status::Finishing;
    if (!started_) {
        started_ = true;
        Capture();
        if (!TargetAlive()) {
            return;
        }
    }
    if (!Forever()) {
        elapsed_ = std::max(elapsed_, delay_ + loops_ * duration_);
    }
    // A yoyo that plays an even number of rounds comes home to its start.
    const bool atEnd = !(loopType_ == LoopType::Yoyo && !Forever() && loops_ % 2 == 0);
    Settle(atEnd);
    if (onUpdate_) {
        auto callback = onUpdate_;
        callback();
    }
    if (!TargetAlive()) {
        return;
    }
    status_ = Status::Complete;
    // Moved out: it runs once, and what it captured is let go with it.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) {
        callback();
    }
}

}  // namespace engine
