/*
 * Puts a digital time bomb, a clock time bomb and a grenade through the same checks of what
 * follows a blast: sound, particles, vibration, camera shake and the return of the reload button.
 * SetUp spawns the bomb of the case and leaves just one of timeBomb_ and grenade_ set, and the
 * helpers branch on that pointer. SetOffAndBlast must run first in a test, since it drives the
 * world to the blast and hands back the time from which the later delays are counted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BombWorld.h"
#include "support/CaseNames.h"

namespace {

struct BlastCase {
    const char* name;
    WeaponType kind;
    // Index into the file list of its own kind, so 3 means the fourth time bomb and 0 the first
    // grenade.
    int item;
};

void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << c.name;
}

/// What both kinds of bomb do once they have gone off, whichever way they were set off.
class Blast : public BombWorld, public ::testing::WithParamInterface<BlastCase> {
protected:
    void SetUp() override {
        const BlastCase& c = GetParam();
        if (c.kind == WeaponType::TimeBomb) {
            timeBomb_ = &PlayTimeBomb(c.item);
            item_ = timeBomb_;
            reload_ = ui().reloadTimeBomb;
        } else {
            grenade_ = &PlayGrenade(c.item);
            item_ = grenade_;
            reload_ = ui().reloadBomb;
        }
        // Locked, as the reload button is once it has been pressed before.
        ReloadButton(reload_).interactable = false;
    }

    /// Sets the bomb off and runs to the frame of its blast; answers the blast's time. A time
    /// bomb counts down from its ten seconds, or from nothing when `soon`.
    double SetOffAndBlast(bool soon = false) {
        const double start = world.time().time();
        if (timeBomb_) {
            const double seconds = soon ? 0 : 10;
            // Each press takes five seconds off, so two bring the reloaded ten to nothing: 10, 5,
            // 0. Without `soon` the loop ends before its first step.
            for (int step = 0; soon && step < 2; ++step) {
                if (timeBomb_->isClock) {
                    timeBomb_->DecreaseClockTime();
                } else {
                    timeBomb_->DecreaseTime();
                }
            }
            if (timeBomb_->isClock) {
                timeBomb_->StartClockCountDown();
            } else {
                timeBomb_->StartCountDown();
            }
            RunUntil(start + seconds);
            return start + seconds;
        }
        // A grenade has no time to set: it is expected to blast one second after its pin falls,
        // whatever `soon` says.
        grenade_->PinFalling();
        RunUntil(start + 1);
        return start + 1;
    }
    /// Presses the gameplay screen's reload button of the kind.
    void PressReload() {
        if (timeBomb_) {
            ui().ReloadTimeBomb();
        } else {
            ui().ReloadBomb();
        }
    }
    std::vector<std::string> BlastsHeard() const {
        std::vector<std::string> out;
        for (const std::string& play : BankPlays()) {
            // Entries read slot:clip, so the prefix matches the slots Blast0 to Blast3 and leaves
            // out ticks, the pin and the reload sound.
            if (play.starts_with("Blast")) {
                out.push_back(play);
            }
        }
        return out;
    }
    const std::vector<std::shared_ptr<const engine::AudioClip>>& OwnBlasts() const {
        return timeBomb_ ? timeBomb_->blastSounds : grenade_->blastSounds;
    }

    engine::Component* item_ = nullptr;
    BS_TimeBombHandler* timeBomb_ = nullptr;
    BS_BombHandler* grenade_ = nullptr;
    engine::Ref<engine::GameObject> reload_;
};

TEST_P(Blast, TheBombVanishesInOneBlastWithItsOwnSoundAndOnlyAGrenadeVibrates) {
    world.trace().Clear();
    SetOffAndBlast();
    EXPECT_FALSE(item_->gameObject().activeSelf());
    EXPECT_TRUE(blast().isPlaying());
    EXPECT_EQ(world.trace().Count("particles.play"), 1u);
    const std::vector<std::string> blasts = BlastsHeard();
    ASSERT_EQ(blasts.size(), 1u);
    ASSERT_EQ(OwnBlasts().size(), 1u);
    // What follows the colon is the clip's bare name, which has to be put back into its folder and
    // extension to compare with the path.
    const std::string clip = blasts[0].substr(blasts[0].find(':') + 1);
    EXPECT_EQ("sounds/bombs/" + clip + ".json", OwnBlasts()[0]->path());
    // A time bomb's ticks vibrate, its blast does not; a grenade's blast vibrates heavily.
    const std::size_t heavy = timeBomb_ ? 0 : 1;
    const std::size_t ticks = timeBomb_ ? 10 : 0;
    EXPECT_EQ(VibrationsOf(HapticsManager::kHeavyMs), heavy);
    EXPECT_EQ(VibrationsOf(HapticsManager::kMediumMs), ticks);
    EXPECT_EQ(world.trace().Count("vibrate"), heavy + ticks);
    // Five seconds reach past the button's return at two and its unlocking at four, so a late
    // second blast or vibration would show in the counts.
    Seconds(5);
    EXPECT_EQ(BlastsHeard().size(), 1u) << "one blast, once";
    EXPECT_EQ(world.trace().Count("vibrate"), heavy + ticks);
}

TEST_P(Blast, TheCameraShakesForTwoSecondsAndComesBackToWhereItStood) {
    const engine::Vector3 rest = camera().transform().localPosition();
    const double blastAt = SetOffAndBlast();
    float farthest = 0;
    while (world.time().time() + engine::Clock::kTimeEpsilon < blastAt + 2) {
        farthest = std::max(farthest, (camera().transform().localPosition() - rest).Length());
        world.Step(kFrame);
    }
    EXPECT_GT(farthest, 0.3f) << "it shook";
    // An offset of one unit on both axes is about 1.41 long, which this bound still admits.
    EXPECT_LE(farthest, 1.5f) << "about a unit either way";
    // The loop stops at two seconds, and one more frame is allowed for the camera to be put back.
    world.Step(kFrame);
    EXPECT_EQ(camera().transform().localPosition(), rest);
}

TEST_P(Blast, TheReloadButtonComesTwoSecondsAfterTheBlastAndWorksTwoSecondsLater) {
    const double blastAt = SetOffAndBlast();
    world.trace().Clear();
    // Looking one frame before the due time and again at it pins the delay to a single frame.
    RunUntil(blastAt + 2 - kFrame);
    EXPECT_FALSE(reload_->activeSelf());
    RunUntil(blastAt + 2);
    EXPECT_TRUE(reload_->activeSelf());
    EXPECT_EQ(HeardFrom("ReloadOffered").size(), 1u);
    RunUntil(blastAt + 4 - kFrame);
    EXPECT_FALSE(ReloadButton(reload_).interactable);
    RunUntil(blastAt + 4);
    EXPECT_TRUE(ReloadButton(reload_).interactable);

    world.trace().Clear();
    PressReload();
    EXPECT_FALSE(reload_->activeSelf());
    EXPECT_FALSE(ReloadButton(reload_).interactable);
    EXPECT_TRUE(item_->gameObject().activeSelf()) << "the bomb is back";
    const auto ads = world.trace().Named("ads.interstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].data["placement"],
              GetParam().kind == WeaponType::TimeBomb ? "ReloadTimeBomb" : "ReloadBomb");
    Frames(2);
    if (timeBomb_) {
        EXPECT_EQ(timeBomb_->countDown(), 10);
        EXPECT_TRUE(timeBomb_->buttons->activeSelf());
    } else {
        EXPECT_FALSE(BS_BombHandler::IsTriggered);
    }
}

TEST_P(Blast, ABlastWhileTheCameraStillShakesFromAnotherLeavesItWhereItStoodBeforeBoth) {
    const engine::Vector3 rest = camera().transform().localPosition();
    const double first = SetOffAndBlast();
    // The first shake has a second and a half to run, so the camera is away from its rest when the
    // second blast starts. Taking that displaced position as the rest would leave the camera there
    // for good.
    RunUntil(first + 0.5);
    ASSERT_NE(camera().transform().localPosition(), rest);
    // Calls the screen's method directly, as the button itself is not offered until two seconds
    // after the blast.
    PressReload();
    // A time bomb has to go off at once here, because ten seconds would outlast the first shake. A
    // grenade still blasts 1.5 seconds after the first, inside its two.
    SetOffAndBlast(true);
    Seconds(2.1);
    EXPECT_EQ(camera().transform().localPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(Bombs, Blast,
                         ::testing::Values(BlastCase{"digital time bomb", WeaponType::TimeBomb, 1},
                                           BlastCase{"clock time bomb", WeaponType::TimeBomb, 3},
                                           BlastCase{"grenade", WeaponType::Garnade, 0}),
                         NamedAsPrinted());

}  // namespace
