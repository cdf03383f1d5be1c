// The game's threads as they run in play: the sound card's thread pulls the mix without pause
// while the frame loop steps a world with sounds playing and hands the mixer each frame's
// voices, and other threads (the ad network's reports) post work to the frame loop. Run under
// the thread sanitizer, a data race between any of them stops the test.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Mixer.h"
#include "app/SoundSynth.h"
#include "engine/AssetLibrary.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPosters = 4;
constexpr int kTasksEach = 500;
constexpr std::size_t kBlock = 256;  // frames the sound card asks for at a time
// The frame loop goes on until the sound card has heard this many loud blocks; past the most
// frames the test gives up, as the mix never came.
constexpr int kLoudBlocks = 40;
constexpr int kLeastFrames = 120;
constexpr int kMostFrames = 1000000;

std::shared_ptr<const engine::AudioClip> Tone(double gain) {
    const nlohmann::json recipe = {
        {"duration", 0.5},
        {"layers",
         {{{"source", "sine"},
           {"frequency", 500},
           {"gain", gain},
           {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}}}}}}};
    return std::make_shared<engine::AudioClip>("sounds/threads_tone.json", 0.5f, recipe);
}

int Peak(const std::vector<std::int16_t>& block) {
    int peak = 0;
    for (std::int16_t s : block) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

/// What one posted task saw when it ran.
struct Ran {
    int poster = 0;
    int index = 0;
    std::thread::id thread;
    bool inStep = false;
};

}  // namespace

TEST(FrameLoopThreads, SoundCardFrameLoopAndPostersShareTheWorldWithoutRaces) {
    engine::World world;
    engine::InstallAudio(world);
    app::SoundSynth synth{PRANK_CONTENT_DIR};
    app::Mixer mixer{synth};
    engine::AssetLibrary library(PRANK_CONTENT_DIR);

    auto& hum = world.CreateObject("Hum").AddComponent<engine::AudioSource>();
    hum.clip = Tone(0.3);
    hum.loop = true;
    auto& gun = world.CreateObject("Gun").AddComponent<engine::AudioSource>();
    gun.clip = library.LoadAudioClip("sounds/guns/pistol_shot1.json");
    // The hum alone reaches this; the sound card must hear it at least this loud.
    const int humPeak = Peak(synth.Render(*hum.clip)->samples);
    ASSERT_GT(humPeak, 9000);

    const std::thread::id frameLoop = std::this_thread::get_id();
    bool inStep = false;
    std::vector<Ran> ran;  // written by the posted tasks only, so only on the frame loop
    std::latch start(kPosters + 2);

    std::atomic<bool> quiet{false};  // every sound has been stopped
    std::atomic<bool> done{false};
    std::atomic<int> loudBlocks{0};
    std::atomic<int> silentAfterStop{0};
    std::atomic<int> peakHeard{0};
    std::thread soundCard([&] {
        std::vector<std::int16_t> block(kBlock * 2);
        start.arrive_and_wait();
        while (!done.load()) {
            const bool afterStop = quiet.load();
            mixer.MixInto(block.data(), kBlock);
            const int peak = Peak(block);
            peakHeard.store(std::max(peakHeard.load(), peak));
            if (peak >= humPeak * 9 / 10) {
                loudBlocks.fetch_add(1);
            }
            if (afterStop && peak == 0) {
                silentAfterStop.fetch_add(1);
            }
        }
    });

    std::atomic<int> posted{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            start.arrive_and_wait();
            for (int i = 0; i < kTasksEach; ++i) {
                world.mainThread().Post([&ran, &inStep, p, i] {
                    ran.push_back({p, i, std::this_thread::get_id(), inStep});
                });
                posted.fetch_add(1);
            }
        });
    }

    hum.Play();
    start.arrive_and_wait();
    int frames = 0;
    const std::size_t allTasks = static_cast<std::size_t>(kPosters) * kTasksEach;
    while (frames < kMostFrames &&
           (frames < kLeastFrames || loudBlocks.load() < kLoudBlocks || ran.size() < allTasks)) {
        if (frames % 20 == 0) {
            gun.Play();
        }
        inStep = true;
        world.Step(kFrame);
        inStep = false;
        mixer.Update(world);
        ++frames;
    }
    for (std::thread& t : posters) {
        t.join();
    }
    EXPECT_LT(frames, kMostFrames) << "the sound card heard " << loudBlocks.load()
                                   << " loud blocks and " << ran.size() << " tasks ran";

    // Once everything stops, the mix fades out and the sound card hears silence.
    hum.Stop();
    gun.Stop();
    world.Step(kFrame);
    mixer.Update(world);
    quiet.store(true);
    // Waits for the sound card, whatever its pace; the bound only keeps a broken mixer from
    // holding the test for ever.
    for (long i = 0; i < 100'000'000L && silentAfterStop.load() < 3; ++i) {
        std::this_thread::yield();
    }
    done.store(true);
    soundCard.join();
    EXPECT_GE(silentAfterStop.load(), 3);
    EXPECT_EQ(mixer.VoiceCount(), 0u);

    EXPECT_GE(loudBlocks.load(), kLoudBlocks);
    EXPECT_GE(peakHeard.load(), humPeak * 9 / 10);
    EXPECT_EQ(posted.load(), kPosters * kTasksEach);
    ASSERT_EQ(ran.size(), allTasks);
    std::vector<int> next(kPosters, 0);
    for (const Ran& r : ran) {
        ASSERT_EQ(r.index, next[static_cast<std::size_t>(r.poster)])
            << "poster " << r.poster << "'s tasks ran out of order or twice";
        ++next[static_cast<std::size_t>(r.poster)];
        EXPECT_EQ(r.thread, frameLoop) << "a task ran off the frame loop";
        EXPECT_TRUE(r.inStep) << "a task ran outside a frame";
    }
    for (int p = 0; p < kPosters; ++p) {
        EXPECT_EQ(next[static_cast<std::size_t>(p)], kTasksEach);
    }
}
