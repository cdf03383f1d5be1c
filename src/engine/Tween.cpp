/*
 * Forwards each call on a handle to the TweenState it shares with its copies, and does nothing
 * when the handle is empty. Setters return a copy of the handle, so chained calls keep changing
 * the same tween.
 */
#include "engine/Tween.h"

#include "engine/TweenState.h"

namespace engine {

Tween Tween::SetDelay(float seconds) {
    if (state_) {
        state_->SetDelay(seconds);
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) {
    if (state_) {
        state_->SetEase(ease);
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    if (state_) {
        state_->SetUpdate(unscaled);
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        state_->SetLoops(loops, type);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (state_) {
        // Replaces a callback set earlier; the state holds just one of each kind.
        state_->OnComplete(std::move(callback));
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    if (state_) {
        state_->OnUpdate(std::move(callback));
    }
    return *this;
}

bool Tween::IsActive() const {
    return state_ && state_->IsActive();
}

bool Tween::IsComplete() const {
    return state_ && state_->IsComplete();
}

float Tween::Elapsed() const {
    // The state counts in double; only the answer is narrowed to float.
    return state_ ? static_cast<float>(state_->Elapsed()) : 0.0f;
}

void Tween::Kill(bool complete) {
    if (state_) {
        state_->Kill(complete);
    }
}

}  // namespace engine
