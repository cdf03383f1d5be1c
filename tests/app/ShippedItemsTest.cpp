#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShippedPlay.h"
#include "devices/GunHandler.h"
#include "devices/TaserHandler.h"
#include "devices/TrimmerHandler.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"
#include "gameplay/MS_UIManager.h"
#include "smoking/SS_BatteryInhaleItem.h"
#include "smoking/SS_SoundManager.h"

namespace {

// Every electric device it lists.
const CatalogueItem kDevices[] = {
    {"JediBlue", WeaponType::LightSaber, 0, "devices/saber_0.json"},
    {"SithRed", WeaponType::LightSaber, 1, "devices/saber_1.json"},
    {"Emerald", WeaponType::LightSaber, 2, "devices/saber_2.json"},
    {"Amethyst", WeaponType::LightSaber, 3, "devices/saber_3.json"},
    {"StunGun", WeaponType::Taser, 0, "devices/taser_yellow.json"},
    {"NightStick", WeaponType::Taser, 1, "devices/taser_black.json"},
    {"VoltBlaster", WeaponType::Taser, 2, "devices/taser_blue.json"},
    {"BarberPro", WeaponType::Trimmer, 0, "devices/trimmer_silver.json"},
    {"BuzzCut", WeaponType::Trimmer, 1, "devices/trimmer_black.json"},
    {"RedShaver", WeaponType::Trimmer, 2, "devices/trimmer_red.json"},
};

// Every smoking item: the gameplay scene's catalogue and the module's cigars.
const CatalogueItem kSmoking[] = {
    {"ClassicRed", WeaponType::Ciggrates, 0, "smoking/classic_red.json"},
    {"MentholBreeze", WeaponType::Ciggrates, 1, "smoking/menthol_breeze.json"},
    {"SlimGold", WeaponType::Ciggrates, 2, "smoking/slim_gold.json"},
    {"BlackClove", WeaponType::Ciggrates, 3, "smoking/black_clove.json"},
    {"HavanaRobusto", WeaponType::Ciggrates, 0, "smoking/havana_robusto.json",
     "Canvas/Module/Tabs/Tab1", "Canvas/Module/Lists/Cigars/Content/Item0"},
    {"Cheroot", WeaponType::Ciggrates, 1, "smoking/cheroot.json", "Canvas/Module/Tabs/Tab1",
     "Canvas/Module/Lists/Cigars/Content/Item1"},
    {"Churchwarden", WeaponType::Pipes, 0, "smoking/churchwarden.json"},
    {"BriarBent", WeaponType::Pipes, 1, "smoking/briar_bent.json"},
    {"Meerschaum", WeaponType::Pipes, 2, "smoking/meerschaum.json"},
    {"PodMini", WeaponType::Vapes, 0, "smoking/pod_mini.json"},
    {"BoxMod", WeaponType::Vapes, 1, "smoking/box_mod.json"},
    {"PenStick", WeaponType::Vapes, 2, "smoking/pen_stick.json"},
    {"ChromeFlip", WeaponType::Lighters, 0, "smoking/chrome_flip.json"},
    {"BrassClassic", WeaponType::Lighters, 1, "smoking/brass_classic.json"},
    {"BlackMatte", WeaponType::Lighters, 2, "smoking/black_matte.json"},
    {"JetTorch", WeaponType::Lighters, 3, "smoking/jet_torch.json"},
};

TEST(ShippedCatalogue, TheTablesHoldEveryShippedItemOnce) {
    std::multiset<std::string> listed;
    for (const auto& row : kShippedGuns) {
        listed.insert(row.prefab);
    }
    for (const auto& row : kDevices) {
        listed.insert(row.prefab);
    }
    for (const auto& row : kSmoking) {
        listed.insert(row.prefab);
    }
    std::multiset<std::string> shipped;
    for (const char* folder : {"guns", "devices", "smoking"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(PRANK_CONTENT_DIR) / "prefabs" / folder)) {
            shipped.insert(std::string(folder) + "/" + entry.path().filename().string());
        }
    }
    EXPECT_EQ(listed, shipped);
}

// ---- heard ----------------------------------------------------------------------------------

// Levels over every channel in dBFS. An item in use must be plainly heard: -40 dBFS RMS over
// the time it is used is well clear of silence. A device at rest must be silent: no sample
// above -60 dBFS.
constexpr double kHeardRms = -40;
// In amplitude, -60 dBFS is 10^(-60/20) = 0.001 of full scale, and the -40 dBFS above is 0.01.
constexpr double kQuietPeak = -60;

/// Prints an item's levels beside the test's own lines, for the studio to compare.
void Report(const char* what, const char* name, const sound::Level& level) {
    std::printf("[ heard    ] %s %s: peak %.1f dBFS, rms %.1f dBFS\n", name, what, level.peak,
                level.rms);
}

class ShippedItem : public ShippedPlay {
protected:
    /// The particle effects that show the item in use and take the chosen colour: the sparks
    /// of a saber (its blade's and its base's) and of a taser, the hair a trimmer throws.
    std::vector<engine::ParticleSystem*> UseEffects() {
        // The handler component found on the item decides which effects count. An item with none
        // of the three handlers gives an empty list. Unset references are passed on as null, so
        // callers must check each entry.
        std::vector<engine::ParticleSystem*> out;
        if (auto* saber = Item().GetComponent<GunHandler>()) {
            for (const auto& p : saber->lightSaberPSs) {
                out.push_back(p.Get());
            }
        } else if (auto* taser = Item().GetComponent<TaserHandler>()) {
            for (const auto& p : taser->TeaserEffect) {
                out.push_back(p.Get());
            }
        } else if (auto* trimmer = Item().GetComponent<TrimmerHandler>()) {
            out.push_back(trimmer->HairEffect.Get());
        }
        return out;
    }
    /// What a light saber keeps on while its battery has charge, at rest too.
    engine::GameObject* ChargedEffect() {
        // Null for an item without a GunHandler, which leaves ExpectNothingEmitsAtRest with no
        // effect to excuse.
        auto* saber = Item().GetComponent<GunHandler>();
        return saber ? saber->basePSObj.Get() : nullptr;
    }
    std::vector<engine::ParticleSystem*> Emitting() {
        std::vector<engine::ParticleSystem*> out;
        for (engine::ParticleSystem* p : ItemParticles()) {
            if (Emits(*p)) {
                out.push_back(p);
            }
        }
        return out;
    }
    /// Emitting at rest is wrong for every effect but the saber's charged one.
    void ExpectNothingEmitsAtRest(const char* when) {
        for (engine::ParticleSystem* p : Emitting()) {
            // Compares the emitting object itself with the charged effect, so a child of that
            // effect is not excused. Where ChargedEffect() is null, any emitter at all fails here.
            EXPECT_EQ(&p->gameObject(), ChargedEffect())
                << p->gameObject().Path() << " emits " << when;
        }
        for (engine::ParticleSystem* p : UseEffects()) {
            // A fatal failure here leaves only this helper; the calling test runs on.
            ASSERT_NE(p, nullptr);
            // An effect object may carry a sprite besides its particles, and stopping the
            // particles does not hide it. The sprite must be off too, or a spark picture would
            // stay on the resting item.
            if (auto* sprite = p->gameObject().GetComponent<engine::SpriteRenderer>()) {
                EXPECT_FALSE(sprite->isActiveAndEnabled())
                    << p->gameObject().Path() << " shows " << when;
            }
        }
    }
    bool IsSaber() const { return item().kind == WeaponType::LightSaber; }
};

TEST_P(ShippedItem, IsHeardWhileInUseAndItsRunningSoundIsSilentAtRest) {
    Arrive();
    if (IsGun(item().kind)) {
        // Taken before the tap, so the measured window includes the frame in which the shot is
        // fired. The 0.6 s run that follows covers the whole 0.4 s window.
        const double shot = Now();
        Tap(kGunTap);
        Seconds(0.6);
        const sound::Level level = sound::Measure(Heard(), shot, shot + 0.4);
        Report("shot", item().name, level);
        EXPECT_GT(level.rms, kHeardRms) << "peak " << level.peak;
        return;
    }
    const double idle = Now();
    Seconds(0.5);
    const double pressed = Now();
    Press(kDeviceHold);
    Seconds(2);
    const double released = Now();
    Release(kDeviceHold);
    Seconds(1.6);
    const double end = Now();
    // Read once, after the last stretch, because Heard() finishes the recording. The three levels
    // below are windows of this one file.
    const sound::WavFile heard = Heard();
    const sound::Level before = sound::Measure(heard, idle, pressed);
    // Skips the first 0.1 s after the press, so the level comes from the sustained sound rather
    // than from its start. About 1.9 s remain.
    const sound::Level running = sound::Measure(heard, pressed + 0.1, released);
    // A second on, the end sounds have died away and a saber's blade is going back in.
    const sound::Level after = sound::Measure(heard, released + 1.0, end);
    Report("at rest before", item().name, before);
    Report("in use", item().name, running);
    Report("at rest after", item().name, after);
    EXPECT_GT(running.rms, kHeardRms) << "peak " << running.peak;
    if (IsSaber()) {
        // Its hum goes on while the battery has charge; running adds the blade's own sounds.
        EXPECT_GT(before.rms, kHeardRms - 10) << "the hum, before";
        EXPECT_GT(after.rms, kHeardRms - 10) << "the hum, after";
        // Three decibels are a factor of about 1.4 in amplitude, so the blade must add something
        // plainly audible on top of the hum.
        EXPECT_GT(running.rms, after.rms + 3);
    } else {
        // Rest is judged by peak, not RMS: a single click would nearly vanish in an average over
        // half a second, but it shows in the peak.
        EXPECT_LT(before.peak, kQuietPeak) << "before the first press";
        EXPECT_LT(after.peak, kQuietPeak) << "after the release";
    }
}

// ---- particles ------------------------------------------------------------------------------

TEST_P(ShippedItem, ItsParticlesEmitWhileInUseAndStopAtRest) {
    Arrive();
    ExpectNothingEmitsAtRest("on arrival");
    if (IsGun(item().kind)) {
        Tap(kGunTap);
        Frames(2);
        std::vector<engine::GameObject*> shown;
        // Cartridge guns and the science-fiction guns keep their effects in different components.
        // A cartridge gun must show a muzzle effect, smoke and a cartridge; for the others the
        // first child of the holder is checked.
        if (auto* gun = Item().GetComponent<CartridgeFirearm>()) {
            auto* muzzle = Item().GetComponent<MuzzleHandler>();
            auto* artillery = Item().GetComponent<ArtilleryHandler>();
            // The muzzle effect comes from MuzzleHandler where there is one and otherwise from
            // ArtilleryHandler, so a cartridge gun must carry one of the two.
            shown.push_back(muzzle ? muzzle->MuzzelsEffects.Get()
                                   : artillery->ArtillaryEffects.Get());
            shown.push_back(&gun->smokeEffect->gameObject());
            // The cartridge the shot threw out, whichever of the pool it was.
            engine::GameObject* cartridge = nullptr;
            for (const auto& drop : gun->BulletDrop) {
                if (drop && drop->activeInHierarchy()) {
                    cartridge = drop.Get();
                }
            }
            // Not fatal on purpose of the loop below: a null cartridge is recorded as a failure
            // here and skipped there, so the muzzle effect and the smoke are still checked.
            EXPECT_NE(cartridge, nullptr) << "the shot threw out no cartridge";
            shown.push_back(cartridge);
        } else {
            auto& scifi = Handler<SciFiGun_Handler>();
            // GetChild(0) needs a child, so an empty holder has to end the test here.
            ASSERT_GT(scifi.PariclesHolder->transform().childCount(), 0);
            shown.push_back(&scifi.PariclesHolder->transform().GetChild(0)->gameObject());
        }
        for (engine::GameObject* effect : shown) {
            if (!effect) {
                continue;
            }
            auto* particles = effect->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr) << effect->Path();
            EXPECT_TRUE(Emits(*particles)) << effect->Path();
        }
        Seconds(2);
        ExpectNothingEmitsAtRest("two seconds after the shot");
        return;
    }
    Press(kDeviceHold);
    // Long enough for the slowest blade to come all the way out.
    Seconds(3);
    const std::vector<engine::ParticleSystem*> effects = UseEffects();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(effects.empty());
    for (engine::ParticleSystem* p : effects) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Emits(*p)) << p->gameObject().Path() << " while in use";
    }
    Release(kDeviceHold);
    // Release() has already stepped one frame, so the effects get two frames to stop.
    Frames(1);
    ExpectNothingEmitsAtRest("once the finger lifts");
}

// ---- the screen flash -----------------------------------------------------------------------

// The flash may light the scene around the item, but a white or nearly white patch larger
// than the item itself drowns the item and the controls in it. A tenth of the screen is about
// the box of a long rifle (900 x 240 pixels); a patch that large is the most allowed. "Nearly
// white" is every channel at 215 or more: what an 85 % white sheet makes of any background.
constexpr double kMostWhite = 0.10;
// The allowed distance of a channel from 255, so 255 - 40 = 215. An 85 % white sheet over pure
// black gives 0.85 x 255, about 217, which still counts as nearly white.
constexpr int kNearWhite = 40;

// The share is of the whole picture, controls and background included. For scale, the 900 x 240
// box of a long rifle on a 1080 x 1920 screen is 216000 / 2073600, about 0.104.
double WhiteShare(const Picture& p) {
    return p.ShareNear(0xFFFFFF, p.Whole(), kNearWhite);
}

TEST_P(ShippedItem, ItsFlashNeverWhitensMoreThanATenthOfTheScreen) {
    Arrive();
    // Drawn before any input, as the baseline for the brightness comparisons. Without them a flash
    // that draws nothing would pass the whiteness limit.
    const Picture rest = Render();
    engine::GameObject& flash = MS_GameManger::Instance->FlashImage->gameObject();
    if (IsGun(item().kind)) {
        Tap(kGunTap);
        // Tap() has already stepped the frame that handles the shot, so the flash object must be
        // on without further waiting.
        ASSERT_TRUE(flash.activeSelf()) << "a shot flashes";
        const Picture lit = Render();
        EXPECT_LE(WhiteShare(lit), kMostWhite) << "on the shot";
        EXPECT_GT(lit.MeanBrightness(), rest.MeanBrightness()) << "the flash lights the scene";
        for (int frame : {5, 10, 20}) {
            Frames(5);
            EXPECT_LE(WhiteShare(Render()), kMostWhite) << frame << " frames after the shot";
        }
        Seconds(1);
        // Guns that do not offer this fire mode are done here, since there is no button to click
        // for the automatic part.
        if (!world().FindPath("Canvas/Gameplay/GunUI/FireModes/Mode1")->activeSelf()) {
            return;
        }
        // Held on automatic fire, frame after frame.
        Click("Canvas/Gameplay/GunUI/FireModes/Mode1/Button");
        Press(kGunTap);
        // Ninety frames are 1.5 s of held fire. A picture every third frame makes 30 samples,
        // enough to catch flashes that would add up from shot to shot.
        for (int frame = 0; frame < 90; frame += 3) {
            EXPECT_LE(WhiteShare(Render()), kMostWhite) << frame << " frames into automatic fire";
            Frames(3);
        }
        Release(kGunTap);
        return;
    }
    Press(kDeviceHold);
    // One comparison covers both cases: for a saber the flash must be off, for the other devices
    // it must be on.
    EXPECT_EQ(flash.activeSelf(), !IsSaber()) << "tasers and trimmers flash while they run";
    for (int step = 0; step < 3; ++step) {
        Seconds(0.5);
        // Sampled at 0.5, 1.0 and 1.5 s, because the flash is on for as long as the device runs
        // and could grow whiter with time.
        const Picture running = Render();
        EXPECT_LE(WhiteShare(running), kMostWhite) << step * 0.5 + 0.5 << " s into running";
        if (!IsSaber()) {
            EXPECT_GT(running.MeanBrightness(), rest.MeanBrightness());
        }
    }
    Release(kDeviceHold);
}

// ---- magazine and battery -------------------------------------------------------------------

TEST_P(ShippedItem, HoldsTheMagazineOrBatteryItsPrefabGives) {
    Arrive();
    MS_UIManager& ui = *MS_UIManager::inst;
    if (IsGun(item().kind)) {
        // The expected count comes straight from the prefab file and not from the running gun, so
        // a value lost while loading shows up as a difference.
        const int rounds = PrefabField("bulletsCount").get<int>();
        EXPECT_EQ(ui.bulletCountext->text, "x" + std::to_string(rounds));
        // The trace names a sound by the path of its object, so the gun's shot sources are
        // collected by path. Reloads, clicks and other sounds then stay out of the count.
        std::set<std::string> shotSounds;
        for (const auto& source : Handler<FirearmHandler>()._Firesounds) {
            shotSounds.insert(source->gameObject().Path());
        }
        // Counts over the whole trace up to now. Callers take the difference from an earlier
        // count, so anything played during the arrival cancels out.
        auto shotsHeard = [&] {
            const auto plays = world().trace().Named("sound.play");
            return std::count_if(plays.begin(), plays.end(), [&](const auto& e) {
                return shotSounds.count(e.data["object"].template get<std::string>()) > 0;
            });
        };
        const auto before = shotsHeard();
        for (int i = 0; i < rounds; ++i) {
            Tap(kGunTap);
            // Leaves six frames between taps, on top of the one Tap() steps. Each tap must fire
            // exactly one round, so a gun that needs longer between shots would fail the count
            // below.
            Seconds(0.1);
        }
        EXPECT_EQ(shotsHeard() - before, rounds);
        EXPECT_EQ(ui.bulletCountext->text, "x0");
        // The last round alone must not end play. Only the next tap, on the empty magazine, opens
        // the reload panel, so the order of these checks matters.
        EXPECT_TRUE(MS_GameManger::GameMode);
        Tap(kGunTap);
        Seconds(1);
        EXPECT_EQ(shotsHeard() - before, rounds) << "an empty magazine fires nothing";
        EXPECT_FALSE(MS_GameManger::GameMode) << "the reload panel is open";
        return;
    }
    // The saber's battery is its share of the controller's scale; tasers and trimmers take the
    // scale whole. Under a second it is ten.
    const MS_GameManger& controller = *MS_GameManger::Instance;
    // A saber with a share of 50 on a scale of 40 would last 50 x 0.01 x 40 = 20 s. A share of 1
    // would come to 0.4 s, which is under a second and so becomes 10 s.
    float seconds = IsSaber() ? PrefabField("saberBatteryPerc").get<int>() * 0.01f *
                                    static_cast<float>(controller.maxLightSaberTime)
                              : static_cast<float>(controller.maxTrimmerTime);
    if (seconds < 1) {
        seconds = 10;
    }
    // It drains from the first frame after the loading panel, the arrival's 1.5 s included.
    double played = 1.5;
    // No finger is pressed, so this is the drain of an item merely held. The limit of one second
    // beyond the expected time ends the loop if the panel does not open, and the checks after it
    // then fail.
    while (MS_GameManger::GameMode && played < seconds + 1) {
        Frames(1);
        played += kFrame;
    }
    // The frame that uses it up and the one that finds it empty come after its last second.
    EXPECT_NEAR(played, seconds, 3 * kFrame) << "the recharge panel opens when it is empty";
    // Tells a battery that ran out from a loop that merely reached its time limit.
    EXPECT_FALSE(MS_GameManger::GameMode);
}

// ---- effects on the screen ------------------------------------------------------------------

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one
    // spanning x 0 to 100 and one starting at x 100 are apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// For failure messages only. Fractions are cut off, so a rectangle at 12.7,40.2 sized 100.9 by 50
// reads "12,40 100x50".
std::string Describe(const engine::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

TEST_P(ShippedItem, ItsEffectsStayOnTheScreenAndClearOfTheButtons) {
    Arrive();
    // The item's effects are what shows in use and did not show at rest.
    auto shownSprites = [&] {
        // Sprites are compared by address between the two calls. One already visible at rest is
        // therefore left out later, even if it has moved or grown since.
        std::set<engine::SpriteRenderer*> out;
        for (engine::SpriteRenderer* s : world().FindObjectsOfType<engine::SpriteRenderer>()) {
            const engine::Vector2 size = s->DrawSize();
            // A sprite with no width or height draws nothing and would have no place to check. The
            // trailing "/" keeps the match to objects below the item, so the item's own object and
            // a sibling whose name merely starts the same are left out.
            if (s->isActiveAndEnabled() && size.x != 0 && size.y != 0 &&
                s->gameObject().Path().starts_with(Item().Path() + "/")) {
                out.insert(s);
            }
        }
        return out;
    };
    // Must be taken before the input below, or the effects would count as part of the resting item
    // and be skipped.
    const std::set<engine::SpriteRenderer*> atRest = shownSprites();
    if (IsGun(item().kind)) {
        Tap(kGunTap);
        // A shot's effects are brief, so they are looked at within a few frames. A device gets
        // three seconds so that a blade is at its full length, where it reaches furthest.
        Frames(2);
    } else {
        Press(kDeviceHold);
        Seconds(3);
    }
    const std::vector<engine::Rect> buttons = ButtonRects();
    // Guards the overlap check: with too few buttons found, an effect could cover the controls
    // unnoticed.
    ASSERT_GE(buttons.size(), 6u);
    int seen = 0;
    for (engine::SpriteRenderer* sprite : shownSprites()) {
        if (atRest.count(sprite)) {
            continue;
        }
        ++seen;
        const engine::Rect r = ScreenRectOf(*sprite);
        const std::string where = sprite->gameObject().Path() + " at " + Describe(r);
        // ScreenRectOf measures from the bottom-left corner, so these four checks are the left,
        // bottom, right and top edges in turn.
        EXPECT_GE(r.x, 0) << where;
        EXPECT_GE(r.y, 0) << where;
        EXPECT_LE(r.x + r.width, kScreenWidth) << where;
        EXPECT_LE(r.y + r.height, kScreenHeight) << where;
        for (const engine::Rect& button : buttons) {
            EXPECT_FALSE(Overlap(r, button))
                << where << " covers the button at " << Describe(button);
        }
    }
    // If no new sprite appeared, the loop checked nothing, and the test must not pass on that.
    EXPECT_GT(seen, 0) << "no effect showed";
}

// ---- the fire-mode row ----------------------------------------------------------------------

class ShippedGun : public ShippedItem {};

// Belongs to a suite of its own so that it runs for the guns alone. Deriving from ShippedItem
// lends it the fixture but does not run that suite's tests again.
TEST_P(ShippedGun, TheFireModeRowClosesUpAroundTheModesItOffers) {
    Arrive();
    std::vector<engine::Rect> shown;
    for (const FireBtn& mode : MS_UIManager::inst->FireBtns) {
        if (mode.Parent->activeInHierarchy()) {
            shown.push_back(engine::RectTransform::ScreenRectOf(*mode.Parent));
        }
    }
    // A gap needs two buttons, and the code below reads shown[1] without a further check.
    ASSERT_GE(shown.size(), 2u);
    // The gap arithmetic needs the buttons from left to right, which the order of FireBtns need
    // not follow.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    // Neighbours sit as close as the three of them do: no gap a hidden mode's button would fit.
    const float gap = shown[1].x - (shown[0].x + shown[0].width);
    EXPECT_GT(gap, 0);
    // With buttons 200 wide and 40 apart, the gap of 40 is below the limit of 100. A hidden
    // button's place left open between two of them would make it 40 + 200 + 40 = 280 and fail.
    EXPECT_LT(gap, shown[0].width / 2) << "a hole in the row";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].x - (shown[i - 1].x + shown[i - 1].width), gap, 1) << "between " << i;
    }
    const float left = shown.front().x;
    const float right = kScreenWidth - (shown.back().x + shown.back().width);
    // Compares the margins on both sides: a row from x 240 to x 840 on the 1080 wide screen leaves
    // 240 on each.
    EXPECT_NEAR(left, right, 1) << "the row sits in the middle";
}

class ShippedAutomaticGun : public ShippedItem {
protected:
    /// The frames, counted from the first held one, on which a shot left the magazine while
    /// the finger was held for `frames` frames on automatic fire.
    std::vector<int> ShotFramesHeldFor(int frames) {
        auto& gun = Handler<FirearmHandler>();
        std::vector<int> shots;
        world().input().FeedPointerDown(kGunTap);
        for (int frame = 0; frame < frames; ++frame) {
            const int before = gun.remainingBulletCount();
            world().Step(kFrame);
            if (gun.remainingBulletCount() < before) {
                shots.push_back(frame);
            }
        }
        Release(kGunTap);
        return shots;
    }
};

// The shot delay is the kind's seconds (60 for hand guns and rifles, 120 for artillery, 80 for
// sci-fi guns) over the shots a minute. At 20 times those seconds a minute the delay is three
// frames of 1/60 s exactly, and a shot comes every fourth frame; one shot a minute fewer makes
// it a hair longer than three frames, so the fourth frame is needed too and a shot comes every
// fifth.
TEST_P(ShippedAutomaticGun, HeldOnAutomaticAHairPastThreeFramesWaitsAFrameMore) {
    Arrive();
    ASSERT_TRUE(world().FindPath("Canvas/Gameplay/GunUI/FireModes/Mode1")->activeSelf());
    auto& gun = Handler<FirearmHandler>();
    const int seconds = item().kind == WeaponType::Artillery ? 120
                        : item().kind == WeaponType::SciGun  ? 80
                                                             : 60;
    struct Rate {
        int perMinute;
        int spacing;
    };
    for (const Rate rate : {Rate{20 * seconds, 4}, Rate{20 * seconds - 1, 5}}) {
        gun.firePerMinute = rate.perMinute;
        gun.Initialize();
        if (!MS_GameManger::Instance->autoFire) {
            Click("Canvas/Gameplay/GunUI/FireModes/Mode1/Button");
        }
        ASSERT_TRUE(MS_GameManger::Instance->autoFire);
        // Held until the last round's frame, so the empty magazine never asks for a reload.
        const int rounds = gun.bulletsCount;
        const std::vector<int> shots = ShotFramesHeldFor(rate.spacing * (rounds - 1) + 1);
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(rounds)) << rate.perMinute << " a minute";
        EXPECT_EQ(shots.front(), 0) << "a loaded gun fires at once";
        for (std::size_t i = 1; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i] - shots[i - 1], rate.spacing)
                << rate.perMinute << " a minute, shots " << i - 1 << " and " << i;
        }
    }
}

/// The guns that offer automatic fire: every sci-fi gun, and every other gun its designer did
/// not keep to single shots.
std::vector<CatalogueItem> AutomaticGuns() {
    std::vector<CatalogueItem> out;
    for (const CatalogueItem& gun : kShippedGuns) {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + gun.prefab);
        const nlohmann::json fields = nlohmann::json::parse(in)["root"]["components"][0]["fields"];
        if (gun.kind == WeaponType::SciGun || !fields.value("UseSingleFireOnly", false)) {
            out.push_back(gun);
        }
    }
    return out;
}

// ---- smoking items --------------------------------------------------------------------------

class ShippedSmoking : public ShippedPlay {
protected:
    bool IsLighter() const { return item().kind == WeaponType::Lighters; }
    SS_InhaleItem& Inhale() { return Handler<SS_InhaleItem>(); }
    /// What glows while it is drawn on: a cigarette's or a cigar's ember, a pipe's bowl, a
    /// vape's light.
    engine::SpriteRenderer& Glow() {
        // Lighters have none of these three components, so callers must deal with them before
        // asking for a glow. The null check does not stop the test, and the return dereferences
        // the result.
        SS_AshBurning* glow = nullptr;
        if (auto* cigarette = Item().GetComponent<SS_CigaretteHandler>()) {
            glow = cigarette->AshHandler.Get();
        } else if (auto* cigar = Item().GetComponent<SS_CigarHandler>()) {
            glow = cigar->AshHandler.Get();
        } else if (auto* battery = Item().GetComponent<SS_BatteryInhaleItem>()) {
            glow = battery->AshHandler.Get();
        }
        EXPECT_NE(glow, nullptr);
        return *glow->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    /// The phone jolted for one frame.
    void Shake() {
        // The jolt is fed before the step so that this frame sees it, and the resting pull is put
        // back afterwards so that the next frame does not. A jolt lasting longer could count as
        // more than one shake.
        world().input().FeedAcceleration({0, -3.5f, 0});
        world().Step(kFrame);
        world().input().FeedAcceleration({0, -1, 0});
    }
    std::vector<engine::ParticleSystem*> Emitting() {
        std::vector<engine::ParticleSystem*> out;
        // No effect is excused here, unlike for a saber, so the tests can simply ask for an empty
        // list at rest.
        for (engine::ParticleSystem* p : ItemParticles()) {
            if (Emits(*p)) {
                out.push_back(p);
            }
        }
        return out;
    }
};

TEST_P(ShippedSmoking, IsHeardWhileInUseAndIsSilentAtRest) {
    Arrive();
    const double idle = Now();
    Seconds(0.5);
    const double used = Now();
    if (IsLighter()) {
        // The first shake opens and lights the lighter and the second shuts it, so the two must
        // stay paired and in this order.
        Shake();
        Seconds(1.5);
        const double closed = Now();
        Shake();
        Seconds(1.2);
        const double end = Now();
        const sound::WavFile heard = Heard();
        // Starts 0.4 s after the shake to keep the strike and click out of the flame's level.
        // Those are checked separately by peak in the window before it, since they are too short
        // for an average.
        const sound::Level burning = sound::Measure(heard, used + 0.4, closed);
        Report("burning", item().name, burning);
        EXPECT_LT(sound::Measure(heard, idle, used).peak, kQuietPeak) << "shut, before";
        EXPECT_GT(burning.rms, kHeardRms) << "the flame";
        EXPECT_GT(sound::Measure(heard, used, used + 0.4).peak, -30) << "the strike and click";
        EXPECT_LT(sound::Measure(heard, closed + 0.6, end).peak, kQuietPeak) << "shut, after";
        return;
    }
    Press(kDeviceHold);
    Seconds(1.2);
    const double released = Now();
    Release(kDeviceHold);
    Seconds(4);
    const double end = Now();
    const sound::WavFile heard = Heard();
    // Leaves out the first 0.5 s of the draw, so about 0.7 s of steady breath is measured. The
    // exhale window starts just after the release, which keeps the two breaths apart.
    const sound::Level drawing = sound::Measure(heard, used + 0.5, released);
    const sound::Level exhale = sound::Measure(heard, released + 0.05, released + 0.8);
    Report("drawn on", item().name, drawing);
    Report("exhaled", item().name, exhale);
    EXPECT_LT(sound::Measure(heard, idle, used).peak, kQuietPeak) << "before the draw";
    EXPECT_GT(drawing.rms, kHeardRms) << "the breath in";
    EXPECT_GT(exhale.rms, kHeardRms) << "the breath out";
    // The exhale gets 3.2 s to die away, which leaves about 0.8 s of the 4 s run to be checked for
    // silence.
    EXPECT_LT(sound::Measure(heard, released + 3.2, end).peak, kQuietPeak) << "at rest after";
}

TEST_P(ShippedSmoking, ItsEffectsShowWhileInUseAndStopAtRest) {
    Arrive();
    EXPECT_TRUE(Emitting().empty()) << "nothing smokes on arrival";
    if (IsLighter()) {
        auto& lighter = Handler<SS_LighterHandler>();
        EXPECT_FALSE(lighter.fireGo->activeSelf());
        Shake();
        Seconds(0.6);
        // Looked at 0.6 s after the shake rather than in its frame, which gives the lighter time
        // to open. The same wait follows the second shake.
        EXPECT_TRUE(lighter.fireGo->activeSelf()) << "open, it burns";
        EXPECT_FALSE(Emitting().empty()) << "the flame's glow";
        Seconds(0.6);
        Shake();
        Seconds(0.6);
        EXPECT_FALSE(lighter.fireGo->activeSelf());
        EXPECT_TRUE(Emitting().empty());
        return;
    }
    engine::SpriteRenderer& glow = Glow();
    // Kept until the last line, where the glow must have come back to its own resting value and
    // not merely dropped.
    const float rest = glow.color.a;
    EXPECT_LT(rest, 0.3f);
    Press(kDeviceHold);
    Seconds(1);
    EXPECT_GT(glow.color.a, 0.8f) << "it glows while drawn on";
    // Fatal, because the next line reads through this reference.
    ASSERT_TRUE(Inhale()._inhaleMeter);
    EXPECT_GT(Inhale()._inhaleMeter->sizeDelta.y, 100) << "the meter rises";
    EXPECT_TRUE(Emitting().empty()) << "no smoke while drawing";
    Release(kDeviceHold);
    Frames(3);
    // Smoke belongs to the breath out: it is required within a few frames of the release, after
    // being ruled out during the draw.
    EXPECT_TRUE(Emits(*Inhale().smokeUp)) << "the smoke rises";
    EXPECT_TRUE(Emits(*Inhale().smokeDown)) << "and falls";
    EXPECT_GT(Inhale().smokeUp->ParticleCount(), 0);
    Seconds(4);
    EXPECT_TRUE(Emitting().empty()) << "at rest again";
    EXPECT_NEAR(glow.color.a, rest, 0.05f);
}

TEST_P(ShippedSmoking, ItsValuesAreItsOwn) {
    Arrive();
    SS_SoundManager& bank = *SS_SoundManager::Inst;
    if (IsLighter()) {
        auto& lighter = Handler<SS_LighterHandler>();
        EXPECT_EQ(lighter.ownDrainPer, PrefabField("ownDrainPer").get<int>());
        // The sound bank is one shared instance, so its slot must hold the clip this item's prefab
        // names, not one left there by default or by another item.
        EXPECT_EQ(bank.sounds[SS_SoundManager::kFlame]->clip->path(),
                  PrefabField("flameClip").get<std::string>());
        const float before = MS_GameManger::Instance->lighterBattery->fillAmount();
        Seconds(2);
        const float after = MS_GameManger::Instance->lighterBattery->fillAmount();
        // A value of 5 would empty 0.002 x 5 = 0.010 of the bar in these two seconds, with the
        // lighter left shut. The tolerance is a quarter of one unit's 0.002, so a value off by one
        // fails.
        EXPECT_NEAR(before - after, 0.002f * static_cast<float>(lighter.ownDrainPer), 0.0005f);
        return;
    }
    SS_InhaleItem& inhale = Inhale();
    // Floats are compared exactly, here and for the other prefab values below, so the game must
    // take over the file's number unchanged.
    EXPECT_EQ(inhale.inhaleSpeed, PrefabField("inhaleSpeed").get<float>());
    EXPECT_EQ(inhale.maximumInhaleBarLength, PrefabField("maximumInhaleBarLength").get<float>());
    EXPECT_EQ(bank.sounds[SS_SoundManager::kInhale]->clip->path(),
              PrefabField("inhaleClip").get<std::string>());
    EXPECT_EQ(bank.sounds[SS_SoundManager::kCough]->clip->path(),
              PrefabField("coughClip").get<std::string>());
    // The meter can rest slightly below zero, and such a start is counted as zero below. With a
    // speed of 20 the meter must gain 100 within 5. The extra frame that Press() steps adds under
    // 2 %, which the tolerance absorbs.
    const float rest = inhale._updateLength;
    Press(kDeviceHold);
    Seconds(1);
    // 5 x its speed a second, from a meter at or just under empty.
    EXPECT_NEAR(inhale._updateLength - std::max(rest, 0.0f), 5 * inhale.inhaleSpeed,
                5 * inhale.inhaleSpeed * 0.05f);
    Release(kDeviceHold);
    if (auto* battery = Item().GetComponent<SS_BatteryInhaleItem>()) {
        EXPECT_EQ(battery->_drainPer, PrefabField("ownDrainPer").get<float>());
    } else if (auto* cigarette = Item().GetComponent<SS_CigaretteHandler>()) {
        EXPECT_EQ(cigarette->_drainPer, PrefabField("ownDrainPer").get<float>());
        EXPECT_EQ(cigarette->minimumLength, PrefabField("minimumLength").get<float>());
    } else {
        // What is neither a battery item nor a cigarette must be a cigar; Handler() fails the test
        // if the component is not there.
        EXPECT_EQ(Handler<SS_CigarHandler>()._drainPer, PrefabField("ownDrainPer").get<float>());
    }
}

// Works on the prefab files alone, without the game. Each item is boiled down to three strings for
// look, sound and play, and a string already in its set means two items are alike.
TEST(ShippedSmokingCatalogue, EveryItemHasArtSoundsAndValuesOfItsOwn) {
    std::set<std::string> art;
    std::set<std::string> sounds;
    std::set<std::string> values;
    for (const CatalogueItem& row : kSmoking) {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + row.prefab);
        const nlohmann::json prefab = nlohmann::json::parse(in);
        const std::string text = prefab.dump();
        // The item's own component must be the first on the prefab's root, with its designer
        // values under "fields". PrefabField() relies on the same layout.
        const nlohmann::json& fields = prefab["root"]["components"][0]["fields"];
        std::string look;
        // A std::function, so that the lambda can call itself. It visits a node's own sprites
        // before its children, in file order, so equal trees give equal strings.
        std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
            // Nodes may lack "components" or "children"; the empty array as default makes the
            // loops skip them.
            for (const auto& c : node.value("components", nlohmann::json::array())) {
                if (c["type"] == "SpriteRenderer") {
                    look += c["fields"]["sprite"].get<std::string>() + " ";
                }
            }
            for (const auto& child : node.value("children", nlohmann::json::array())) {
                collect(child);
            }
        };
        collect(prefab["root"]);
        EXPECT_TRUE(art.insert(look).second) << row.name << " looks like another item";
        std::string voice;
        for (const char* clip : {"inhaleClip", "exhaleClip", "coughClip", "flameClip", "lidClip"}) {
            // A missing clip still adds its space, so each clip keeps its place in the string. The
            // same file used as inhaleClip by one item and as flameClip by another therefore gives
            // different strings.
            voice += fields.value(clip, std::string()) + " ";
        }
        EXPECT_TRUE(sounds.insert(voice).second) << row.name << " sounds like another item";
        // A missing value is written as "null", so a lighter that has only ownDrainPer 5 becomes
        // "null null 5". Only the combination has to be unique; two items may share a single
        // value.
        const std::string own = fields.value("inhaleSpeed", nlohmann::json()).dump() + " " +
                                fields.value("maximumInhaleBarLength", nlohmann::json()).dump() +
                                " " + fields["ownDrainPer"].dump();
        EXPECT_TRUE(values.insert(own).second) << row.name << " plays like another item";
    }
}

class ShippedLighter : public ShippedSmoking {};

// A phone held at a slant, either way, with no finger on the lighter, leaves it shut and unlit:
// only a finger, a shake and the spring move its lid.
TEST_P(ShippedLighter, StaysShutAndUnlitOnAPhoneHeldAtASlant) {
    Arrive();
    const engine::Transform* lid = Item().transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    const std::size_t clicks = world().trace().Count("sound.play");
    for (const float degrees : {25.0f, -25.0f, 90.0f, -90.0f}) {
        const float radians = degrees * 3.14159265f / 180;
        world().input().FeedAcceleration({std::sin(radians), -std::cos(radians), 0});
        Seconds(1.5);
        EXPECT_FALSE(Handler<SS_LighterHandler>().isFire) << degrees << " degrees";
        EXPECT_FALSE(Handler<SS_LighterHandler>().fireGo->activeSelf()) << degrees << " degrees";
        EXPECT_EQ(lid->position().x, 0) << degrees << " degrees";
    }
    EXPECT_EQ(world().trace().Count("sound.play"), clicks) << "no click, no strike, no flame";
    world().input().FeedAcceleration({0, -1, 0});
}

std::vector<CatalogueItem> Lighters() {
    std::vector<CatalogueItem> out;
    std::copy_if(std::begin(kSmoking), std::end(kSmoking), std::back_inserter(out),
                 [](const CatalogueItem& item) { return item.kind == WeaponType::Lighters; });
    return out;
}

INSTANTIATE_TEST_SUITE_P(Guns, ShippedItem, ::testing::ValuesIn(kShippedGuns), ItemName);
INSTANTIATE_TEST_SUITE_P(Lighters, ShippedLighter, ::testing::ValuesIn(Lighters()), ItemName);
INSTANTIATE_TEST_SUITE_P(Smoking, ShippedSmoking, ::testing::ValuesIn(kSmoking), ItemName);
INSTANTIATE_TEST_SUITE_P(Devices, ShippedItem, ::testing::ValuesIn(kDevices), ItemName);
INSTANTIATE_TEST_SUITE_P(Guns, ShippedGun, ::testing::ValuesIn(kShippedGuns), ItemName);
INSTANTIATE_TEST_SUITE_P(Guns, ShippedAutomaticGun, ::testing::ValuesIn(AutomaticGuns()), ItemName);

}  // namespace
