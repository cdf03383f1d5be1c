/*
 * Wires a sound board to eight audio sources and reads from the "sound.play" trace which clips are
 * heard as its switches change. The saber and taser switches make a sound when their state
 * changes, while the two hums run from the first frame and are brought in and out by volume. The
 * tests of switches and hums therefore step one frame before they call the board, and audible
 * plays are told from silent ones by their volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devices/SoundManager.h"
#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "support/GameWorld.h"

namespace {

class SoundManagerTest : public GameWorldTest {
protected:
    // The board comes first because Source() parents each new object to it. The sources are
    // assigned before a frame runs, so the board has them all at its first frame.
    void SetUp() override {
        engine::GameObject& board = world.CreateObject("Sounds");
        sounds = &board.AddComponent<SoundManager>();
        sounds->buttonClickedAS = Source("click");
        sounds->electricEffectAS = Source("electric");
        sounds->saberStartAS = Source("saberStart");
        sounds->saberEndAS = Source("saberEnd");
        sounds->saberContAS = Source("saberCont");
        sounds->TaserStartAs = Source("taserStart");
        sounds->taserContAS = Source("taserCont");
        sounds->taserEndAS = Source("taserEnd");
    }

    engine::AudioSource* Source(const std::string& clip) {
        engine::GameObject& o = world.CreateObject(clip, &sounds->transform());
        auto& source = o.AddComponent<engine::AudioSource>();
        // The trace names a clip without its extension, so "click.wav" is heard as "click". At
        // half a second a clip outlasts the short steps used here.
        source.clip = std::make_shared<engine::AudioClip>(clip + ".wav", 0.5f);
        return &source;
    }

    /// The clips heard so far, in order; the hums playing silent are not heard.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const auto& e : Events("sound.play")) {
            if (e["volume"].get<double>() > 0) {
                out.push_back(e["clip"].get<std::string>());
            }
        }
        return out;
    }

    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, PublishesItselfAndALaterBoardTakesOver) {
    EXPECT_EQ(SoundManager::inst.Get(), sounds);
    // Adding the component is enough to move `inst`; no frame runs before it is read.
    auto& later = world.CreateObject("Later").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::inst.Get(), &later);
}

TEST_F(SoundManagerTest, ButtonClickedPlaysTheClickFromItsStart) {
    sounds->ButtonClicked();
    // 0.2 s is less than the clip's 0.5 s, so the second click arrives while the first still plays
    // and has to start it over.
    world.Step(0.2);
    sounds->ButtonClicked();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click", "click"}));
}

struct SwitchCase {
    const char* name;
    std::vector<std::pair<char, bool>> calls;  // 'S': SaberElectric, 'T': TaserElectric
    // Holds fewer entries than `calls` where a call repeats the current state.
    std::vector<std::string> heard;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundSwitches : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitches, PlayOneSoundPerChangeOfState) {
    const SwitchCase& c = GetParam();
    world.Step(0.02);
    for (const auto& [which, started] : c.calls) {
        if (which == 'S') {
            sounds->SaberElectric(started);
        } else {
            sounds->TaserElectric(started);
        }
        world.Step(0.02);
    }
    EXPECT_EQ(Heard(), c.heard);
}

// Taser on is heard as taserCont; taserStart belongs to the hum that TaserSoundEffect controls. In
// "saber on off off on" four calls make three changes, hence three sounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSwitches,
    ::testing::Values(SwitchCase{"saber on twice", {{'S', true}, {'S', true}}, {"saberStart"}},
                      SwitchCase{"saber off when fresh", {{'S', false}}, {}},
                      SwitchCase{"saber on off off on",
                                 {{'S', true}, {'S', false}, {'S', false}, {'S', true}},
                                 {"saberStart", "saberEnd", "saberStart"}},
                      SwitchCase{"taser on on off",
                                 {{'T', true}, {'T', true}, {'T', false}},
                                 {"taserCont", "taserEnd"}},
                      SwitchCase{"taser off when fresh", {{'T', false}}, {}},
                      SwitchCase{"saber and taser apart",
                                 {{'S', true}, {'T', true}, {'S', false}},
                                 {"saberStart", "taserCont", "saberEnd"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces are replaced.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct HumCase {
    const char* name;
    engine::Ref<engine::AudioSource> SoundManager::*source;
    // A lambda without captures converts to this plain function pointer.
    void (*set)(SoundManager&, bool);
};

void PrintTo(const HumCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundHum : public SoundManagerTest, public ::testing::WithParamInterface<HumCase> {};

TEST_P(SoundHum, IsSilentUntilAskedForThenComesAtTheVolumeOfTheFirstFrame) {
    const HumCase& c = GetParam();
    engine::AudioSource& hum = *(sounds->*c.source);
    hum.loop = true;
    // Set after creation, before the first frame: the first frame's volume is the one kept.
    hum.volume = 0.6f;
    world.Step(0.02);
    EXPECT_FLOAT_EQ(hum.volume, 0.0f) << "nothing asked for it yet";
    EXPECT_TRUE(hum.isPlaying()) << "it plays from the first frame, silent";
    std::vector<nlohmann::json> plays;
    for (const auto& e : Events("sound.play")) {
        // Other sources can play in the same frame, so the events are picked by the object's path.
        if (e["object"] == hum.gameObject().Path()) {
            plays.push_back(e);
        }
    }
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["volume"], 0.0);
    // A volume written after the first frame must not replace the kept one: switching on below
    // gives 0.6, not 0.9.
    hum.volume = 0.9f;

    c.set(*sounds, false);
    EXPECT_FLOAT_EQ(hum.volume, 0.0f);
    c.set(*sounds, true);
    EXPECT_FLOAT_EQ(hum.volume, 0.6f);
    c.set(*sounds, true);
    EXPECT_FLOAT_EQ(hum.volume, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundHum,
    ::testing::Values(HumCase{"ElectricEffect", &SoundManager::electricEffectAS,
                              [](SoundManager& m, bool on) { m.ElectricEffect(on); }},
                      HumCase{"TaserSoundEffect", &SoundManager::TaserStartAs,
                              [](SoundManager& m, bool on) { m.TaserSoundEffect(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
