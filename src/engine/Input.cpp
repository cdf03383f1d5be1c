#include "engine/Input.h"

namespace engine {

namespace {

constexpr Vector3 kAtRest{0, -1, 0};

}  // namespace

bool Input::IsPointerOverUI() const {
    // With no press the answer is false, even if the last position lies over a control.
    if (!(held_ || down_ || up_)) {
        return false;
    }
    return pressBeganOverUi_ || (overUi_ && overUi_(position_));
}

void Input::FeedPointerDown(Vector2 screen) {
    pending_.push_back({EventKind::Down, screen});
}
void Input::FeedPointerMove(Vector2 screen) {
    pending_.push_back({EventKind::Move, screen});
}
void Input::FeedPointerUp(Vector2 screen) {
    pending_.push_back({EventKind::Up, screen});
}

void Input::BeginFrame() {
    // The last frame of a press is the one of its release; after it the press is forgotten.
    if (!held_) {
        pressBeganOverUi_ = false;
    }
    down_ = false;
    up_ = false;
    lastPosition_ = position_;
    const bool covered = covered_ && covered_();
    if (covered) {
        // Under the cover the finger belongs to what covers the game, to its release.
        pressIsStale_ = pressIsStale_ || pointerIsDown_;
        staleEvents_ = pending_.size();
    }
    Vector2 downAt;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Event& e = pending_[i];
        position_ = e.position;
        switch (e.kind) {
            case EventKind::Down:
                if (!pointerIsDown_) {
                    pointerIsDown_ = true;
                    pressIsStale_ = i < staleEvents_;
                    if (!pressIsStale_) {
                        down_ = true;
                        downAt = e.position;
                    }
                }
                break;
            case EventKind::Up:
                if (pointerIsDown_) {
                    pointerIsDown_ = false;
                    up_ = up_ || !pressIsStale_;
                    pressIsStale_ = false;
                }
                break;
            case EventKind::Move:
                break;
        }
    }
    pending_.clear();
    staleEvents_ = 0;
    held_ = pointerIsDown_ && !pressIsStale_;
    if (down_) {
        // Asked once, where the finger landed, of the screen the player was looking at.
        pressBeganOverUi_ = overUi_ && overUi_(downAt);
    }
    acceleration_ = covered ? kAtRest : pendingAcceleration_;

    // The primary pointer doubles as finger 0.
    touches_.clear();
    if (down_ || held_ || up_) {
        Touch touch;
        touch.position = position_;
        touch.deltaPosition = down_ ? Vector2{} : position_ - lastPosition_;
        if (down_) {
            touch.phase = TouchPhase::Began;
        } else if (up_) {
            touch.phase = TouchPhase::Ended;
        } else {
            touch.phase =
                touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(touch);
    }
}

void Input::SceneLoaded() {
    // A press already latched is marked directly; one still queued is caught by the count below.
    pressIsStale_ = pressIsStale_ || pointerIsDown_;
    staleEvents_ = pending_.size();
}

}  // namespace engine
