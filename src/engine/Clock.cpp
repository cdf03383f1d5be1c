/*
 * Advances real and game time once per frame, then hands out physics steps until fixed time has
 * caught up.
 */
#include "engine/Clock.h"

namespace engine {

void Clock::BeginFrame(double realSeconds) {
    if (realSeconds < 0) {
        realSeconds = 0;
    }
    ++frame_;
    unscaledDeltaTime_ = realSeconds;
    realTime_ += realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
    // The tolerance keeps a step due when rounding leaves time_ slightly short.
    if (fixedStep_ <= 0 || fixedTime_ + fixedStep_ > time_ + kTimeEpsilon) {
        return false;
    }
    fixedTime_ += fixedStep_;
    return true;
}

}  // namespace engine
