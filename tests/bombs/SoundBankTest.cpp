/*
 * Checks the sound bank's mute, its stored setting and its choice of blast sound, using a bank of
 * eight slots, a click source and two mute marks. Tests build it with Bank and step one frame,
 * during which it reads the stored "GameSound" value and applies it to its sources and marks.
 * Afterwards they call the bank directly and judge it by source volumes, stored preferences and
 * traced plays. The mute flag itself is static and shared by all banks, so the fixture resets it
 * before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "BombWorld.h"
#include "support/CaseNames.h"

namespace {

/// The bank alone, with the marks of two sound buttons, built as a scene has it.
class SoundBank : public GameWorldTest {
protected:
    SoundBank() {
        RegisterBombsComponents(world.registry());
        // With an argument SetSound writes the mute flag; without one it reads it. A flag left on
        // by an earlier test would otherwise carry over.
        BS_SoundManager::SetSound(false);
    }
    BS_SoundManager& Bank() {
        engine::GameObject& holder = world.CreateTemplate("BombSounds");
        auto& bank = holder.AddComponent<BS_SoundManager>();
        for (int i = 0; i < 8; ++i) {
            auto& source = world.CreateTemplate("Slot" + std::to_string(i), &holder.transform())
                               .AddComponent<engine::AudioSource>();
            source.clip = std::make_shared<engine::AudioClip>(
                "sounds/slot" + std::to_string(i) + ".json", 0.5f);
            // Neither 0 nor 1 on purpose: a slot the bank failed to touch stays at 0.6 and makes
            // Muted fail.
            source.volume = 0.6f;
            bank.sounds.push_back(&source);
        }
        auto& click =
            world.CreateTemplate("Click", &holder.transform()).AddComponent<engine::AudioSource>();
        click.clip = std::make_shared<engine::AudioClip>("sounds/click.json", 0.1f);
        bank.btnClick = &click;
        for (const char* mark : {"CrossA", "CrossB"}) {
            bank.cross.push_back(&world.CreateTemplate(mark, &holder.transform()));
        }
        world.Adopt(holder);
        return bank;
    }
    // Answers whether the bank is muted and also checks that its parts agree. Volumes must be all
    // 0 or all 1; with one slot at 0.6 both flags turn false and the expectation fails. The marks
    // and the static flag must then match the result.
    bool Muted(const BS_SoundManager& bank) const {
        bool all = true;
        bool none = true;
        for (const auto& s : bank.sounds) {
            all = all && s->volume == 0;
            none = none && s->volume == 1;
        }
        all = all && bank.btnClick->volume == 0;
        none = none && bank.btnClick->volume == 1;
        EXPECT_TRUE(all || none) << "every source follows the mute";
        for (const auto& mark : bank.cross) {
            EXPECT_EQ(mark->activeSelf(), all) << "the marks follow the mute";
        }
        EXPECT_EQ(BS_SoundManager::SetSound(), all);
        return all;
    }
    std::size_t Clicks() const {
        std::size_t n = 0;
        for (const auto& e : world.trace().Named("sound.play")) {
            n += e.data["object"] == "BombSounds/Click" ? 1 : 0;
        }
        return n;
    }
};

struct StoredCase {
    const char* name;
    // An empty value means the key is never written, which is different from a stored 0.
    std::optional<int> stored;
    bool muted;
    int storedAfter;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredMute : public SoundBank, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredMute, TheFirstFrameBringsBackTheStoredStateWithoutAClick) {
    const StoredCase& c = GetParam();
    // Written before the bank is built, since the bank reads it in its first frame.
    if (c.stored) {
        engine::PlayerPrefs::SetInt("GameSound", *c.stored);
    }
    BS_SoundManager& bank = Bank();
    world.Step(kFrame);
    EXPECT_EQ(Muted(bank), c.muted);
    // The fallback of -1 tells a missing key from a stored 0, so the "nothing stored" case proves
    // that the bank writes its default.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSound", -1), c.storedAfter);
    EXPECT_EQ(Clicks(), 0u) << "nobody pressed the sound button";
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredMute,
                         ::testing::Values(StoredCase{"nothing stored", std::nullopt, false, 0},
                                           StoredCase{"stored as playing", 0, false, 0},
                                           StoredCase{"stored as muted", 1, true, 1},
                                           StoredCase{"stored as another number", 5, true, 1}),
                         NamedAsPrinted());

TEST_F(SoundBank, TheSoundButtonFlipsTheMuteStoresItAndClicksEachTime) {
    BS_SoundManager& bank = Bank();
    world.Step(kFrame);
    ASSERT_FALSE(Muted(bank));
    bank.SoundControl();
    EXPECT_TRUE(Muted(bank));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSound", -1), 1);
    bank.SoundControl();
    EXPECT_FALSE(Muted(bank));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSound", -1), 0);
    const auto plays = world.trace().Named("sound.play");
    std::vector<double> volumes;
    for (const auto& e : plays) {
        if (e.data["object"] == "BombSounds/Click") {
            volumes.push_back(e.data["volume"].get<double>());
        }
    }
    // The new volume is applied before the click plays: the press that mutes clicks at 0, and the
    // one that brings the sound back clicks at 1.
    EXPECT_EQ(volumes, (std::vector<double>{0.0, 1.0})) << "muted, the click is silent";
}

TEST_F(SoundBank, StopAllSoundsStopsEverySlot) {
    BS_SoundManager& bank = Bank();
    world.Step(kFrame);
    // Every slot is started first, so that finding them silent later means something.
    for (int slot = 0; slot < 8; ++slot) {
        bank.PlaySlot(slot);
    }
    bank.StopAllSounds();
    for (const auto& source : bank.sounds) {
        EXPECT_FALSE(source->isPlaying()) << source->gameObject().Path();
    }
}

TEST_F(SoundBank, ABlastPlaysOneOfTheFourBlastSlotsAtRandomWithTheItemsClipWhenItBringsOne) {
    BS_SoundManager& bank = Bank();
    world.Step(kFrame);
    const auto own = std::make_shared<engine::AudioClip>("sounds/own_blast.json", 1.0f);
    std::map<std::string, int> slots;
    std::set<std::string> clips;
    for (int i = 0; i < 200; ++i) {
        world.trace().Clear();
        // Even rounds bring their own clip and odd rounds bring none, so slots are often reused
        // without a clip after having been lent one.
        bank.BlastSound(i % 2 == 0 ? std::vector<std::shared_ptr<const engine::AudioClip>>{own}
                                   : std::vector<std::shared_ptr<const engine::AudioClip>>{});
        const auto plays = world.trace().Named("sound.play");
        ASSERT_EQ(plays.size(), 1u);
        const std::string slot = plays[0].data["object"];
        const std::string clip = plays[0].data["clip"];
        ++slots[slot];
        if (i % 2 == 0) {
            EXPECT_EQ(clip, "own_blast");
        } else {
            // The slot is derived from the clip: "slot2" loses its first letter and becomes
            // "BombSounds/Slot2". A borrowed clip left in the slot would not match.
            EXPECT_EQ("BombSounds/S" + clip.substr(1), slot) << "the slot's own clip came back";
        }
    }
    EXPECT_EQ(slots.size(), 4u);
    for (const auto& [slot, count] : slots) {
        EXPECT_TRUE(slot == "BombSounds/Slot0" || slot == "BombSounds/Slot1" ||
                    slot == "BombSounds/Slot2" || slot == "BombSounds/Slot3")
            << slot;
        // An even draw gives each slot about 50 of the 200 rounds, so a floor of 20 tolerates
        // chance but catches a slot that is hardly picked.
        EXPECT_GT(count, 20) << slot;
    }
}

}  // namespace
