/*
 * Follows a magazine from arriving full, through running empty and asking for a reload, to being
 * filled again, for the gun classes and several weapon kinds. The rule under test is that an empty
 * gun opens the reload panel once and then stays quiet until it is reloaded, after which it may
 * ask again. The tests empty small magazines by tapping or by calling CanFire directly, close the
 * panel by hand, and compare the gun's count, the UI text and the trace. Other tests check the
 * state in which a new gun arrives and the names under which gun components are registered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Trace.h"
#include "firearms/FirearmWorld.h"

namespace {

// The controller finds items by their component type: an artillery piece must never pass for a
// hand gun.
static_assert(!std::is_base_of_v<MuzzleHandler, ArtilleryHandler>);

struct ReloadCase {
    const char* name;
    GunClass type;
    WeaponType kind;
    const char* buttonText;
    const char* caption;
    // Sci-fi guns are built without a reload sound, so their row expects none.
    std::size_t reloadSounds;
};

std::ostream& operator<<(std::ostream& os, const ReloadCase& c) {
    return os << c.name;
}

class Magazine : public FirearmWorld, public ::testing::WithParamInterface<ReloadCase> {
protected:
    // Counted apart from Shots(), which looks at animations: an empty gun must neither move nor
    // make a sound.
    std::size_t FireSounds() const { return SoundsOf(GunPath() + "/Shot").size(); }
};

TEST_P(Magazine, AnEmptyMagazineAsksOnceAndTheReloadButtonRefillsIt) {
    const ReloadCase& c = GetParam();
    GunDesign design = Gun(c.type);
    design.kind = c.kind;
    // Two bullets keep the script short: two taps empty the gun and the third is the one that
    // asks.
    design.bulletsCount = 2;
    FirearmHandler& gun = Spawn(design);
    Tap();
    Tap();
    ASSERT_EQ(Shots(), 2u);
    // Lets the flash end at 0.4 s and the shell drop before the trace is cleared, so nothing left
    // over from these shots is counted later.
    Seconds(1);
    world.trace().Clear();

    Tap();
    EXPECT_TRUE(reloadPanel().isActive);
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_EQ(ui().reloadPanelButtonText->text, c.buttonText);
    EXPECT_EQ(ui().reloadPanelCaptionText->text, c.caption);
    // The panel has taken the game out of game mode, so it has to be closed before the next taps
    // can tell anything: a paused gun ignores them anyway.
    reloadPanel().ClosePanel();
    Tap();
    Tap();
    EXPECT_FALSE(reloadPanel().isActive) << "asked a second time for the same magazine";
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(FireSounds(), 0u);
    EXPECT_EQ(gun.remainingBulletCount(), 0);
    EXPECT_EQ(bulletText(), "x0");

    ui().ReloadRequest();
    EXPECT_EQ(gun.remainingBulletCount(), 2);
    EXPECT_TRUE(gun.reloaded());
    EXPECT_EQ(bulletText(), "x2");
    // The whole list is compared since the last clear, so this also shows that none of the taps on
    // the empty gun started a fire animation.
    EXPECT_EQ(
        Events("animator.trigger"),
        (std::vector<nlohmann::json>{{{"object", GunPath() + "/Body"}, {"trigger", "Reload"}}}));
    EXPECT_EQ(SoundsOf(GunPath() + "/Reload").size(), c.reloadSounds);
    EXPECT_TRUE(world.log().Contains("RELOADED"));

    // Two taps use up the refilled magazine and the third opens the panel, which shows that the
    // reload also reset the "already asked" state.
    Tap();
    Tap();
    Tap();
    EXPECT_EQ(Shots(), 2u);
    EXPECT_TRUE(reloadPanel().isActive) << "a reloaded magazine asks again when empty";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Magazine,
    ::testing::Values(ReloadCase{"HandGun", GunClass::Muzzle, WeaponType::HandGun, "RELOAD",
                                 "You need to reload Your Gun!", 1},
                      ReloadCase{"Sniper", GunClass::Muzzle, WeaponType::Sniper, "RELOAD",
                                 "You need to reload Your Gun!", 1},
                      // The panel keeps whatever it said last for artillery.
                      ReloadCase{"Artillery", GunClass::Artillery, WeaponType::Artillery, "", "",
                                 1},
                      ReloadCase{"SciFi", GunClass::SciFi, WeaponType::SciGun, "RELOAD",
                                 "You need to reload Your Gun!", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class Reload : public FirearmWorld {};

TEST_F(Reload, CanFireTakesABulletOrAsksOnceForAReload) {
    GunDesign design = Gun(GunClass::Muzzle);
    design.bulletsCount = 2;
    FirearmHandler& gun = Spawn(design);
    // Despite its name the call changes the gun: each true answer takes a bullet. With two bullets
    // the third call is the first to be refused and opens the panel; the fourth is refused without
    // opening it again.
    EXPECT_TRUE(gun.CanFire());
    EXPECT_TRUE(gun.CanFire());
    EXPECT_FALSE(reloadPanel().isActive);
    EXPECT_FALSE(gun.CanFire());
    EXPECT_TRUE(reloadPanel().isActive);
    reloadPanel().ClosePanel();
    EXPECT_FALSE(gun.CanFire());
    EXPECT_FALSE(reloadPanel().isActive);
    EXPECT_EQ(gun.remainingBulletCount(), 0);
    EXPECT_EQ(Shots(), 0u);  // it only counts; it fires nothing
}

// ---- setting up ---------------------------------------------------------------------------

struct SetupCase {
    const char* name;
    GunClass type;
    bool useSingleFireOnly;
    bool automaticOffered;
};

std::ostream& operator<<(std::ostream& os, const SetupCase& c) {
    return os << c.name;
}

class Setup : public FirearmWorld, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(Setup, AGunArrivesLoadedAndOffersAutomaticFireUnlessSingleShotOnly) {
    const SetupCase& c = GetParam();
    GunDesign design = Gun(c.type);
    design.useSingleFireOnly = c.useSingleFireOnly;
    // Differs from the default of five, so the counts below can only have come from the design.
    design.bulletsCount = 7;
    FirearmHandler& gun = Spawn(design);
    // Index 1 is the automatic button. The whole button object is hidden for a single-shot gun,
    // not just its tick.
    EXPECT_EQ(ui().FireBtns[1].Parent->activeSelf(), c.automaticOffered);
    EXPECT_EQ(ui().currentWeaponType(), design.kind);
    EXPECT_EQ(gun.remainingBulletCount(), 7);
    EXPECT_TRUE(gun.reloaded());
    EXPECT_EQ(bulletText(), "x7");
    EXPECT_TRUE(world.log().Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Setup,
    ::testing::Values(SetupCase{"HandGun", GunClass::Muzzle, false, true},
                      SetupCase{"SingleShotHandGun", GunClass::Muzzle, true, false},
                      SetupCase{"SingleShotArtillery", GunClass::Artillery, true, false},
                      SetupCase{"SciFi", GunClass::SciFi, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reload, ANewGunStartsInSingleTapModeWhateverTheLastOneUsed) {
    Spawn(Gun(GunClass::Muzzle));
    // Shake mode is the one furthest from the default, and the assertion makes sure there is
    // something to reset.
    ChooseMode(2);
    ASSERT_TRUE(manager().UseShake);

    // Asks the controller for the same catalogue entry again; the frame after it lets the swap
    // finish before the guns are counted. One gun left means the old one was removed.
    manager().SpawnGun(0);
    Frames(1);

    EXPECT_EQ(world.FindObjectsOfType<FirearmHandler>().size(), 1u);
    EXPECT_FALSE(manager().UseShake);
    EXPECT_FALSE(manager().autoFire);
    EXPECT_TRUE(ui().FireBtns[0].CheckBox->activeSelf());
    EXPECT_FALSE(ui().FireBtns[2].CheckBox->activeSelf());
}

TEST(FirearmsRegistry, NamesEachGunComponentForContentAndCopies) {
    engine::ComponentRegistry registry;
    RegisterFirearmsComponents(registry);
    // The cast checks the concrete class and not just that something was created. The created
    // component lives until the end of the full expression, long enough for the comparison with
    // null.
    EXPECT_NE(dynamic_cast<MuzzleHandler*>(registry.Create("MuzzleHandler").get()), nullptr);
    EXPECT_NE(dynamic_cast<ArtilleryHandler*>(registry.Create("ArtilleryHandler").get()), nullptr);
    EXPECT_NE(dynamic_cast<SciFiGun_Handler*>(registry.Create("SciFiGun_Handler").get()), nullptr);
}

}  // namespace
