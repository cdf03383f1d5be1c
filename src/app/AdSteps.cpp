#include "app/AdSteps.h"

#include <stdexcept>

#include "app/Scenario.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/HeadlessReachability.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

namespace {

platform::SimulatedAdNetwork& Network(engine::World& world) {
    auto* network = world.Service<platform::SimulatedAdNetwork>();
    if (!network) {
        throw std::invalid_argument("this game has no local ad network");
    }
    return *network;
}

/// A rewarded ad lasts seconds; a watch that runs past this much longer is stuck.
constexpr double kWatchSlack = 5.0;

}  // namespace

void RunAdStep(engine::World& world, const ScenarioStep& step, double frameSeconds) {
    platform::SimulatedAdNetwork& network = Network(world);
    if (step.text == "fail" || step.text == "fill") {
        platform::FillRule rule;
        rule.fillRate = step.text == "fill" ? 1.0 : 0.0;
        network.SetRule(step.argument, rule);
        world.trace().Record("ad.step", {{"step", step.text}, {"key", step.argument}});
        return;
    }
    const auto& showing = network.showing();
    if (!showing) {
        throw std::invalid_argument("no full-screen ad is on screen to " + step.text);
    }
    const char* format = platform::AdFormatKey(showing->format);
    if (step.text == "watch") {
        if (showing->format != platform::AdFormat::Rewarded) {
            throw std::invalid_argument(std::string("the ad on screen is an ") + format +
                                        " ad, not a rewarded one");
        }
        const double giveUp =
            world.time().realtimeSinceStartup() + network.RewardedSecondsLeft() + kWatchSlack;
        while (network.showing() && !network.showing()->rewardEarned &&
               world.time().realtimeSinceStartup() < giveUp) {
            world.Step(frameSeconds);
        }
        if (!network.showing() || !network.showing()->rewardEarned) {
            throw std::invalid_argument("the rewarded ad did not run to its end");
        }
        // The reward is told of on the frame it was earned; the player closes on the next.
        world.Step(frameSeconds);
    }
    world.trace().Record("ad.step", {{"step", step.text}, {"format", format}});
    world.RunBetweenFrames([&] { network.CloseShown(); });
    world.Step(frameSeconds);
}

void RefuseTouchUnderAd(engine::World& world) {
    auto* network = world.Service<platform::SimulatedAdNetwork>();
    if (!network || !network->showing()) {
        return;
    }
    throw std::invalid_argument(std::string("a full-screen ") +
                                platform::AdFormatKey(network->showing()->format) +
                                " ad covers the game: close it first with \"ad close\"");
}

void SetOnline(engine::World& world, bool online) {
    auto* reachability = world.Service<platform::HeadlessReachability>();
    if (!reachability) {
        throw std::invalid_argument("this game has no reachability to switch");
    }
    using platform::NetworkReachability;
    world.RunBetweenFrames([&] {
        reachability->Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable);
    });
}

}  // namespace app
