/*
 * Answers a back press by trying one step after another: close a showing ad, click the scene's
 * tagged back button, report Quit on the main menu, or load the last scene on a trail of visited
 * ones. Observe keeps that trail by comparing the active scene with the last one seen, so a scene
 * that comes and goes between two calls leaves no trace.
 */
#include "app/BackNavigation.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/SceneSource.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

void BackNavigation::Observe() {
    const int scene = world_.activeSceneIndex();
    if (scene == current_) {
        return;
    }
    // Returning to a scene on the trail cuts it and everything after it, so loops never pile up:
    // with trail [0, 1] and current 2, arriving at 1 leaves [0].
    if (auto seen = std::find(trail_.begin(), trail_.end(), scene); seen != trail_.end()) {
        trail_.erase(seen, trail_.end());
    } else if (current_ >= 0) {
        trail_.push_back(current_);
    }
    current_ = scene;
}

const char* BackNavigation::Name(Result result) {
    switch (result) {
        case Result::ClosedAd:
            return "closed the ad";
        case Result::ClickedBack:
            return "clicked back";
        case Result::WentBack:
            return "went back";
        case Result::Quit:
            return "quit";
        case Result::Nothing:
            break;
    }
    return "nothing";
}

bool BackNavigation::CloseFullScreenAd() {
    auto* network = world_.Service<platform::SimulatedAdNetwork>();
    if (!network || !network->showing()) {
        return false;
    }
    world_.RunBetweenFrames([&] { network->CloseShown(); });
    return true;
}

bool BackNavigation::ClickBackButton() {
    engine::GameObject* object = world_.FindWithTag(kBackTag);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        return false;
    }
    // The button loads another scene, which must wait until the click has run its course.
    bool clicked = false;
    // `clicked` is read straight after this call, so the lambda must have run by then; a false
    // result lets Press go on to the trail.
    world_.RunBetweenFrames([&] { clicked = button->Click(); });
    return clicked;
}

BackNavigation::Result BackNavigation::Back() {
    const Result result = Press();
    world_.trace().Record("back", {{"did", Name(result)}});
    return result;
}

BackNavigation::Result BackNavigation::Press() {
    Observe();
    if (CloseFullScreenAd()) {
        return Result::ClosedAd;
    }
    if (ClickBackButton()) {
        return Result::ClickedBack;
    }
    // Quit is only reported here; acting on it is left to the caller.
    if (world_.activeSceneIndex() == kMainMenu) {
        return Result::Quit;
    }
    if (!world_.sceneSource() || world_.sceneSource()->SceneCount() == 0) {
        return Result::Nothing;
    }
    world_.LoadScene(trail_.empty() ? kMainMenu : trail_.back());
    Observe();
    return Result::WentBack;
}

}  // namespace app
