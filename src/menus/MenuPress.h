#pragma once

#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

/// The press animation of the menus' buttons, and when the menus take presses at all.
namespace MenuPress {

/// Enables the button's animator and pops the button, so the press is seen.
void PlayAnimation(engine::GameObject& button);
/// Disables the button's animator (a button at rest).
void StopAnimation(engine::GameObject& button);
/// The start-up splash still covers the screen: what lies under it takes no presses.
bool SplashShowing();

/// A main-menu card tapped: nothing while the splash shows; a "coming soon" toast naming
/// `title` when what it opens is not in the game; else the press is seen, `then` (an operation
/// of `card`) is called once the loading shows, and the placement's interstitial is asked for.
void PressCard(engine::Component& card, bool available, const std::string& title,
               const std::string& adPlacement, const std::string& then);

}  // namespace MenuPress
