/*
 * Checks how guns build, reuse and walk through their pools of shot effects. Each test builds a
 * design, spawns the gun in the simulated world, then drives it by choosing modes and tapping the
 * trigger. Afterwards it reads the gun's pool, the active flags of the effects and the effect
 * counter. Hand guns and artillery keep their pool in a list that a mode switch can replace, while
 * the sci-fi gun adds children to a holder object. Order matters: mode changes come before the
 * pool is read, because they may swap or enlarge it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "firearms/FirearmWorld.h"

namespace {

int CountNamed(const engine::Transform& parent, const std::string& prefix) {
    int count = 0;
    for (const engine::Transform* child : parent.children()) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test that doesn't scan the rest.
        count += child->gameObject().name().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

void ExpectPlacedLike(const engine::GameObject& copy, const engine::GameObject& original) {
    EXPECT_FLOAT_EQ(copy.transform().position().x, original.transform().position().x);
    EXPECT_FLOAT_EQ(copy.transform().position().y, original.transform().position().y);
    EXPECT_FLOAT_EQ(copy.transform().rotation(), original.transform().rotation());
    // Compares addresses: without it, a pool holding the template itself would pass the placement
    // checks.
    EXPECT_NE(&copy, &original);
}

// ---- the cartridge pool of hand guns and artillery -----------------------------------------

struct CartridgePoolCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique within the suite and
    // free of spaces or punctuation.
    const char* name;
    GunClass type;
    int firePerMinute;
    int switchesToAutomatic;
    std::size_t poolSize;
    // Counts copies from earlier rebuilds too, so it can exceed poolSize.
    int copiesUnderGun;
};

// GoogleTest uses this to show the parameter in its output; otherwise it would print the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const CartridgePoolCase& c) {
    return os << c.name;
}

class CartridgePool : public FirearmWorld,
                      public ::testing::WithParamInterface<CartridgePoolCase> {};

TEST_P(CartridgePool, EachSwitchToAutomaticRebuildsItUntilItHoldsTen) {
    const CartridgePoolCase& c = GetParam();
    GunDesign design = Gun(c.type, c.firePerMinute);
    // Starts with two designer effects, so the checks below prove replacement: even the empty pool
    // at rate 20 has lost them.
    design.designerPool = 2;
    auto& gun = static_cast<CartridgeFirearm&>(Spawn(design));
    for (int i = 0; i < c.switchesToAutomatic; ++i) {
        ChooseMode(1);
        // Leaves the mode again so that the next pass is a fresh switch. A pass adds one batch at
        // most: three passes at rate 120 leave 12 copies, not 24.
        ChooseMode(0);
    }

    ASSERT_EQ(gun.BulletDrop.size(), c.poolSize);
    const engine::GameObject& body = gun.baseGunObj->gameObject();
    const engine::GameObject& original = *gun.bulletEffectDeafualt;
    for (std::size_t i = 0; i < gun.BulletDrop.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(gun.BulletDrop[i]);
        const engine::GameObject& effect = *gun.BulletDrop[i];
        EXPECT_EQ(effect.name(), "ButtleEffect" + std::to_string(i));
        EXPECT_EQ(effect.transform().parent(), &body.transform());
        EXPECT_FALSE(effect.activeSelf());  // as the template is: a shot lights it
        ExpectPlacedLike(effect, original);
    }
    // Replaced copies stay under the gun and numbering restarts at 0, so names can repeat.
    // Designer effects are named differently and are not counted.
    EXPECT_EQ(CountNamed(body.transform(), "ButtleEffect"), c.copiesUnderGun);
}

// The expected size is the rate divided by 30, rounded down: 120 gives 4, 330 gives 11 and 20
// gives 0. A pool of ten or more survives the next switch, so its copy count stops growing.
INSTANTIATE_TEST_SUITE_P(
    Rates, CartridgePool,
    ::testing::Values(CartridgePoolCase{"FourAt120", GunClass::Muzzle, 120, 1, 4, 4},
                      CartridgePoolCase{"OldCopiesStay", GunClass::Muzzle, 120, 3, 4, 12},
                      CartridgePoolCase{"TenAt300", GunClass::Muzzle, 300, 1, 10, 10},
                      CartridgePoolCase{"TenIsKept", GunClass::Muzzle, 300, 2, 10, 10},
                      CartridgePoolCase{"NoneBelow30", GunClass::Muzzle, 20, 1, 0, 0},
                      CartridgePoolCase{"ArtilleryAlike", GunClass::Artillery, 120, 2, 4, 8},
                      CartridgePoolCase{"ElevenIsKept", GunClass::Artillery, 330, 2, 11, 11}),
    [](const auto& info) { return std::string(info.param.name); });

class Pools : public FirearmWorld {};

// No mode is chosen after spawning, so this also shows that start-up alone leaves the designer's
// list in place.
TEST_F(Pools, TheDesignersPoolServesUntilTheFirstSwitch) {
    GunDesign design = Gun(GunClass::Muzzle);
    design.designerPool = 3;
    auto& gun = static_cast<CartridgeFirearm&>(Spawn(design));
    ASSERT_EQ(gun.BulletDrop.size(), 3u);
    EXPECT_EQ(gun.BulletDrop[0]->name(), "Designer0");
    Tap();
    EXPECT_TRUE(gun.BulletDrop[0]->activeSelf());
    EXPECT_EQ(gun.EffectCounter(), 1);
}

// ---- the sci-fi holder --------------------------------------------------------------------

struct HolderCase {
    const char* name;
    int firePerMinute;
    int modeChanges;
    int children;
};

std::ostream& operator<<(std::ostream& os, const HolderCase& c) {
    return os << c.name;
}

class Holder : public FirearmWorld, public ::testing::WithParamInterface<HolderCase> {};

// A batch is added whole whenever fewer than twenty children exist, so the total can overshoot. At
// rate 90 a batch is 3: start-up gives 6, five changes give 21. At 330 two batches of 11 already
// make 22, and a further change adds nothing.
TEST_P(Holder, GrowsOnEveryModeChangeUntilItHoldsTwenty) {
    const HolderCase& c = GetParam();
    auto& gun = static_cast<SciFiGun_Handler&>(Spawn(Gun(GunClass::SciFi, c.firePerMinute)));
    for (int i = 0; i < c.modeChanges; ++i) {
        // Cycles through modes 0, 1 and 2, since a change to any of them can add a batch.
        ChooseMode(i % 3);
    }
    const engine::Transform& holder = gun.PariclesHolder->transform();
    ASSERT_EQ(holder.childCount(), c.children);
    for (const engine::Transform* child : holder.children()) {
        EXPECT_EQ(child->gameObject().name(), "Beam");
        ExpectPlacedLike(child->gameObject(), *gun.MuzzelsEffectsDeafualt);
    }
}

// Start-up adds a batch twice: once when the gun is set up and once when its first frame
// chooses single-tap mode.
INSTANTIATE_TEST_SUITE_P(Rates, Holder,
                         ::testing::Values(HolderCase{"TwoBatchesAtStart", 120, 0, 8},
                                           HolderCase{"FullAtTwenty", 120, 3, 20},
                                           HolderCase{"StaysAtTwenty", 120, 5, 20},
                                           HolderCase{"OneBatchPastTwenty", 90, 5, 21},
                                           HolderCase{"BigBatches", 330, 1, 22},
                                           HolderCase{"NoneBelow30", 20, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the effect counter -------------------------------------------------------------------

struct CounterCase {
    const char* name;
    GunClass type;
    int poolSize;
};

std::ostream& operator<<(std::ostream& os, const CounterCase& c) {
    return os << c.name;
}

class Counter : public FirearmWorld, public ::testing::WithParamInterface<CounterCase> {
protected:
    // Hand guns and artillery get their four copies from a mode switch. The sci-fi gun skips it
    // because start-up has already filled its holder with eight, and a switch would add more.
    void SetUpPool() {
        GunDesign design = Gun(GetParam().type);
        // Enough for the ten taps of the longest test.
        design.bulletsCount = 10;
        Spawn(design);
        if (GetParam().type != GunClass::SciFi) {
            ChooseMode(1);
            ChooseMode(0);
        }
    }
    // Lists the effects in the order shots use them. Call it after SetUpPool, as the pointers are
    // a snapshot that a later mode change would leave outdated.
    std::vector<engine::GameObject*> Pool() {
        std::vector<engine::GameObject*> pool;
        if (auto* cartridge = dynamic_cast<CartridgeFirearm*>(&gun())) {
            for (const auto& effect : cartridge->BulletDrop) {
                pool.push_back(effect.Get());
            }
        } else {
            for (engine::Transform* child :
                 gunAs<SciFiGun_Handler>().PariclesHolder->transform().children()) {
                pool.push_back(&child->gameObject());
            }
        }
        return pool;
    }
};

TEST_P(Counter, ShotsLightThePoolInTurnAndWrapAtItsEnd) {
    SetUpPool();
    const std::vector<engine::GameObject*> pool = Pool();
    ASSERT_EQ(static_cast<int>(pool.size()), GetParam().poolSize);
    for (int shot = 0; shot < 10; ++shot) {
        SCOPED_TRACE(shot);
        for (engine::GameObject* effect : pool) {
            // Clears what earlier shots lit, so that the list below holds this shot's effect
            // alone.
            effect->SetActive(false);
        }
        Tap();
        std::vector<int> lit;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (pool[i]->activeSelf()) {
                lit.push_back(static_cast<int>(i));
            }
        }
        // With a pool of 4, shot 5 lights index 1 and moves the counter to 2; shot 7 lights index
        // 3 and wraps it to 0.
        EXPECT_EQ(lit, std::vector<int>{shot % GetParam().poolSize});
        EXPECT_EQ(gun().EffectCounter(), (shot + 1) % GetParam().poolSize);
        Frames(30);
    }
}

TEST_P(Counter, WritingAValueOutsideThePoolReadsBackZero) {
    SetUpPool();
    const int size = GetParam().poolSize;
    // Writing size right after 1 shows that a value out of range resets the counter; were it
    // ignored, 1 would be read back.
    const struct {
        int written;
        int read;
    } cases[] = {{0, 0}, {size - 1, size - 1}, {1, 1}, {size, 0}, {size + 5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        gun().EffectCounter(c.written);
        EXPECT_EQ(gun().EffectCounter(), c.read);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Counter,
                         ::testing::Values(CounterCase{"HandGun", GunClass::Muzzle, 4},
                                           CounterCase{"Artillery", GunClass::Artillery, 4},
                                           CounterCase{"SciFi", GunClass::SciFi, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PastPoolCase {
    const char* name;
    GunClass type;
    // Read after the shot that found the counter past the pool's end.
    int counterAfterShot;
    std::size_t litBySecondShot;
};

std::ostream& operator<<(std::ostream& os, const PastPoolCase& c) {
    return os << c.name;
}

class PastPool : public FirearmWorld, public ::testing::WithParamInterface<PastPoolCase> {};

// The designer's pool of six is replaced by four copies while the counter points at the sixth.
TEST_P(PastPool, AShotPastTheShrunkPoolShowsNoCartridge) {
    const PastPoolCase& c = GetParam();
    GunDesign design = Gun(c.type);
    design.designerPool = 6;
    auto& gun = static_cast<CartridgeFirearm&>(Spawn(design));
    gun.EffectCounter(5);
    ASSERT_EQ(gun.EffectCounter(), 5);
    // Copied before the switch, which replaces the gun's own list, so that the old effects can
    // still be checked.
    const std::vector<engine::Ref<engine::GameObject>> designer = gun.BulletDrop;
    ChooseMode(1);
    ChooseMode(0);
    ASSERT_EQ(gun.BulletDrop.size(), 4u);

    Tap();
    for (const auto& effect : designer) {
        EXPECT_FALSE(effect->activeSelf());
    }
    for (const auto& effect : gun.BulletDrop) {
        EXPECT_FALSE(effect->activeSelf());
    }
    EXPECT_EQ(gun.EffectCounter(), c.counterAfterShot);
    // The shot itself still counts, though no cartridge was shown.
    EXPECT_EQ(Shots(), 1u);

    // Gives the gun time to be ready for another shot.
    Frames(30);
    Tap();
    for (std::size_t i = 0; i < gun.BulletDrop.size(); ++i) {
        EXPECT_EQ(gun.BulletDrop[i]->activeSelf(), i == c.litBySecondShot) << i;
    }
}

// Both guns fire with the counter at 5 and a pool of 4. The hand gun then reads 1, so its second
// shot lights index 1; artillery reads 0 and lights index 0.
INSTANTIATE_TEST_SUITE_P(
    Variants, PastPool,
    ::testing::Values(PastPoolCase{"HandGunRestartsAtOnce", GunClass::Muzzle, 1, 1},
                      PastPoolCase{"ArtilleryWrapsAtTheEnd", GunClass::Artillery, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Rate 20 yields an empty pool, where there is no index to light or wrap. Both shots must still
// count, with the counter unmoved and no error logged.
TEST_F(Pools, ShotsWithoutCartridgeEffectsKeepTheCounterAtZero) {
    auto& gun = static_cast<CartridgeFirearm&>(Spawn(Gun(GunClass::Muzzle, 20)));
    ChooseMode(1);
    ChooseMode(0);
    ASSERT_TRUE(gun.BulletDrop.empty());
    Tap();
    Frames(30);
    Tap();
    EXPECT_EQ(Shots(), 2u);
    EXPECT_EQ(gun.EffectCounter(), 0);
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
