#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

/// How every unlock button of the game offers its rewarded ad: it asks the ad manager for one
/// with its placement, and tells the player in a toast when that ad cannot unlock anything: no
/// internet, no ad ready yet (the manager asks for one meanwhile), or an ad closed before its
/// end. `unlock` runs only for an ad watched to its end.
namespace RewardedUnlock {

inline constexpr const char* kNoInternet = "No internet: connect to watch the ad and unlock it.";
inline constexpr const char* kNoAdYet = "No ad is ready yet. Try again in a moment.";
inline constexpr const char* kAdNotFinished = "Watch the ad to the end to unlock it.";

void Offer(engine::World& world, const std::string& placement, std::function<void()> unlock);

}  // namespace RewardedUnlock
