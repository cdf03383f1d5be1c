#include "app/AdSteps.h"

#include <stdexcept>
#include <string>

#include "ads/TQ_AdsSetting.h"
#include "app/ScenarioSteps.h"
#include "app/StepContext.h"
#include "engine/QuotedWord.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/HeadlessReachability.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

namespace {

// Throws instead of returning null, so RunAdStep can use the result unchecked.
platform::SimulatedAdNetwork& Network(engine::World& world) {
    auto* network = world.Service<platform::SimulatedAdNetwork>();
    if (!network) {
        throw std::invalid_argument("this game has no local ad network");
    }
    return *network;
}

/// A rewarded ad lasts seconds; a watch that runs past this much longer is stuck.
constexpr double kWatchSlack = 5.0;

/// "ad close" and "ad watch" act on the ad on screen; "ad fail X" and "ad fill X" set how the
/// network answers a format ("banner", "mrec", "interstitial", "rewarded", "appopen") or one
/// ad unit (its id).
void ParseAdStep(StepArguments args, ScenarioStep& step) {
    using engine::QuotedWord;
    const std::string& what = args[0];
    step.text = what;
    const bool acts = what == "close" || what == "watch";
    const bool rules = what == "fail" || what == "fill";
    if (!acts && !rules) {
        throw std::invalid_argument("an ad step is close, watch, fail or fill, not " +
                                    QuotedWord(what));
    }
    if (acts && args.size() > 1) {
        throw std::invalid_argument("\"ad " + what + "\" takes nothing more");
    }
    if (rules) {
        if (args.size() < 2) {
            throw std::invalid_argument("\"ad " + what + "\" needs a format or an ad-unit id");
        }
        const std::string& key = args[1];
        if (!platform::SimulatedAdNetwork::KindFromName(key) && !TQ_AdsSetting::IsAdUnitId(key)) {
            throw std::invalid_argument(QuotedWord(key) +
                                        " is no format (banner, mrec, interstitial, rewarded, "
                                        "appopen) and no ad-unit id");
        }
        step.argument = key;
    }
}

/// What the step did goes on the trace as "ad.step" {"step", ...}. Throws when there is no ad
/// network, or nothing on screen to close or watch:
///   ad close      closes the full-screen ad on screen, then runs a frame
///   ad watch      runs frames until the rewarded ad on screen has run to its end, closes it,
///                 then runs a frame
///   ad fail KEY   from now on every request of a format or an ad unit fails ...
///   ad fill KEY   ... or fills
void RunAdStep(StepContext& context, const ScenarioStep& step) {
    engine::World& world = context.world();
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
            context.Frame();
        }
        if (!network.showing() || !network.showing()->rewardEarned) {
            throw std::invalid_argument("the rewarded ad did not run to its end");
        }
        // The reward is told of on the frame it was earned; the player closes on the next.
        context.Frame();
    }
    world.trace().Record("ad.step", {{"step", step.text}, {"format", format}});
    world.RunBetweenFrames([&] { network.CloseShown(); });
    context.Frame();
}

/// The internet goes away or comes back ("reachability" on the trace when it changes).
void SetOnline(engine::World& world, bool online) {
    auto* reachability = world.Service<platform::HeadlessReachability>();
    if (!reachability) {
        throw std::invalid_argument("this game has no reachability to switch");
    }
    using platform::NetworkReachability;
    // Switched between frames, as closing an ad is, so the state does not change partway through
    // one.
    world.RunBetweenFrames([&] {
        reachability->Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable);
    });
}

const StepEntry kAdSteps[] = {
    {.name = "ad",
     .usage = "ad close|watch|fail FORMAT|UNIT|fill FORMAT|UNIT",
     .minArgs = 1,
     .maxArgs = 2,
     .parse = &ParseAdStep,
     .run = &RunAdStep},
    {.name = "offline",
     .usage = "offline",
     .run = [](StepContext& context, const ScenarioStep&) { SetOnline(context.world(), false); }},
    {.name = "online",
     .usage = "online",
     .run = [](StepContext& context, const ScenarioStep&) { SetOnline(context.world(), true); }},
};

}  // namespace

std::span<const StepEntry> AdSteps() {
    return kAdSteps;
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

}  // namespace app
