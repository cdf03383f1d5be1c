/*
 * Tests the simulated ad network together with the delivery thread and the event log. The network
 * tests step a world's clock and, where no full start-up is run, call Advance by hand, which hands
 * over the reports that have come due. Results gathered on another thread are read without a lock,
 * which works only because the delivering call returns after its jobs are done. Repeatability is
 * checked by running the whole start-up in fresh worlds and comparing their traces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "AdsWorld.h"
#include "engine/Trace.h"
#include "platform/DeliveryThread.h"

namespace {

/// The network's part of the trace and every report as the adapter heard it, for a run of the
/// whole start-up with ads filling half of the time.
std::vector<std::string> RunWithSeed(std::uint64_t seed) {
    // World, store and preferences are new for each call, so two runs differ only by the seed.
    engine::World world;
    engine::MemorySettingsStore store;
    engine::ScopedPlayerPrefs prefs(store);
    engine::InstallEngine(world);
    platform::InstallHeadlessDevices(world);
    platform::AdServicesOptions options;
    options.seed = seed;
    platform::InstallAdServices(world, options);
    RegisterAdsComponents(world.registry());
    auto& network = *world.Service<platform::SimulatedAdNetwork>();
    // Half of the loads fill, each answered after 0.4 s; set before the run starts so that it
    // holds from the first request.
    network.SetDefaultRule({0.5, 0.4});
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
    auto setting = std::make_shared<TQ_AdsSetting>();
    for (int i = 0; i < 3; ++i) {
        setting->bannerIds.push_back("ca-app-pub-1111111111111111/100000000" + std::to_string(i));
        setting->rewardedIds.push_back("ca-app-pub-1111111111111111/300000000" + std::to_string(i));
    }
    setting->IdleAdTime = setting->AutoAdTimer = 60;
    AddAdsManager(world, setting);
    world.Run(30, 1.0 / 60);
    std::vector<std::string> lines;
    for (const auto& e : world.trace().Entries()) {
        // Only the network's own events are compared; what other parts trace does not count.
        if (e.event == "adnet") {
            lines.push_back(e.ToJsonLine());
        }
    }
    return lines;
}

TEST(SimulatedAdNetwork, TheSameSeedGivesTheSameAnswersAtTheSameFrames) {
    const auto first = RunWithSeed(7);
    // Two empty traces would be equal too, so the run must first have produced something to
    // compare.
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(RunWithSeed(7), first);
    EXPECT_NE(RunWithSeed(99), first) << "another seed answers otherwise";
}

TEST(SimulatedAdNetwork, ReportsComeFromItsOwnThreadAndLandInTheFrameTheyWereDueIn) {
    engine::World world;
    engine::Trace& trace = world.trace();
    platform::SimulatedAdNetwork network(world.time(), trace, 1);
    std::vector<std::thread::id> threads;
    network.SetReportHandler([&](const platform::AdReport& r) {
        threads.push_back(std::this_thread::get_id());
        // The report is copied into the posted job, which would run after the handler has
        // returned. Here no later frame is stepped, so it stays in the queue, and that is what the
        // Empty() check below relies on.
        world.mainThread().Post([&trace, r] {
            trace.Record("heard", {{"kind", platform::AdReportKindName(r.kind)}});
        });
    });
    network.Initialize();
    world.Step(0.2);
    network.Advance(world.time().realtimeSinceStartup());
    EXPECT_TRUE(threads.empty()) << "due at 0.25 s";
    // The clock now stands at 0.3 s, past the 0.25 s at which the report is due.
    world.Step(0.1);
    network.Advance(world.time().realtimeSinceStartup());
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_FALSE(world.mainThread().Empty()) << "delivered before the frame's posted work runs";
    EXPECT_TRUE(network.initialized());
}

TEST(SimulatedAdNetwork, ARuleForAUnitBeatsTheRuleForItsFormat) {
    engine::World world;
    platform::SimulatedAdNetwork network(world.time(), world.trace(), 1);
    // Rules are looked up by format name or by unit id. Both loads are answered after 0.1 s, so
    // the step of 0.2 s settles them: the first unit falls to the banner rule and fails, the
    // second has its own and fills.
    network.SetRule("banner", {0.0, 0.1});
    network.SetRule("ca-app-pub-1111111111111111/1000000001", {1.0, 0.1});
    const auto a = network.Load(platform::AdFormat::Banner,
                                "ca-app-pub-1111111111111111/1000000000", 1, {320, 50});
    const auto b = network.Load(platform::AdFormat::Banner,
                                "ca-app-pub-1111111111111111/1000000001", 1, {320, 50});
    world.Step(0.2);
    network.Advance(world.time().realtimeSinceStartup());
    EXPECT_FALSE(network.IsLoaded(a));
    EXPECT_TRUE(network.IsLoaded(b));
    int visible = 0;
    network.ForEachVisibleView([&](const auto&) { ++visible; });
    EXPECT_EQ(visible, 1) << "a loaded view shows itself unless hidden";
    network.Hide(b);
    visible = 0;
    network.ForEachVisibleView([&](const auto&) { ++visible; });
    EXPECT_EQ(visible, 0);
}

TEST(DeliveryThread, RunsEachBatchInOrderOnItsThreadAndReturnsWhenDone) {
    platform::DeliveryThread thread;
    std::vector<int> seen;
    std::vector<std::function<void()>> jobs;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 3; ++i) {
            jobs.push_back([&seen, round, i] { seen.push_back(round * 3 + i); });
        }
        // The jobs write to the vector without a lock, so this must not return before the last of
        // them has run. It also empties the list, which lets the next round fill it again: round 2
        // adds 6, 7 and 8 and leaves nine entries.
        thread.RunAndWait(jobs);
        EXPECT_TRUE(jobs.empty());
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(round * 3 + 3));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], static_cast<int>(i));
    }
}

TEST(EventLog, AFileKeepsEveryRunsEventsAndCountsTheRuns) {
    const auto file =
        std::filesystem::temp_directory_path() / ("events-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    for (int run = 1; run <= 2; ++run) {
        engine::World world;
        // Declared after the world whose clock and trace it is given, so it is destroyed first;
        // its closing at the end of each pass writes the event before the next log opens the file.
        platform::EventLog log(file, world.time(), world.trace());
        EXPECT_EQ(log.run(), run);
        log.Append("firebase", "Run" + std::to_string(run), {{"n", run}});
    }
    engine::World world;
    platform::EventLog log(file, world.time(), world.trace());
    const auto events = log.ReadAll();
    ASSERT_EQ(events.size(), 2u) << "each run's last frame is written as it closes";
    EXPECT_EQ(events[1].name, "Run2");
    EXPECT_EQ(events[1].run, 2);
    EXPECT_EQ(events[1].params["n"], 2);
    std::filesystem::remove(file);
    // SQLite's write-ahead log keeps these two files beside the database; removing one that does
    // not exist is no error.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

}  // namespace
