/*
 * Runs the headless phone devices and checks what they leave behind in a World: trace entries for
 * accepted calls, log errors for refused ones. The first tests build one device by hand on the
 * world's trace, and on its log where the device can refuse a call. The last test installs the
 * whole set as services and reaches it through the platform interfaces. Cases that count entries
 * or errors get a World of their own, since both add up over a World's life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/DeviceServices.h"
#include "platform/HeadlessFlashlightBridge.h"
#include "platform/HeadlessReachability.h"
#include "platform/HeadlessToast.h"
#include "platform/HeadlessVibrator.h"

using engine::World;
using nlohmann::json;
using platform::NetworkReachability;

namespace {

// The default amplitude reaches the trace as -1, the value it was passed as, and not as a real
// strength. The three calls cover that default and both ends of the accepted range, 1 and 255.
TEST(Devices, VibrationIsTracedWithItsLengthAmplitudeAndCancel) {
    World world;
    platform::HeadlessVibrator vibrator(world.trace(), world.log());
    vibrator.Vibrate(75, platform::Vibrator::kDefaultAmplitude, false);
    vibrator.Vibrate(50, 255, true);
    vibrator.Vibrate(100, 1, false);
    const auto entries = world.trace().Named("vibrate");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].data, (json{{"ms", 75}, {"amplitude", -1}, {"cancel", false}}));
    EXPECT_EQ(entries[1].data, (json{{"ms", 50}, {"amplitude", 255}, {"cancel", true}}));
    EXPECT_EQ(entries[2].data, (json{{"ms", 100}, {"amplitude", 1}, {"cancel", false}}));
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST(Devices, VibrationThePhoneWouldRefuseIsAnErrorNotATraceEntry) {
    struct Case {
        long ms;
        int amplitude;
    };
    // One bad argument a case: the first two have no positive length, the rest an amplitude that
    // is neither -1 nor within 1 to 255. The -2 shows that -1 is accepted as a single value, not
    // as a negative in general.
    const Case cases[] = {{0, -1}, {-20, -1}, {75, 0}, {75, 256}, {75, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.amplitude);
        World world;
        platform::HeadlessVibrator vibrator(world.trace(), world.log());
        vibrator.Vibrate(c.ms, c.amplitude, false);
        EXPECT_EQ(world.trace().Count("vibrate"), 0u);
        EXPECT_EQ(world.log().Errors().size(), 1u);
    }
}

TEST(Devices, ToastIsTracedWithItsTextAndLength) {
    World world;
    platform::HeadlessToast toast(world.trace());
    toast.Show("Ad not ready yet", false);
    toast.Show("No internet connection", true);
    const auto entries = world.trace().Named("toast");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].data, (json{{"text", "Ad not ready yet"}, {"long", false}}));
    EXPECT_EQ(entries[1].data, (json{{"text", "No internet connection"}, {"long", true}}));
}

TEST(Devices, FlashlightFollowsThePluginCalls) {
    struct Case {
        std::vector<std::string> calls;
        bool lit;
        std::size_t entries;
        std::size_t errors;
    };
    // Columns are the calls, the final state, the trace entries and the log errors. A repeated
    // "on" is traced again, and the refused "blink" leaves the light as it was.
    const Case cases[] = {
        {{"on"}, true, 1, 0},          {{"off"}, false, 1, 0},
        {{"on", "off"}, false, 2, 0},  {{"on", "on"}, true, 2, 0},
        {{"on", "blink"}, true, 1, 1}, {{"On"}, false, 0, 1},  // the plugin's names are lower case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.calls));
        World world;
        platform::HeadlessFlashlightBridge bridge(world.trace(), world.log());
        for (const auto& method : c.calls) {
            bridge.CallStatic(method, bridge.CurrentActivity());
        }
        EXPECT_EQ(bridge.lit(), c.lit);
        EXPECT_EQ(world.log().Errors().size(), c.errors);
        const auto entries = world.trace().Named("flashlight");
        // Stops the test before entries are matched to calls by position. That match holds because
        // a refused call comes last in its case: "on", "blink" leaves one entry, and entry 0
        // belongs to call 0. A case with a refused call first would shift the rest.
        ASSERT_EQ(entries.size(), c.entries);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].data,
                      (json{{"method", c.calls[i]}, {"activity", "MainActivity"}}));
        }
    }
}

TEST(Devices, ReachabilityChangesAreRecordedOncePerChange) {
    World world;
    platform::HeadlessReachability reachability(world.trace());
    EXPECT_EQ(reachability.Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // Five sets leave three records: the first repeats the starting state and the third repeats
    // the second.
    const NetworkReachability sets[] = {
        NetworkReachability::ReachableViaLocalAreaNetwork,  // no change
        NetworkReachability::NotReachable,
        NetworkReachability::NotReachable,
        NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork,
    };
    for (NetworkReachability state : sets) {
        reachability.Set(state);
        EXPECT_EQ(reachability.Current(), state);
    }
    std::vector<std::string> recorded;
    for (const auto& e : world.trace().Named("reachability")) {
        ASSERT_EQ(e.data.size(), 1u);
        recorded.push_back(e.data["state"].get<std::string>());
    }
    EXPECT_EQ(recorded, (std::vector<std::string>{"NotReachable", "ReachableViaCarrierDataNetwork",
                                                  "ReachableViaLocalAreaNetwork"}));
}

TEST(Devices, InstalledDevicesAreFoundByInterfaceAndRecordToTheWorld) {
    World world;
    platform::InstallHeadlessDevices(world);
    auto* vibrator = world.Service<platform::Vibrator>();
    auto* flashlight = world.Service<platform::FlashlightBridge>();
    auto* toast = world.Service<platform::Toast>();
    auto* reachability = world.Service<platform::Reachability>();
    ASSERT_TRUE(vibrator && flashlight && toast && reachability);
    // The headless types are the same devices, there to be driven.
    EXPECT_EQ(world.Service<platform::HeadlessFlashlightBridge>(), flashlight);
    EXPECT_EQ(world.Service<platform::HeadlessReachability>(), reachability);

    // One step of half a second puts the world at time 0.5 and frame 1, the stamp the loop below
    // expects on the entries. A further step between the device calls would break that.
    world.Step(0.5);
    vibrator->Vibrate(75, -1, false);
    flashlight->CallStatic("on", flashlight->CurrentActivity());
    toast->Show("Hi", false);
    // Set through the headless type, then read back through the interface pointer taken earlier.
    world.Service<platform::HeadlessReachability>()->Set(NetworkReachability::NotReachable);
    EXPECT_EQ(reachability->Current(), NetworkReachability::NotReachable);
    EXPECT_TRUE(world.Service<platform::HeadlessFlashlightBridge>()->lit());

    std::vector<std::string> events;
    for (const auto& e : world.trace().Entries()) {
        events.push_back(e.event);
        EXPECT_DOUBLE_EQ(e.time, 0.5);
        EXPECT_EQ(e.frame, 1);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"vibrate", "flashlight", "toast", "reachability"}));
}

}  // namespace
