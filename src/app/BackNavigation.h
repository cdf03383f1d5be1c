#pragma once

#include <vector>

namespace engine {
class World;
}

namespace app {

/// The phone's back button: on the gameplay screen it presses the screen's own Leave button,
/// elsewhere it returns to the scene the player came from. Scenes are remembered as a trail;
/// coming back to a scene already on it cuts the trail there, so back never walks in circles.
class BackNavigation {
public:
    static constexpr const char* kLeavePath = "Canvas/Gameplay/Leave";

    enum class Result { ClickedLeave, WentBack, Nothing };

    explicit BackNavigation(engine::World& world) : world_(world) {}

    /// Notes the scene shown now; call after every frame.
    void Observe();
    /// Outside a frame. Leave when it can be clicked, else the previous scene, else nothing.
    Result Back();

    /// The scenes back will return to, oldest first.
    const std::vector<int>& trail() const { return trail_; }

private:
    engine::World& world_;
    std::vector<int> trail_;
    int current_ = -1;
};

}  // namespace app
