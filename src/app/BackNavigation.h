#pragma once

#include <vector>

namespace engine {
class World;
}

namespace app {

/// The phone's back button (Escape on the desktop), as players expect it. A full-screen ad on
/// screen takes it, as the ad's own close button would (a rewarded ad closed before its end
/// earns nothing), and the game under the ad feels nothing of it. Otherwise it presses the
/// screen's own back button when it has one (the active button tagged kBackTag: the gameplay
/// screen's Leave, the item selection's Back), and in the main menu it quits the game. A screen
/// without a back button returns to the scene the player came from, or to the main menu.
/// Scenes are remembered as a trail; coming back to a scene already on it cuts the trail there,
/// so back never walks in circles.
class BackNavigation {
public:
    static constexpr const char* kBackTag = "Back";
    static constexpr int kMainMenu = 0;

    enum class Result { ClosedAd, ClickedBack, WentBack, Quit, Nothing };
    /// As the trace names it.
    static const char* Name(Result result);

    explicit BackNavigation(engine::World& world) : world_(world) {}

    /// Notes the scene shown now; call after every frame.
    void Observe();
    /// Outside a frame. What the press did, also recorded on the trace as "back" {"did"}; on
    /// Quit the caller ends the game.
    Result Back();

    /// The scenes back will return to, oldest first.
    const std::vector<int>& trail() const { return trail_; }

private:
    bool CloseFullScreenAd();
    bool ClickBackButton();
    Result Press();

    engine::World& world_;
    std::vector<int> trail_;
    int current_ = -1;
};

}  // namespace app
