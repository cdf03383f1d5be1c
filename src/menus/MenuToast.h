#pragma once

#include <string>

namespace engine {
class World;
}

/// What the menus tell the player in a toast.
namespace MenuToast {

/// "<title> coming soon!" for a kind or a module that is not in the game yet.
std::string ComingSoon(const std::string& title);

/// Shows a short toast through the world's toast service, when it has one.
void Show(engine::World& world, const std::string& text);

}  // namespace MenuToast
