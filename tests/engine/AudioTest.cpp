/*
 * Steps a world in frames of 0.02 s and checks what its audio sources leave in the trace and in
 * the list of voices. Starting a sound records "sound.play"; "sound.stop" is recorded when
 * something heard is cut off, not when a clip reaches its end. Sounds and delays run on real time,
 * so the time scale does not change how long they last. Many expected values are frame counts: a
 * length in seconds divided by 0.02.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/PresentationComponents.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::World;
using nlohmann::json;

namespace {

constexpr double kFrame = 0.02;

class AudioTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order of their declaration, so the world exists when the
    // audio system is installed in it.
    Audio& audio = engine::InstallAudio(world);
    // 0.4 s: twenty frames of 0.02 s.
    std::shared_ptr<const AudioClip> shot = std::make_shared<AudioClip>("sounds/shot.json", 0.4f);
    std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>("ui/click.wav", 0.1f);

    AudioSource& MakeSource(const std::string& name, engine::Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = shot;
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(kFrame);
        }
    }
    std::size_t Plays() { return world.trace().Count("sound.play"); }
    std::size_t Stops() { return world.trace().Count("sound.stop"); }
    // Gives a null value when the event was not recorded. The master volume test compares with
    // that; elsewhere the comparison fails instead of reading the back of an empty list.
    json LastData(const std::string& event) {
        const auto entries = world.trace().Named(event);
        return entries.empty() ? json() : entries.back().data;
    }
};

TEST_F(AudioTest, PlayAndStopAreTracedWithTheSourceAndClip) {
    GameObject& gun = world.CreateObject("Gun");
    AudioSource& source = MakeSource("Speaker", &gun.transform());
    source.volume = 0.5f;
    source.Play();
    ASSERT_EQ(Plays(), 1u);
    // The clip's name is its path without folder and extension: "sounds/shot.json" becomes "shot".
    // The object is named by its path from the root.
    EXPECT_EQ(
        LastData("sound.play"),
        (json{{"object", "Gun/Speaker"}, {"clip", "shot"}, {"volume", 0.5}, {"loop", false}}));

    Frames(3);
    source.Stop();
    ASSERT_EQ(Stops(), 1u);
    EXPECT_EQ(LastData("sound.stop"), (json{{"object", "Gun/Speaker"}, {"clip", "shot"}}));
    EXPECT_FALSE(source.isPlaying());

    // Nothing plays any more, so nothing more is heard to stop.
    source.Stop();
    MakeSource("Silent").Stop();
    EXPECT_EQ(Stops(), 1u);
}

TEST_F(AudioTest, TracedVolumeIsWhatIsHeard) {
    struct Case {
        float volume;
        bool mute;
        // The volume is held between 0 and 1 and is 0 while muted. The expected values are exact
        // in binary, so they can be compared without a tolerance.
        double heard;
    };
    const Case cases[] = {
        {1.5f, false, 1.0}, {-0.2f, false, 0.0}, {0.25f, false, 0.25}, {0.25f, true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " mute " << c.mute);
        world.trace().Clear();
        AudioSource& source = MakeSource("S");
        source.volume = c.volume;
        source.mute = c.mute;
        source.Play();
        const json data = LastData("sound.play");
        EXPECT_EQ(data["volume"].get<double>(), c.heard);
        EXPECT_EQ(data.contains("mute"), c.mute);
        EXPECT_TRUE(source.isPlaying());  // a muted source plays on, silently
    }
}

TEST_F(AudioTest, SourceWithoutClipRecordsAndLogsNothing) {
    AudioSource& source = MakeSource("Empty");
    source.clip = nullptr;
    source.playOnAwake = true;
    source.Play();
    source.PlayDelayed(0.1f);
    source.PlayOneShot(nullptr, 1);
    source.Pause();
    source.UnPause();
    Frames(10);
    source.Stop();
    source.gameObject().SetActive(false);
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(world.trace().Entries().empty());
    EXPECT_TRUE(world.log().Lines().empty());
    EXPECT_TRUE(audio.Voices().empty());
}

// The frames are 0.4 s divided by the size of the pitch, then by 0.02 s: pitch 2 gives 0.2 s or 10
// frames, 0.5 gives 0.8 s or 40. A pitch of -2 lasts as long as 2, and the time scale has no part
// in it.
struct RealTimeCase {
    float timeScale;
    float pitch;
    int framesHeard;  // frames of 0.02 s real time until the clip of 0.4 s ends
};

void PrintTo(const RealTimeCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << " pitch " << c.pitch;
}

class AudioRealTime : public AudioTest, public ::testing::WithParamInterface<RealTimeCase> {};

TEST_P(AudioRealTime, PlaysForItsLengthInRealTimeWhateverTheTimeScale) {
    const RealTimeCase c = GetParam();
    world.time().timeScale(c.timeScale);
    AudioSource& source = MakeSource("S");
    source.pitch = c.pitch;
    Frames(1);
    source.Play();
    // Runs one frame less than the length, checking after each; the frame after the loop is the
    // one that ends the clip.
    for (int frame = 1; frame < c.framesHeard; ++frame) {
        world.Step(kFrame);
        ASSERT_TRUE(source.isPlaying()) << "ended early, at frame " << frame;
    }
    EXPECT_EQ(audio.Voices().size(), 1u);
    world.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.Voices().empty());
    // Reaching the end is no stop.
    EXPECT_EQ(Stops(), 0u);
    EXPECT_EQ(Plays(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TimeScaleAndPitch, AudioRealTime,
                         ::testing::Values(RealTimeCase{1, 1, 20}, RealTimeCase{0, 1, 20},
                                           RealTimeCase{0.5f, 1, 20}, RealTimeCase{3, 1, 20},
                                           RealTimeCase{1, 2, 10}, RealTimeCase{0, 2, 10},
                                           RealTimeCase{1, 0.5f, 40}, RealTimeCase{1, -2, 10}),
                         NamedAsPrinted());

TEST_F(AudioTest, LoopingSoundPlaysUntilStopped) {
    AudioSource& source = MakeSource("Hum");
    source.loop = true;
    source.Play();
    Frames(205);  // ten rounds and a quarter
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(LastData("sound.play")["loop"], true);
    const auto voices = audio.Voices();
    ASSERT_EQ(voices.size(), 1u);
    // 205 frames are 4.1 s: ten rounds of 0.4 s and 0.1 s into the next.
    EXPECT_NEAR(voices[0].position, 0.1, 1e-6);
    EXPECT_TRUE(voices[0].loop);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Stops(), 1u);
}

TEST_F(AudioTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource& source = MakeSource("S");
    source.Play();
    Frames(15);
    source.Play();
    Frames(19);
    // By now 34 frames have passed since the first Play, more than the clip's 20, so the source
    // still plays only because the second Play went back to the start.
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Plays(), 2u);
    EXPECT_EQ(Stops(), 0u);
}

class AudioDelayed : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioDelayed, DelayedPlayIsHeardAfterTheDelayInRealTime) {
    // Without the audio system the source follows its own delay from its frame call.
    World bare;
    World& w = GetParam() ? world : bare;
    AudioSource& source = w.CreateObject("S").AddComponent<AudioSource>();
    source.clip = shot;
    // With the time scale at 0, a delay counted in game time would not end.
    w.time().timeScale(0);
    w.Step(kFrame);

    source.PlayDelayed(0.1f);
    // The source counts as playing while it waits, before anything is heard.
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 4; ++i) {
        w.Step(kFrame);
    }
    EXPECT_EQ(w.trace().Count("sound.play"), 0u);
    w.Step(kFrame);
    ASSERT_EQ(w.trace().Count("sound.play"), 1u);
    // One frame before the call and five of delay, 0.1 s, make six.
    EXPECT_EQ(w.trace().Named("sound.play")[0].frame, 6);
    // Heard from 0.1 s after the call for the clip's 0.4 s.
    for (int i = 0; i < 19; ++i) {
        w.Step(kFrame);
    }
    EXPECT_TRUE(source.isPlaying());
    w.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAudioSystem, AudioDelayed, ::testing::Bool(),
                         NamedAsPrinted());

TEST_F(AudioTest, ADelayedPlayCutsWhatIsHeardButNothingThatIsStillWaiting) {
    AudioSource& source = MakeSource("S");
    source.Play();
    source.PlayDelayed(0.2f);  // the sound falls silent for the delay
    EXPECT_EQ(Stops(), 1u);
    source.PlayDelayed(0.2f);  // replaces a sound that was never heard
    EXPECT_EQ(Stops(), 1u);
    // Ten frames are 0.2 s, the length of the delay, so the waiting sound is now heard: the second
    // play.
    Frames(10);
    EXPECT_EQ(Plays(), 2u);

    source.PlayDelayed(0.5f);
    EXPECT_EQ(Stops(), 2u);
    Frames(10);
    source.Stop();
    // Runs 0.6 s, past the moment the cancelled sound was due, to show that it does not come. It
    // had not been heard yet, so Stop recorded nothing.
    Frames(30);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Plays(), 2u);
    EXPECT_EQ(Stops(), 2u);
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    struct Case {
        bool playOnAwake;
        std::size_t playsAfterFirstActivation;
        std::size_t playsAfterSecondActivation;
    };
    const Case cases[] = {{true, 1, 2}, {false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playOnAwake);
        world.trace().Clear();
        GameObject& object = world.CreateObject("Alarm");
        // The object is off while the source is set up, so the clip and the flag are in place when
        // it first becomes active.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = shot;
        source.playOnAwake = c.playOnAwake;
        EXPECT_EQ(Plays(), 0u);
        object.SetActive(true);
        EXPECT_EQ(Plays(), c.playsAfterFirstActivation);
        EXPECT_EQ(source.isPlaying(), c.playOnAwake);
        object.SetActive(false);
        object.SetActive(true);
        // The counts add up: the second activation starts the clip again, so 1 becomes 2.
        EXPECT_EQ(Plays(), c.playsAfterSecondActivation);
    }
}

TEST_F(AudioTest, CopyOfAPlayOnAwakeSourcePlaysAsItIsMade) {
    engine::RegisterPresentationComponents(world.registry());
    GameObject& original = world.CreateObject("Bell");
    // Inactive, the original stays silent, which leaves the copy as the source of the one play
    // checked.
    original.SetActive(false);
    AudioSource& source = original.AddComponent<AudioSource>();
    source.clip = shot;
    source.playOnAwake = true;
    source.loop = true;
    source.volume = 0.3f;
    GameObject& copy = world.Instantiate(original);
    copy.SetActive(true);
    ASSERT_EQ(Plays(), 1u);
    // The expected volume is written as 0.3f because a float widened to double is not equal to the
    // double 0.3.
    EXPECT_EQ(LastData("sound.play"),
              (json{{"object", copy.Path()}, {"clip", "shot"}, {"volume", 0.3f}, {"loop", true}}));
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
    struct Case {
        const char* how;
        std::function<void(AudioSource&, GameObject& parent)> silence;
        bool destroyed;
    };
    const Case cases[] = {
        {"deactivate object", [](AudioSource& s, GameObject&) { s.gameObject().SetActive(false); },
         false},
        {"deactivate parent", [](AudioSource&, GameObject& p) { p.SetActive(false); }, false},
        {"disable source", [](AudioSource& s, GameObject&) { s.enabled(false); }, false},
        {"destroy object", [&](AudioSource& s, GameObject&) { world.Destroy(s.gameObject()); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        world.trace().Clear();
        GameObject& parent = world.CreateObject("Gun");
        AudioSource& source = MakeSource("Speaker", &parent.transform());
        source.loop = true;
        source.Play();
        Frames(2);
        c.silence(source, parent);
        // Read before another frame runs: the sound stops within the call itself.
        ASSERT_EQ(Stops(), 1u);
        EXPECT_EQ(LastData("sound.stop"), (json{{"object", "Gun/Speaker"}, {"clip", "shot"}}));
        EXPECT_TRUE(audio.Voices().empty());
        if (c.destroyed) {
            // A destroyed source must not be used after the frame that removes it, so the
            // remaining checks are skipped.
            Frames(1);
            continue;
        }
        EXPECT_FALSE(source.isPlaying());
        // While silenced it refuses to play, and says so in the log.
        const std::size_t lines = world.log().Lines().size();
        source.Play();
        EXPECT_EQ(Plays(), 1u);
        ASSERT_EQ(world.log().Lines().size(), lines + 1);
        EXPECT_NE(world.log().Lines().back().text.find("Gun/Speaker"), std::string::npos);
        // Coming back does not bring the sound back by itself.
        source.enabled(true);
        parent.SetActive(true);
        source.gameObject().SetActive(true);
        EXPECT_FALSE(source.isPlaying());
        world.Destroy(parent);
        Frames(1);
    }
}

TEST_F(AudioTest, PauseHoldsThePlaceInRealTime) {
    AudioSource& source = MakeSource("S");
    source.Play();
    Frames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // A pause is recorded as a stop with "paused", and going on as a play with "resumed".
    EXPECT_EQ(LastData("sound.stop"), (json{{"object", "S"}, {"clip", "shot"}, {"paused", true}}));
    EXPECT_TRUE(audio.Voices().empty());

    // The pause of 50 frames is longer than the whole clip. Ten of the clip's 20 frames were heard
    // before it, so the sound must end on the tenth frame after UnPause.
    Frames(50);
    source.UnPause();
    EXPECT_EQ(LastData("sound.play")["resumed"], true);
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // Stopping a paused sound cuts nothing that is heard.
    source.Play();
    source.Pause();
    // Counted after Pause, which records a stop of its own.
    const std::size_t stops = Stops();
    source.Stop();
    EXPECT_EQ(Stops(), stops);
    EXPECT_FALSE(source.isPaused());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithIt) {
    AudioSource& source = MakeSource("Saber");
    source.loop = true;
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(click, 0.5f);
    // The one-shot's volume is the source's times its own, 0.8 * 0.5 = 0.4, and it does not take
    // over the source's loop.
    EXPECT_EQ(
        LastData("sound.play"),
        (json{{"object", "Saber"}, {"clip", "click"}, {"volume", 0.8f * 0.5f}, {"loop", false}}));
    EXPECT_EQ(audio.Voices().size(), 2u);

    // The one-shot never loops; the clip goes on when it ends.
    Frames(5);
    auto voices = audio.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, shot);

    // Restarting the clip leaves a one-shot playing; Stop cuts both.
    source.PlayOneShot(click, 1);
    source.Play();
    EXPECT_EQ(audio.Voices().size(), 2u);
    source.Stop();
    const auto stops = world.trace().Named("sound.stop");
    // Two in the whole test: the first click ran to its end, and restarting the clip recorded no
    // stop. The one-shot is cut before the clip.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(
        stops[0].data["clip"].get<std::string>() + "+" + stops[1].data["clip"].get<std::string>(),
        "click+shot");
}

TEST_F(AudioTest, VoicesTellTheMixerWhatIsHeardAndSinceWhen) {
    AudioSource& first = MakeSource("A");
    AudioSource& second = MakeSource("B");
    second.volume = 0.5f;
    first.Play();
    Frames(5);
    second.Play();
    second.mute = true;
    Frames(2);
    const auto voices = audio.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // The first source started at 0 and has run 7 frames, 0.14 s; the second started after 5
    // frames, at 0.1 s, and has run 2, 0.04 s.
    EXPECT_EQ(voices[0].source.Get(), &first);
    EXPECT_NEAR(voices[0].startRealTime, 0.0, 1e-9);
    EXPECT_NEAR(voices[0].position, 0.14, 1e-6);
    EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
    EXPECT_EQ(voices[1].source.Get(), &second);
    EXPECT_NEAR(voices[1].startRealTime, 0.1, 1e-9);
    EXPECT_NEAR(voices[1].position, 0.04, 1e-6);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);  // muted after it started: heard silently
}

TEST_F(AudioTest, MasterVolumeIsClampedAndTracedWhenItChanges) {
    struct Step {
        float set;
        float expected;
        // The number of "audio.volume" entries so far, not those of this step alone. A set that
        // leaves the clamped value unchanged adds none: -3 after -1 is 0 again. NaN is ignored and
        // leaves the volume at 1.
        std::size_t entries;
    };
    const Step steps[] = {
        {1.0f, 1.0f, 0},  // already the start value
        {0.4f, 0.4f, 1},  {0.4f, 0.4f, 1}, {-1.0f, 0.0f, 2},
        {-3.0f, 0.0f, 2}, {2.0f, 1.0f, 3}, {std::numeric_limits<float>::quiet_NaN(), 1.0f, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        audio.masterVolume(s.set);
        EXPECT_EQ(audio.masterVolume(), s.expected);
        ASSERT_EQ(world.trace().Count("audio.volume"), s.entries);
        // Before the first change there is no entry, and the null value matches what LastData()
        // then returns.
        const json expected = s.entries ? json{{"volume", s.expected}} : json();
        EXPECT_EQ(LastData("audio.volume"), expected);
    }
}

}  // namespace
