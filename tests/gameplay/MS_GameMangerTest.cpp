/*
 * Checks how MS_GameManger spawns, replaces and reloads the chosen item, plays blasts, drives the
 * flashlight and copies the picker colour, by running it in a test world and reading back objects,
 * logged errors and trace events. The choice goes in through the stored SelectedWeaponType and the
 * static GunId, Controller() builds the controller with its lists filled, and the first frame does
 * the spawning, so the choice must be in place before Frames(1). Parameterised cases name lists
 * and groups by member pointer, which lets one test body serve several kinds. The flashlight state
 * and GunId are static and outlive a single controller.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "colorpicker/ColorPickerAdvanced.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/StaticFields.h"
#include "engine/Trace.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"
#include "gameplay/GameplayFixture.h"
#include "platform/HeadlessFlashlightBridge.h"

namespace {

using Catalogue = std::vector<std::shared_ptr<const engine::Prefab>>;
using CatalogueField = Catalogue MS_GameManger::*;
using GroupField = engine::Ref<engine::GameObject> MS_GameManger::*;
using MakeGun = std::shared_ptr<const engine::Prefab> (*)(engine::World&, const std::string&,
                                                          WeaponType, int);

// The order here gives the positions in every vector<bool> of group states: index 2 is LightSAber
// and index 4 is HandGun. Reordering the array changes what literals such as {true, false, true,
// false, false} mean.
constexpr GroupField kGroups[] = {&MS_GameManger::Bombbgimages, &MS_GameManger::SmokeBg,
                                  &MS_GameManger::LightSAber, &MS_GameManger::Taser,
                                  &MS_GameManger::HandGun};

// Adds to the fixture a controller builder and readers for group states and flashlight calls,
// shared by the plain tests and the parameterised suites below.
class MS_GameMangerTest : public GameplayFixture {
protected:
    /// The controller with its five background groups (in kGroups order), each starting in
    /// the given state.
    MS_GameManger& Controller(std::vector<bool> groupsActive = std::vector<bool>(5, true),
                              std::function<void(MS_GameManger&)> configure = {}) {
        // Build runs this lambda before it adopts the object into the world, so the groups and
        // lists are already set when the controller wakes. The lambda is finished by the time
        // Build returns, which makes capturing the parameters by reference valid.
        return Build<MS_GameManger>("GameManager", [&](MS_GameManger& gm, engine::GameObject&) {
            for (std::size_t i = 0; i < std::size(kGroups); ++i) {
                auto& object = world.CreateObject("Group" + std::to_string(i));
                // The index is unchecked, so groupsActive needs at least five entries, one for
                // each pointer in kGroups.
                object.SetActive(groupsActive[i]);
                gm.*kGroups[i] = &object;
            }
            // The default argument is an empty std::function, and calling one throws
            // std::bad_function_call. It runs after the groups are assigned, so a test can still
            // override them.
            if (configure) {
                configure(gm);
            }
        });
    }

    // Lets a test pass just a lambda when the starting group states do not matter; all five groups
    // then start active.
    MS_GameManger& Controller(std::function<void(MS_GameManger&)> configure) {
        return Controller(std::vector<bool>(5, true), std::move(configure));
    }

    // Reads each group's own active flag in kGroups order, so the result compares directly with
    // the vector given to Controller().
    std::vector<bool> GroupStates(const MS_GameManger& gm) const {
        std::vector<bool> states;
        for (GroupField group : kGroups) {
            states.push_back((gm.*group)->activeSelf());
        }
        return states;
    }

    // Gives the method names of the traced flashlight events in the order they were sent. The list
    // covers everything since the last trace Clear(), so tests clear first when their setup lights
    // the torch.
    std::vector<std::string> FlashlightCalls() {
        std::vector<std::string> calls;
        for (const auto& data : Events("flashlight")) {
            calls.push_back(data.at("method").get<std::string>());
        }
        return calls;
    }

    // The two halves of a choice travel separately: the kind as a stored integer, the index as a
    // static field. Both are read back by the controller, so a test that sets just one leaves the
    // other at its earlier value.
    void ChooseItem(WeaponType kind, int gunId) {
        Store("SelectedWeaponType", static_cast<int>(kind));
        MS_GameManger::GunId = gunId;
    }
};

// ---- spawning -----------------------------------------------------------------------------

struct SpawnCase {
    // The kind is used both as the stored choice and as the gunType of the matching templates.
    WeaponType kind;
    // The one list the controller may read for this kind; the test fills it with the real
    // candidates and the other lists with decoys.
    CatalogueField catalogue;
    MakeGun make;
    // The single group expected to be active after the spawn; the test derives the opposite
    // starting states from it.
    GroupField shownGroup;
    float delayPerFire;  // only the item's own start sets it, so it proves the start ran
};

class SpawnByKind : public MS_GameMangerTest, public ::testing::WithParamInterface<SpawnCase> {};

// Two templates match the choice, First and Second, and the later one must win. The list also
// holds a null entry, the right kind with index 1 and the wrong kind with index 2, so the search
// has to pass over null and compare both kind and index.
TEST_P(SpawnByKind, CopiesTheLastMatchingTemplateStartsItAndShowsOnlyItsBackgroundGroup) {
    const SpawnCase& c = GetParam();
    ChooseItem(c.kind, 2);
    // The stranger must differ in kind from the case itself, so the HandGun case borrows Rifles
    // and the rest borrow HandGun.
    const WeaponType otherKind =
        c.kind == WeaponType::HandGun ? WeaponType::Rifles : WeaponType::HandGun;
    auto second = c.make(world, "Second", c.kind, 2);
    // A pose unlike the default shows that the copy takes over its template's placement; a copy
    // left at the origin with no rotation would fail the checks further down.
    second->root()->transform().position({1.5f, -2, 0});
    second->root()->transform().rotation(30);
    const Catalogue own = {c.make(world, "First", c.kind, 2), nullptr,
                           c.make(world, "Other", c.kind, 1), second,
                           c.make(world, "Stranger", otherKind, 2)};

    std::vector<bool> startStates;
    for (GroupField group : kGroups) {
        // Each group starts in the opposite of its expected state, so none can pass by being left
        // alone. For HandGun the start is {true, true, true, true, false} and the result must be
        // {false, false, false, false, true}.
        startStates.push_back(group != c.shownGroup);
    }
    MS_GameManger& gm = Controller(startStates, [&](MS_GameManger& m) {
        // Every other list holds a perfect match too: only the kind's own list may be read.
        for (CatalogueField list :
             {&MS_GameManger::ArtilleryHandler, &MS_GameManger::HandGunHandler,
              &MS_GameManger::RiflesHandler, &MS_GameManger::ScifiGunHandler,
              &MS_GameManger::SniperHandler}) {
            m.*list = {GunPrefab<MuzzleHandler>(world, "Decoy", c.kind, 2)};
        }
        // This has to follow the loop, which also put a decoy into the kind's own list; in the
        // other order the real candidates would be lost.
        m.*c.catalogue = own;
    });
    Frames(1);

    EXPECT_EQ(LiveObjectsNamed("Second"), 1);
    for (const char* name : {"First", "Other", "Stranger", "Decoy"}) {
        EXPECT_EQ(LiveObjectsNamed(name), 0) << name;
    }
    // currentItem() is typed as a general component, so the cast also checks that a firearm was
    // stored. The null check after it has to stop the test before the pointer is used.
    auto* item = dynamic_cast<FirearmHandler*>(gm.currentItem());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->gameObject().IsTemplate()) << "the working copy, not the template";
    EXPECT_EQ(item->gameObject().name(), "Second");
    EXPECT_EQ(item->gunType, c.kind);
    EXPECT_EQ(item->gunID, 2);
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_EQ(item->transform().position(), (engine::Vector3{1.5f, -2, 0}));
    EXPECT_FLOAT_EQ(item->transform().rotation(), 30);
    // The tolerance lets the table give a rounded figure such as 0.6667.
    EXPECT_NEAR(item->delayPerFire(), c.delayPerFire, 1e-3);
    EXPECT_EQ(item->remainingBulletCount(), item->bulletsCount);

    for (GroupField group : kGroups) {
        EXPECT_EQ((gm.*group)->activeSelf(), group == c.shownGroup);
    }
    EXPECT_TRUE(world.log().Errors().empty());
}

// The four cartridge kinds share the HandGun group, while SciGun shows LightSAber. Test names come
// from the kind and must be unique within a suite, so a second case for the same kind would need
// another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Guns, SpawnByKind,
    ::testing::Values(SpawnCase{WeaponType::HandGun, &MS_GameManger::HandGunHandler,
                                &GunPrefab<MuzzleHandler>, &MS_GameManger::HandGun, 0.5f},
                      SpawnCase{WeaponType::Rifles, &MS_GameManger::RiflesHandler,
                                &GunPrefab<MuzzleHandler>, &MS_GameManger::HandGun, 0.5f},
                      SpawnCase{WeaponType::Sniper, &MS_GameManger::SniperHandler,
                                &GunPrefab<MuzzleHandler>, &MS_GameManger::HandGun, 0.5f},
                      SpawnCase{WeaponType::Artillery, &MS_GameManger::ArtilleryHandler,
                                &GunPrefab<ArtilleryHandler>, &MS_GameManger::HandGun, 1.0f},
                      SpawnCase{WeaponType::SciGun, &MS_GameManger::ScifiGunHandler,
                                &GunPrefab<SciFiGun_Handler>, &MS_GameManger::LightSAber, 0.6667f}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.kind)); });

// The times bracket the delay: after one frame and 1.4 seconds the third placing must not have
// happened, and 0.2 seconds later, at about 1.6, it must have. A longer frame step could push the
// first check past 1.5 seconds.
TEST_F(MS_GameMangerTest, TheFirstRunPlacesTheBannerAgainAndOnceMoreOneAndAHalfSecondsLater) {
    ChooseItem(WeaponType::HandGun, 0);
    Controller([&](MS_GameManger& gm) {
        gm.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Pistol", WeaponType::HandGun, 0)};
    });
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 1u) << "creation places it";
    Frames(1);
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 2u) << "the first run again";
    world.Run(1.4, kFrame);
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 2u);
    world.Run(0.2, kFrame);
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 3u) << "the delayed call";
    for (const auto& data : Events("ads.banner.position")) {
        EXPECT_EQ(data.at("position"), "Bottom");
    }
    EXPECT_EQ(world.trace().Count("ads.banner.position"), 3u);
    EXPECT_TRUE(FlashlightCalls().empty()) << "the torch is taken to be off already";
}

// The stored choice, HandGun 0, has a valid template too, so reading it by mistake would spawn
// Pistol instead of failing quietly. Rifle0 catches the mixed case, where the kind comes from
// Guntype but the index still comes from GunId.
TEST_F(MS_GameMangerTest, TestingModeTakesKindAndIndexFromTheDesignerFields) {
    ChooseItem(WeaponType::HandGun, 0);
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        m.Testing = true;
        m.Guntype = static_cast<int>(WeaponType::Rifles);
        m.DemoTest = 1;
        m.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Pistol", WeaponType::HandGun, 0)};
        m.RiflesHandler = {GunPrefab<MuzzleHandler>(world, "Rifle0", WeaponType::Rifles, 0),
                           GunPrefab<MuzzleHandler>(world, "Rifle1", WeaponType::Rifles, 1)};
    });
    Frames(1);
    EXPECT_EQ(gm.curWeapon(), WeaponType::Rifles);
    EXPECT_EQ(LiveObjectsNamed("Rifle1"), 1);
    EXPECT_EQ(LiveObjectsNamed("Pistol"), 0);
    EXPECT_EQ(LiveObjectsNamed("Rifle0"), 0);
}

struct MissCase {
    WeaponType kind;
    int index;
    std::string error;  // "" for the silent lookups
};

class MissingItem : public MS_GameMangerTest, public ::testing::WithParamInterface<MissCase> {};

// A failed lookup must stop the first run before it touches the groups or places the banner,
// whether or not that kind's lookup logs an error.
TEST_P(MissingItem, LogsAsTheKindsLookupDoesAndEndsTheFirstRun) {
    const MissCase& c = GetParam();
    ChooseItem(c.kind, c.index);
    const std::vector<bool> start = {true, false, true, false, false};
    MS_GameManger& gm = Controller(start, [&](MS_GameManger& m) {
        // Near misses: the right index of another kind, the right kind at another index.
        m.SniperHandler = {GunPrefab<MuzzleHandler>(world, "Sniper4", WeaponType::Sniper, 4),
                           GunPrefab<MuzzleHandler>(world, "Pistol5", WeaponType::HandGun, 5)};
        // A sniper with the wanted index sits in the handgun list, so case Sniper 5 fails if the
        // search strays outside SniperHandler.
        m.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Sniper5", WeaponType::Sniper, 5)};
    });
    // Counted after the controller and its groups exist, so a difference can come just from what
    // the first run creates.
    const std::size_t objectsBefore = world.ObjectCount();
    Frames(1);
    // Two seconds go past the 1.5 second delayed banner call, so the banner count below also shows
    // that this call was never scheduled.
    world.Run(2.0, kFrame);

    if (c.error.empty()) {
        EXPECT_TRUE(world.log().Errors().empty());
    } else {
        // Comparing the whole list demands exactly one error, so a repeated message fails as well.
        EXPECT_EQ(world.log().Errors(), std::vector<std::string>{c.error});
    }
    EXPECT_EQ(world.ObjectCount(), objectsBefore) << "nothing was created";
    EXPECT_EQ(gm.currentItem(), nullptr);
    EXPECT_EQ(GroupStates(gm), (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 1u) << "only creation's placing";

    gm.ReloadGun();  // an empty slot: nothing to reload
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
}

// Firearm, LightSaber, Taser and Trimmer lookups report a miss; the smoking items, lighters and
// bombs return without a message. The error text contains the kind's name and the index, so
// renaming a kind changes the expected strings.
INSTANTIATE_TEST_SUITE_P(
    Lookups, MissingItem,
    ::testing::Values(
        MissCase{WeaponType::Sniper, 5, "No gun of type: Sniper with GunID: 5 was found!"},
        MissCase{WeaponType::HandGun, 9, "No gun of type: HandGun with GunID: 9 was found!"},
        MissCase{WeaponType::LightSaber, 0, "No gun of type: LightSaber with GunID: 0 was found!"},
        MissCase{WeaponType::Taser, 3, "No gun of type: Taser with GunID: 3 was found!"},
        MissCase{WeaponType::Trimmer, 1, "No gun of type: Trimmer with GunID: 1 was found!"},
        MissCase{WeaponType::Vapes, 0, ""}, MissCase{WeaponType::Ciggrates, 2, ""},
        MissCase{WeaponType::Pipes, 0, ""}, MissCase{WeaponType::Lighters, 0, ""},
        MissCase{WeaponType::TimeBomb, 0, ""}, MissCase{WeaponType::Garnade, 1, ""}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.kind)); });

// Unlike a missed lookup, an unknown kind does not end the first run: the groups are all hidden
// and the banner is placed a second time. GunId stays 0 from the fixture, and the pistol with that
// index must still not be used.
TEST_F(MS_GameMangerTest, AKindNumberOutsideTheListCreatesNothingAndHidesEveryGroup) {
    Store("SelectedWeaponType", kWeaponTypeCount);
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        m.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Pistol", WeaponType::HandGun, 0)};
    });
    const std::size_t objectsBefore = world.ObjectCount();
    Frames(1);
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
    EXPECT_EQ(GroupStates(gm), std::vector<bool>(5, false));
    EXPECT_TRUE(world.log().Errors().empty());
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 2u) << "the first run goes on";
}

TEST_F(MS_GameMangerTest, SpawningAgainReplacesTheCurrentItem) {
    ChooseItem(WeaponType::HandGun, 0);
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        m.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Pistol0", WeaponType::HandGun, 0),
                            GunPrefab<MuzzleHandler>(world, "Pistol1", WeaponType::HandGun, 1)};
    });
    Frames(1);
    // A Ref turns false once its object is destroyed, which makes it possible to test the old item
    // after the respawn; a raw pointer could not be checked that way.
    engine::Ref<engine::Component> first = gm.currentItem();
    ASSERT_TRUE(first);

    gm.SpawnGun(1);
    // Checked before another frame runs, so the old item must already count as destroyed when
    // SpawnGun returns.
    EXPECT_FALSE(first) << "the old copy is destroyed";
    Frames(1);
    EXPECT_EQ(LiveObjectsNamed("Pistol0"), 0);
    EXPECT_EQ(LiveObjectsNamed("Pistol1"), 1);
    EXPECT_EQ(gm.currentItem()->gameObject().name(), "Pistol1");
}

TEST_F(MS_GameMangerTest, ReloadGunRefillsTheCurrentItem) {
    ChooseItem(WeaponType::Sniper, 0);
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        m.SniperHandler = {GunPrefab<MuzzleHandler>(world, "Sniper", WeaponType::Sniper, 0)};
    });
    Frames(1);
    auto* gun = dynamic_cast<FirearmHandler*>(gm.currentItem());
    ASSERT_NE(gun, nullptr);
    // Fires once more than the gun holds: with 6 bullets that is 7 calls, and the count must stop
    // at 0 instead of reaching -1.
    for (int i = 0; i < gun->bulletsCount + 1; ++i) {
        gun->Fire();
    }
    // These two assertions establish the empty state; without them the reload checks could pass on
    // a gun that was never emptied.
    ASSERT_EQ(gun->remainingBulletCount(), 0);
    ASSERT_FALSE(gun->reloaded());

    gm.ReloadGun();
    EXPECT_EQ(gun->remainingBulletCount(), gun->bulletsCount);
    EXPECT_TRUE(gun->reloaded());
}

// ---- automatic-fire effects ---------------------------------------------------------------

int PoolSize(const FirearmHandler& gun) {
    if (auto* cartridge = dynamic_cast<const CartridgeFirearm*>(&gun)) {
        return static_cast<int>(cartridge->BulletDrop.size());
    }
    // A reference cast throws std::bad_cast for a gun of neither family, so a new family needs its
    // own branch here.
    return dynamic_cast<const SciFiGun_Handler&>(gun).PariclesHolder->transform().childCount();
}

struct PoolCase {
    WeaponType kind;
    CatalogueField catalogue;
    MakeGun make;
    int poolBefore;  // after the start (sci-fi guns always build one)
    int poolAfter;
};

class BulletParticles : public MS_GameMangerTest, public ::testing::WithParamInterface<PoolCase> {};

// The first count shows what the start alone built, and the second what SetBulletParticles adds
// once autoFire is on. No frame runs between the call and the second count.
TEST_P(BulletParticles, RebuildTheCurrentGunsPoolExceptASnipersOne) {
    const PoolCase& c = GetParam();
    ChooseItem(c.kind, 0);
    MS_GameManger& gm =
        Controller([&](MS_GameManger& m) { m.*c.catalogue = {c.make(world, "Gun", c.kind, 0)}; });
    Frames(1);
    auto* gun = dynamic_cast<FirearmHandler*>(gm.currentItem());
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(PoolSize(*gun), c.poolBefore);

    gm.autoFire = true;
    gm.SetBulletParticles();
    EXPECT_EQ(PoolSize(*gun), c.poolAfter);
}

// Cartridge guns go from 0 to 4. The sci-fi holder already has 4 children and ends with 8, as the
// new set is counted on top of the first. The sniper stays at 0 although autoFire is on.
INSTANTIATE_TEST_SUITE_P(
    Guns, BulletParticles,
    ::testing::Values(PoolCase{WeaponType::HandGun, &MS_GameManger::HandGunHandler,
                               &GunPrefab<MuzzleHandler>, 0, 4},
                      PoolCase{WeaponType::Rifles, &MS_GameManger::RiflesHandler,
                               &GunPrefab<MuzzleHandler>, 0, 4},
                      PoolCase{WeaponType::Artillery, &MS_GameManger::ArtilleryHandler,
                               &GunPrefab<ArtilleryHandler>, 0, 4},
                      PoolCase{WeaponType::SciGun, &MS_GameManger::ScifiGunHandler,
                               &GunPrefab<SciFiGun_Handler>, 4, 8},
                      PoolCase{WeaponType::Sniper, &MS_GameManger::SniperHandler,
                               &GunPrefab<MuzzleHandler>, 0, 0}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.kind)); });

// ---- blasts -------------------------------------------------------------------------------

TEST_F(MS_GameMangerTest, ExplodePlaysOneBlastChosenAmongAllOfThem) {
    std::vector<engine::ParticleSystem*> blasts;
    for (int i = 0; i < 3; ++i) {
        auto& effect =
            world.CreateObject("Blast" + std::to_string(i)).AddComponent<engine::ParticleSystem>();
        // Looping is turned off and the duration is 0.1 seconds, so a 0.2 second run is enough for
        // a blast to finish.
        effect.loop = false;
        effect.duration = 0.1f;
        blasts.push_back(&effect);
    }
    world.Run(0.2, kFrame);  // they play on waking; let those rounds end
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        for (auto* effect : blasts) {
            m.blast.emplace_back(effect);
        }
    });

    std::map<std::string, int> played;
    for (int round = 0; round < 60; ++round) {
        // Clearing each round leaves just this call's events, so the size check means exactly one
        // blast per Explode().
        world.trace().Clear();
        gm.Explode();
        const auto plays = Events("particles.play");
        ASSERT_EQ(plays.size(), 1u) << "round " << round;
        ++played[plays[0].at("object").get<std::string>()];
        world.Run(0.2, kFrame);  // each blast is over before the next
    }
    // The choice is random, so the test relies on many rounds: with even odds among three blasts,
    // the chance that 60 rounds miss one of them is below one in ten billion.
    EXPECT_EQ(played.size(), 3u) << "every entry, the last one included, can be chosen";
}

// An empty list offers no entry to choose, so the call must return before it picks one.
TEST_F(MS_GameMangerTest, ExplodeWithoutBlastsDoesNothing) {
    MS_GameManger& gm = Controller();
    gm.Explode();
    EXPECT_EQ(world.trace().Count("particles.play"), 0u);
}

// ---- the camera flashlight ----------------------------------------------------------------

struct FlashCase {
    bool lit;     // the torch was switched on before
    bool toggle;  // the stored flashlight toggle at the call
    bool enable;
    std::vector<std::string> calls;
    bool litAfter;
};

class FlashlightRequests : public MS_GameMangerTest,
                           public ::testing::WithParamInterface<FlashCase> {};

// When toggle and enable are both on, the torch should be lit; when just one is on, it should be
// dark; when both are off, it stays as it was. A call goes out only if that differs from the
// current state, so lit, toggle off, enable on sends "off", while lit with both off sends nothing.
TEST_P(FlashlightRequests, FollowTheRequestTableAndSendOnlyChanges) {
    const FlashCase& c = GetParam();
    Controller();
    if (c.lit) {
        // Lighting the torch needs the toggle on, so it is stored as 1 for the setup and replaced
        // by the case's own value afterwards.
        Store("FlashLightToggle", 1);
        MS_GameManger::EnableFlashLight(true);
        ASSERT_TRUE(MS_GameManger::flashLightOnOff());
    }
    Store("FlashLightToggle", c.toggle ? 1 : 0);
    // Drops the "on" sent by the setup, which would otherwise be counted among the case's calls.
    world.trace().Clear();

    MS_GameManger::EnableFlashLight(c.enable);
    EXPECT_EQ(FlashlightCalls(), c.calls);
    EXPECT_EQ(MS_GameManger::flashLightOnOff(), c.litAfter);
    // The controller's flag and the bridge's own state are kept separately, so both are compared
    // with the expected result.
    EXPECT_EQ(world.Service<platform::HeadlessFlashlightBridge>()->lit(), c.litAfter);
    for (const auto& data : Events("flashlight")) {
        EXPECT_EQ(data.at("activity"), "MainActivity") << "the current activity is passed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlashlightRequests,
    ::testing::Values(
        // lit, toggle, enable -> calls, lit after
        // clang-format off
        FlashCase{false, true,  true,  {"on"},  true},
        FlashCase{true,  true,  true,  {},      true},
        FlashCase{true,  false, true,  {"off"}, false},
        FlashCase{true,  true,  false, {"off"}, false},
        FlashCase{true,  false, false, {},      true},
        FlashCase{false, true,  false, {},      false},
        FlashCase{false, false, true,  {},      false},
        FlashCase{false, false, false, {},      false}),
    // clang-format on
    [](const auto& info) {
        // Every combination of the three inputs gets its own name, for example LitToggleOffEnable,
        // as the suite needs unique ones.
        const FlashCase& c = info.param;
        return std::string(c.lit ? "Lit" : "Dark") + (c.toggle ? "ToggleOn" : "ToggleOff") +
               (c.enable ? "Enable" : "Disable");
    });

TEST_F(MS_GameMangerTest, PausingTheAppPutsTheTorchOutAndResumingLeavesItOut) {
    Controller();
    MS_GameManger::EnableFlashLight(true);
    world.trace().Clear();

    world.SetApplicationPaused(true);
    EXPECT_EQ(FlashlightCalls(), std::vector<std::string>{"off"});
    world.SetApplicationPaused(false);
    // The trace is not cleared after the pause, so the same single "off" means that resuming sent
    // nothing at all.
    EXPECT_EQ(FlashlightCalls(), std::vector<std::string>{"off"});
    EXPECT_FALSE(MS_GameManger::flashLightOnOff());
}

// The request must go out during SetActive itself, as no frame runs before the check.
TEST_F(MS_GameMangerTest, DeactivatingTheControllerPutsTheTorchOut) {
    MS_GameManger& gm = Controller();
    MS_GameManger::EnableFlashLight(true);
    world.trace().Clear();
    gm.gameObject().SetActive(false);
    EXPECT_EQ(FlashlightCalls(), std::vector<std::string>{"off"});
}

// The flag is static, so the first controller's true would carry over to the next scene if
// creating a controller did not reset it.
TEST_F(MS_GameMangerTest, ANewControllerTakesTheTorchToBeOff) {
    Controller();
    MS_GameManger::EnableFlashLight(true);
    ASSERT_TRUE(MS_GameManger::flashLightOnOff());
    Controller();  // the next scene's
    EXPECT_FALSE(MS_GameManger::flashLightOnOff());
}

// The static call is made with no controller in the world, so it must return without sending a
// request or marking the torch as lit.
TEST_F(MS_GameMangerTest, WithoutAControllerTheTorchIsNotAskedAndKeepsItsState) {
    MS_GameManger::EnableFlashLight(true);
    EXPECT_TRUE(FlashlightCalls().empty());
    EXPECT_FALSE(MS_GameManger::flashLightOnOff());
}

// ---- the screen flash and the picker colour -----------------------------------------------

struct ScreenFlashCase {
    bool toggle;
    bool value;
    bool shownBefore;
    bool shownAfter;
};

class ScreenFlash : public MS_GameMangerTest,
                    public ::testing::WithParamInterface<ScreenFlashCase> {};

// With the toggle on, the image takes the passed value; with it off, the image keeps its state. In
// each row the starting state is the opposite of the value, so an ignored request and an obeyed
// one give different results.
TEST_P(ScreenFlash, ShowsOrHidesTheFlashImageOnlyWhileTheToggleIsOn) {
    const ScreenFlashCase& c = GetParam();
    auto& flash = world.CreateObject("Flash").AddComponent<engine::Image>();
    flash.gameObject().SetActive(c.shownBefore);
    MS_GameManger& gm = Controller([&](MS_GameManger& m) { m.FlashImage = &flash; });
    Store("FlashLightToggle", c.toggle ? 1 : 0);

    gm.PlayFlashOnScreen(c.value);
    EXPECT_EQ(flash.gameObject().activeSelf(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenFlash,
                         ::testing::Values(ScreenFlashCase{true, true, false, true},
                                           ScreenFlashCase{true, false, true, false},
                                           ScreenFlashCase{false, true, false, false},
                                           ScreenFlashCase{false, false, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.toggle ? "ToggleOn" : "ToggleOff") +
                                    (info.param.value ? "Show" : "Hide");
                         });

// userColor takes all four channels, but the flash image takes just red, green and blue and keeps
// its own alpha. The second colour has alpha 0.5 against the image's 0.3, which would expose a
// full copy; it also shows that the copy is repeated after the first frame.
TEST_F(MS_GameMangerTest, EveryFrameCopiesThePickerColourToTheItemsAndItsHueToTheFlash) {
    auto& picker = world.CreateObject("Picker").AddComponent<ColorPickerAdvanced>();
    picker.Color = {0.2f, 0.4f, 0.6f, 1};
    auto& flash = world.CreateObject("Flash").AddComponent<engine::Image>();
    flash.color = {1, 1, 1, 0.3f};
    MS_GameManger& gm = Controller([&](MS_GameManger& m) {
        m.colorPicker = &picker;
        m.FlashImage = &flash;
    });
    Frames(1);
    EXPECT_EQ(gm.userColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(flash.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.3f})) << "the designer's strength";

    picker.Color = {1, 0, 0, 0.5f};
    Frames(1);
    EXPECT_EQ(gm.userColor, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(flash.color, (engine::Color{1, 0, 0, 0.3f}));
}

// Three frames run with colorPicker unset, so the per-frame copy must skip both targets instead of
// reading through an empty reference.
TEST_F(MS_GameMangerTest, WithoutAPickerTheColoursStayAsTheyAre) {
    auto& flash = world.CreateObject("Flash").AddComponent<engine::Image>();
    flash.color = {0, 1, 0, 1};
    MS_GameManger& gm = Controller([&](MS_GameManger& m) { m.FlashImage = &flash; });
    Frames(3);
    EXPECT_EQ(gm.userColor, engine::Color::Clear());
    EXPECT_EQ(flash.color, (engine::Color{0, 1, 0, 1}));
}

// ---- statics for the runner ---------------------------------------------------------------

TEST_F(MS_GameMangerTest, TheRunnerReachesTheProcessWideFieldsByName) {
    // The lookups below find the fields by name, so registration has to come first.
    RegisterGameplayStatics();
    const auto* gunId = engine::StaticFields::Find("MS_GameManger.GunId");
    ASSERT_NE(gunId, nullptr);
    gunId->set(4);
    EXPECT_EQ(MS_GameManger::GunId, 4);
    MS_GameManger::GameMode = true;
    EXPECT_EQ(engine::StaticFields::Find("MS_GameManger.GameMode")->get(), true);
    for (const char* name : {"MS_GameManger.LoadingMode", "MS_GameManger.LoadingOn"}) {
        EXPECT_NE(engine::StaticFields::Find(name), nullptr) << name;
    }
}

}  // namespace
