#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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

namespace {

// Every gun the catalogue of the gameplay scene lists, by the pick that reaches it.
const CatalogueItem kGuns[] = {
    {"Pistol", WeaponType::HandGun, 0, "guns/pistol.json"},
    {"Revolver", WeaponType::HandGun, 1, "guns/revolver.json"},
    {"DesertEagle", WeaponType::HandGun, 2, "guns/desert_eagle.json"},
    {"MachinePistol", WeaponType::HandGun, 3, "guns/machine_pistol.json"},
    {"AssaultRifle", WeaponType::Rifles, 0, "guns/assault_rifle.json"},
    {"Carbine", WeaponType::Rifles, 1, "guns/carbine.json"},
    {"BattleRifle", WeaponType::Rifles, 2, "guns/battle_rifle.json"},
    {"SniperRifle", WeaponType::Sniper, 0, "guns/sniper_rifle.json"},
    {"MarksmanRifle", WeaponType::Sniper, 1, "guns/marksman_rifle.json"},
    {"AntiMaterielRifle", WeaponType::Sniper, 2, "guns/anti_materiel_rifle.json"},
    {"Howitzer", WeaponType::Artillery, 0, "guns/howitzer.json"},
    {"RocketLauncher", WeaponType::Artillery, 1, "guns/rocket_launcher.json"},
    {"PlasmaBlaster", WeaponType::SciGun, 0, "guns/plasma_blaster.json"},
    {"LaserRifle", WeaponType::SciGun, 1, "guns/laser_rifle.json"},
    {"IonCannon", WeaponType::SciGun, 2, "guns/ion_cannon.json"},
};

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

TEST(ShippedCatalogue, TheTablesHoldEveryShippedItemOnce) {
    std::multiset<std::string> listed;
    for (const auto& row : kGuns) {
        listed.insert(row.prefab);
    }
    for (const auto& row : kDevices) {
        listed.insert(row.prefab);
    }
    std::multiset<std::string> shipped;
    for (const char* folder : {"guns", "devices"}) {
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
constexpr double kQuietPeak = -60;

class ShippedItem : public ShippedPlay {
protected:
    /// The particle effects that show the item in use: the sparks of a saber's blade and of a
    /// taser, the hair a trimmer throws.
    std::vector<engine::ParticleSystem*> UseEffects() {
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
            EXPECT_EQ(&p->gameObject(), ChargedEffect())
                << p->gameObject().Path() << " emits " << when;
        }
        for (engine::ParticleSystem* p : UseEffects()) {
            ASSERT_NE(p, nullptr);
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
        const double shot = Now();
        Tap(kGunTap);
        Seconds(0.6);
        const sound::Level level = sound::Measure(Heard(), shot, shot + 0.4);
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
    const sound::WavFile heard = Heard();
    const sound::Level before = sound::Measure(heard, idle, pressed);
    const sound::Level running = sound::Measure(heard, pressed + 0.1, released);
    // A second on, the end sounds have died away and a saber's blade is going back in.
    const sound::Level after = sound::Measure(heard, released + 1.0, end);
    EXPECT_GT(running.rms, kHeardRms) << "peak " << running.peak;
    if (IsSaber()) {
        // Its hum goes on while the battery has charge; running adds the blade's own sounds.
        EXPECT_GT(before.rms, kHeardRms - 10) << "the hum, before";
        EXPECT_GT(after.rms, kHeardRms - 10) << "the hum, after";
        EXPECT_GT(running.rms, after.rms + 3);
    } else {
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
        if (auto* gun = Item().GetComponent<CartridgeFirearm>()) {
            auto* muzzle = Item().GetComponent<MuzzleHandler>();
            auto* artillery = Item().GetComponent<ArtilleryHandler>();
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
            EXPECT_NE(cartridge, nullptr) << "the shot threw out no cartridge";
            shown.push_back(cartridge);
        } else {
            auto& scifi = Handler<SciFiGun_Handler>();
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
    ASSERT_FALSE(effects.empty());
    for (engine::ParticleSystem* p : effects) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Emits(*p)) << p->gameObject().Path() << " while in use";
    }
    Release(kDeviceHold);
    Frames(1);
    ExpectNothingEmitsAtRest("once the finger lifts");
}

// ---- the screen flash -----------------------------------------------------------------------

// The flash may light the scene around the item, but a white or nearly white patch larger
// than the item itself drowns the item and the controls in it. A tenth of the screen is about
// the box of a long rifle (900 x 240 pixels); a patch that large is the most allowed. "Nearly
// white" is every channel at 215 or more: what an 85 % white sheet makes of any background.
constexpr double kMostWhite = 0.10;
constexpr int kNearWhite = 40;

double WhiteShare(const Picture& p) {
    return p.ShareNear(0xFFFFFF, p.Whole(), kNearWhite);
}

TEST_P(ShippedItem, ItsFlashNeverWhitensMoreThanATenthOfTheScreen) {
    Arrive();
    const Picture rest = Render();
    engine::GameObject& flash = MS_GameManger::Instance->FlashImage->gameObject();
    if (IsGun(item().kind)) {
        Tap(kGunTap);
        ASSERT_TRUE(flash.activeSelf()) << "a shot flashes";
        const Picture lit = Render();
        EXPECT_LE(WhiteShare(lit), kMostWhite) << "on the shot";
        EXPECT_GT(lit.MeanBrightness(), rest.MeanBrightness()) << "the flash lights the scene";
        for (int frame : {5, 10, 20}) {
            Frames(5);
            EXPECT_LE(WhiteShare(Render()), kMostWhite) << frame << " frames after the shot";
        }
        Seconds(1);
        if (!world().FindPath("Canvas/Gameplay/GunUI/FireModes/Mode1")->activeSelf()) {
            return;
        }
        // Held on automatic fire, frame after frame.
        Click("Canvas/Gameplay/GunUI/FireModes/Mode1/Button");
        Press(kGunTap);
        for (int frame = 0; frame < 90; frame += 3) {
            EXPECT_LE(WhiteShare(Render()), kMostWhite) << frame << " frames into automatic fire";
            Frames(3);
        }
        Release(kGunTap);
        return;
    }
    Press(kDeviceHold);
    EXPECT_EQ(flash.activeSelf(), !IsSaber()) << "tasers and trimmers flash while they run";
    for (int step = 0; step < 3; ++step) {
        Seconds(0.5);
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
        const int rounds = PrefabField("bulletsCount").get<int>();
        EXPECT_EQ(ui.bulletCountext->text, "x" + std::to_string(rounds));
        std::set<std::string> shotSounds;
        for (const auto& source : Handler<FirearmHandler>()._Firesounds) {
            shotSounds.insert(source->gameObject().Path());
        }
        auto shotsHeard = [&] {
            const auto plays = world().trace().Named("sound.play");
            return std::count_if(plays.begin(), plays.end(), [&](const auto& e) {
                return shotSounds.count(e.data["object"].template get<std::string>()) > 0;
            });
        };
        const auto before = shotsHeard();
        for (int i = 0; i < rounds; ++i) {
            Tap(kGunTap);
            Seconds(0.1);
        }
        EXPECT_EQ(shotsHeard() - before, rounds);
        EXPECT_EQ(ui.bulletCountext->text, "x0");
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
    float seconds = IsSaber() ? PrefabField("saberBatteryPerc").get<int>() * 0.01f *
                                    static_cast<float>(controller.maxLightSaberTime)
                              : static_cast<float>(controller.maxTrimmerTime);
    if (seconds < 1) {
        seconds = 10;
    }
    // It drains from the first frame after the loading panel, the arrival's 1.5 s included.
    double played = 1.5;
    while (MS_GameManger::GameMode && played < seconds + 1) {
        Frames(1);
        played += kFrame;
    }
    // The frame that uses it up and the one that finds it empty come after its last second.
    EXPECT_NEAR(played, seconds, 3 * kFrame) << "the recharge panel opens when it is empty";
    EXPECT_FALSE(MS_GameManger::GameMode);
}

// ---- effects on the screen ------------------------------------------------------------------

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
}

TEST_P(ShippedItem, ItsEffectsStayOnTheScreenAndClearOfTheButtons) {
    Arrive();
    // The item's effects are what shows in use and did not show at rest.
    auto shownSprites = [&] {
        std::set<engine::SpriteRenderer*> out;
        for (engine::SpriteRenderer* s : world().FindObjectsOfType<engine::SpriteRenderer>()) {
            const engine::Vector2 size = s->DrawSize();
            if (s->isActiveAndEnabled() && size.x != 0 && size.y != 0 &&
                s->gameObject().Path().starts_with(Item().Path() + "/")) {
                out.insert(s);
            }
        }
        return out;
    };
    const std::set<engine::SpriteRenderer*> atRest = shownSprites();
    if (IsGun(item().kind)) {
        Tap(kGunTap);
        Frames(2);
    } else {
        Press(kDeviceHold);
        Seconds(3);
    }
    const std::vector<engine::Rect> buttons = ButtonRects();
    ASSERT_GE(buttons.size(), 6u);
    int seen = 0;
    for (engine::SpriteRenderer* sprite : shownSprites()) {
        if (atRest.count(sprite)) {
            continue;
        }
        ++seen;
        const engine::Rect r = ScreenRectOf(*sprite);
        const std::string where = sprite->gameObject().Path() + " at " + Describe(r);
        EXPECT_GE(r.x, 0) << where;
        EXPECT_GE(r.y, 0) << where;
        EXPECT_LE(r.x + r.width, kScreenWidth) << where;
        EXPECT_LE(r.y + r.height, kScreenHeight) << where;
        for (const engine::Rect& button : buttons) {
            EXPECT_FALSE(Overlap(r, button))
                << where << " covers the button at " << Describe(button);
        }
    }
    EXPECT_GT(seen, 0) << "no effect showed";
}

// ---- the fire-mode row ----------------------------------------------------------------------

class ShippedGun : public ShippedItem {};

TEST_P(ShippedGun, TheFireModeRowClosesUpAroundTheModesItOffers) {
    Arrive();
    std::vector<engine::Rect> shown;
    for (const FireBtn& mode : MS_UIManager::inst->FireBtns) {
        if (mode.Parent->activeInHierarchy()) {
            shown.push_back(engine::RectTransform::ScreenRectOf(*mode.Parent));
        }
    }
    ASSERT_GE(shown.size(), 2u);
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    // Neighbours sit as close as the three of them do: no gap a hidden mode's button would fit.
    const float gap = shown[1].x - (shown[0].x + shown[0].width);
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, shown[0].width / 2) << "a hole in the row";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].x - (shown[i - 1].x + shown[i - 1].width), gap, 1) << "between " << i;
    }
    const float left = shown.front().x;
    const float right = kScreenWidth - (shown.back().x + shown.back().width);
    EXPECT_NEAR(left, right, 1) << "the row sits in the middle";
}

INSTANTIATE_TEST_SUITE_P(Guns, ShippedItem, ::testing::ValuesIn(kGuns), ItemName);
INSTANTIATE_TEST_SUITE_P(Devices, ShippedItem, ::testing::ValuesIn(kDevices), ItemName);
INSTANTIATE_TEST_SUITE_P(Guns, ShippedGun, ::testing::ValuesIn(kGuns), ItemName);

}  // namespace
