#include "app/BackNavigation.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/World.h"

namespace app {

void BackNavigation::Observe() {
    const int scene = world_.activeSceneIndex();
    if (scene == current_) {
        return;
    }
    if (auto seen = std::find(trail_.begin(), trail_.end(), scene); seen != trail_.end()) {
        trail_.erase(seen, trail_.end());
    } else if (current_ >= 0) {
        trail_.push_back(current_);
    }
    current_ = scene;
}

BackNavigation::Result BackNavigation::Back() {
    Observe();
    if (engine::GameObject* leave = world_.FindPath(kLeavePath)) {
        if (auto* button = leave->GetComponent<engine::Button>()) {
            // Leave loads another scene, which must wait until the click has run its course.
            bool clicked = false;
            world_.RunBetweenFrames([&] { clicked = button->Click(); });
            if (clicked) {
                return Result::ClickedLeave;
            }
        }
    }
    if (trail_.empty()) {
        return Result::Nothing;
    }
    const int previous = trail_.back();
    world_.LoadScene(previous);
    Observe();
    return Result::WentBack;
}

}  // namespace app
