#pragma once

namespace engine {
class GameObject;
}

/// The press animation of the menus' buttons, and when the menus take presses at all.
namespace MenuPress {

/// Enables the button's animator and pops the button, so the press is seen.
void PlayAnimation(engine::GameObject& button);
/// Disables the button's animator (a button at rest).
void StopAnimation(engine::GameObject& button);
/// The start-up splash still covers the screen: what lies under it takes no presses.
bool SplashShowing();

}  // namespace MenuPress
