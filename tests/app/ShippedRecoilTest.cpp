/*
 * Checks the shipped guns' recoil from the prefab files alone and by firing the guns in the real
 * gameplay scene. The file test compares recoil values along a table sorted by weight, which also
 * supplies the scene tests with their parameters. The scene fixtures share one SetUp that requires
 * Idle and stores the rest pose, and the later checks measure against that pose. The order of
 * states is read from the trace, so a test clears it just before the action it judges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ShippedPlay.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "firearms/FirearmHandler.h"

namespace {

// Every shipped gun, lightest first, with what its real counterpart weighs unloaded (kg).
struct Weighed {
    CatalogueItem item;
    double kilograms;
};

// Keep the rows in strictly rising weight: the size test compares neighbours only, and a row out
// of place or two equal weights stops it. The weights give the order and nothing more; recoil need
// not grow in proportion.
const Weighed kGunsByWeight[] = {
    {{"Pistol", WeaponType::HandGun, 0, "guns/pistol.json"}, 0.7},
    {{"Revolver", WeaponType::HandGun, 1, "guns/revolver.json"}, 1.1},
    {{"MachinePistol", WeaponType::HandGun, 3, "guns/machine_pistol.json"}, 1.5},
    {{"DesertEagle", WeaponType::HandGun, 2, "guns/desert_eagle.json"}, 2.0},
    {{"PlasmaBlaster", WeaponType::SciGun, 0, "guns/plasma_blaster.json"}, 2.5},
    {{"Carbine", WeaponType::Rifles, 1, "guns/carbine.json"}, 2.7},
    {{"AssaultRifle", WeaponType::Rifles, 0, "guns/assault_rifle.json"}, 3.5},
    {{"LaserRifle", WeaponType::SciGun, 1, "guns/laser_rifle.json"}, 4.0},
    {{"BattleRifle", WeaponType::Rifles, 2, "guns/battle_rifle.json"}, 4.4},
    {{"MarksmanRifle", WeaponType::Sniper, 1, "guns/marksman_rifle.json"}, 5.0},
    {{"SniperRifle", WeaponType::Sniper, 0, "guns/sniper_rifle.json"}, 6.5},
    {{"RocketLauncher", WeaponType::Artillery, 1, "guns/rocket_launcher.json"}, 7.0},
    {{"IonCannon", WeaponType::SciGun, 2, "guns/ion_cannon.json"}, 9.0},
    {{"AntiMaterielRifle", WeaponType::Sniper, 2, "guns/anti_materiel_rifle.json"}, 13.0},
    {{"Howitzer", WeaponType::Artillery, 0, "guns/howitzer.json"}, 1800.0},
};

// Runs when the tests are registered, before a fixture exists, so it reads the prefab files
// directly. With true it keeps the guns whose first component is a MuzzleHandler, in table order.
// A missing or malformed file makes parse throw.
std::vector<CatalogueItem> Guns(bool withActionOnly) {
    std::vector<CatalogueItem> out;
    for (const Weighed& w : kGunsByWeight) {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + w.item.prefab);
        const auto prefab = nlohmann::json::parse(in);
        const bool cartridges = prefab["root"]["components"][0]["type"] == "MuzzleHandler";
        if (!withActionOnly || cartridges) {
            out.push_back(w.item);
        }
    }
    return out;
}

double RecoilOf(const char* prefab) {
    std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + prefab);
    return nlohmann::json::parse(in)["root"]["components"][0]["fields"]["recoil"].get<double>();
}

TEST(ShippedRecoil, SizesFollowTheGunsWeightsAndTheTableHoldsEveryGun) {
    std::set<std::string> listed;
    for (std::size_t i = 0; i < std::size(kGunsByWeight); ++i) {
        listed.insert(kGunsByWeight[i].item.prefab);
        if (i == 0) {
            continue;
        }
        const Weighed& lighter = kGunsByWeight[i - 1];
        const Weighed& heavier = kGunsByWeight[i];
        ASSERT_LT(lighter.kilograms, heavier.kilograms) << "the table is in weight order";
        EXPECT_LT(RecoilOf(lighter.item.prefab), RecoilOf(heavier.item.prefab))
            << heavier.item.name << " kicks no more than " << lighter.item.name;
    }
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PRANK_CONTENT_DIR) / "prefabs" / "guns")) {
        shipped.insert("guns/" + entry.path().filename().string());
    }
    // Set equality works both ways: a prefab file without a row fails, and so does a row without a
    // file.
    EXPECT_EQ(listed, shipped);
}

/// One shipped gun in the gameplay scene, its animator and the clips it plays.
class ShippedGunMotion : public ShippedPlay {
protected:
    void SetUp() override {
        Arrive();
        handler_ = Item().GetComponent<FirearmHandler>();
        ASSERT_NE(handler_, nullptr);
        animator_ = handler_->baseGunObj.Get();
        ASSERT_NE(animator_, nullptr);
        ASSERT_NE(animator_->controller(), nullptr) << "the gun's animator has no clips";
        // The pose read below counts as rest only because the state is Idle; taken during the
        // reload it would spoil the later comparisons.
        ASSERT_EQ(animator_->currentState(), "Idle") << "the arrival's reload is not over";
        body_ = &animator_->transform();
        // Null for a gun with no such child: the recoil test then skips its action checks, while
        // the lock test demands one.
        action_ = body_->Find("Action");
        rest_ = body_->localPosition();
        restRotation_ = body_->localRotation();
        if (action_) {
            actionRest_ = action_->localPosition();
        }
    }

    // Works in two steps: the state's name gives its index, and the state holds an index into the
    // controller's clip list. The reference points into the controller, so it must not outlive it.
    const engine::AnimationClip& ClipOf(const std::string& state) const {
        const engine::AnimatorController& c = *animator_->controller();
        const int index = c.StateIndex(state);
        EXPECT_GE(index, 0) << state;
        const int clip = c.states[static_cast<std::size_t>(index)].clip;
        EXPECT_GE(clip, 0) << state;
        return c.clips[static_cast<std::size_t>(clip)];
    }
    static const engine::Track* TrackOf(const engine::AnimationClip& clip, const char* path,
                                        engine::AnimatedProperty property) {
        for (const engine::Track& t : clip.tracks) {
            if (t.path == path && t.property == property) {
                return &t;
            }
        }
        return nullptr;
    }
    // Lists the states in trace order since the last Clear, for the gun's body only, as other
    // animators may write to the same trace.
    std::vector<std::string> StatesEntered() {
        std::vector<std::string> out;
        for (const auto& e : world().trace().Named("animator.state")) {
            if (e.data["object"] == body_->gameObject().Path()) {
                out.push_back(e.data["state"]);
            }
        }
        return out;
    }

    FirearmHandler* handler_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Transform* body_ = nullptr;
    engine::Transform* action_ = nullptr;
    engine::Vector3 rest_;
    float restRotation_ = 0;
    engine::Vector3 actionRest_;
};

class ShippedGunRecoil : public ShippedGunMotion {};

TEST_P(ShippedGunRecoil, ASingleShotKicksByTheGunsRecoilAndIsBackAtRestWithinTheClip) {
    const engine::AnimationClip& clip = ClipOf("Recoil");
    const engine::Track* kick = TrackOf(clip, ".", engine::AnimatedProperty::LocalPosition);
    const engine::Track* lift = TrackOf(clip, ".", engine::AnimatedProperty::LocalRotation);
    ASSERT_TRUE(kick && lift) << "the recoil clip moves the gun back and its muzzle up";
    const float recoil = handler_->recoil;
    EXPECT_FLOAT_EQ(recoil, static_cast<float>(RecoilOf(item().prefab)));

    world().trace().Clear();
    Tap(kGunTap);
    ASSERT_EQ(animator_->currentState(), "Recoil");
    EXPECT_EQ(StatesEntered(), std::vector<std::string>{"Recoil"});

    float deepest = 0;
    float highest = 0;
    float actionDeepest = 0;
    int frames = 0;
    while (animator_->currentState() == "Recoil") {
        Frames(1);
        ++frames;
        // For a clip of 0.26 s, 0.26 * 60 = 15.6 is cut to 15, so 17 frames are allowed before the
        // test gives up.
        ASSERT_LE(frames, static_cast<int>(clip.length / kFrame) + 2) << "the recoil never ends";
        // The step may have ended the recoil; stateTime would then belong to the next state and
        // must not be used to sample this clip.
        if (animator_->currentState() != "Recoil") {
            break;
        }
        // Each frame's pose is the clip's, scaled by the gun's recoil.
        float v[4];
        // The clip holds offsets from the rest pose for a recoil of 1, so an x offset of -0.2 at a
        // recoil of 0.5 puts the body 0.1 behind its rest.
        kick->Sample(animator_->stateTime(), v);
        EXPECT_FLOAT_EQ(body_->localPosition().x, rest_.x + v[0] * recoil);
        EXPECT_FLOAT_EQ(body_->localPosition().y, rest_.y + v[1] * recoil);
        lift->Sample(animator_->stateTime(), v);
        EXPECT_FLOAT_EQ(body_->localRotation(), restRotation_ + v[0] * recoil);
        // Back is towards negative x, so the depth is rest minus current; starting from 0 ignores
        // any swing forward of rest.
        deepest = std::max(deepest, rest_.x - body_->localPosition().x);
        highest = std::max(highest, body_->localRotation() - restRotation_);
        if (action_) {
            actionDeepest = std::max(actionDeepest, actionRest_.x - action_->localPosition().x);
        }
    }
    // The limits scale with the gun: at a recoil of 0.5 the body must go back more than 0.04 and
    // turn by more than 1.
    EXPECT_GT(deepest, 0.08f * recoil) << "the gun kicks back";
    EXPECT_GT(highest, 2.0f * recoil) << "its muzzle rises";
    if (action_) {
        EXPECT_GT(actionDeepest, 0.2f * recoil) << "the slide or bolt cycles";
    }
    EXPECT_EQ(animator_->currentState(), "Idle");
    // The end of the state is seen only at a frame boundary, so up to one frame beyond the clip's
    // length is allowed.
    EXPECT_LE(frames * kFrame, clip.length + kFrame);
    EXPECT_EQ(body_->localPosition(), rest_);
    EXPECT_EQ(body_->localRotation(), restRotation_);
    if (action_) {
        EXPECT_EQ(action_->localPosition(), actionRest_);
    }
    EXPECT_EQ(StatesEntered(), (std::vector<std::string>{"Recoil", "Idle"}));
}

class ShippedGunLock : public ShippedGunMotion {};

TEST_P(ShippedGunLock, TheLastRoundHoldsTheActionBackUntilTheGunIsReloaded) {
    ASSERT_NE(action_, nullptr) << "a cartridge gun has a slide or bolt";
    const int rounds = handler_->bulletsCount;
    for (int i = 0; i < rounds; ++i) {
        Tap(kGunTap);
        Seconds(0.4);
        // With 3 rounds, the action must be home after rounds 1 and 2; after the third it is
        // checked below as locked.
        if (i + 1 < rounds) {
            ASSERT_EQ(animator_->currentState(), "Idle") << "after round " << i + 1;
            ASSERT_EQ(action_->localPosition(), actionRest_);
        }
    }
    EXPECT_EQ(animator_->currentState(), "SlideLocked");
    EXPECT_LT(action_->localPosition().x, actionRest_.x - 0.15f);
    EXPECT_EQ(body_->localPosition(), rest_) << "the gun itself has come back";
    // The longer wait tells an action that is held from one that is merely slow to return.
    Seconds(2);
    EXPECT_LT(action_->localPosition().x, actionRest_.x - 0.15f) << "and the slide stays back";

    Tap(kGunTap);  // the empty gun asks for a reload
    Seconds(0.5);
    // Cleared only after the empty tap, so the list holds just what follows the press of the
    // reload button.
    world().trace().Clear();
    Click("Canvas/ReloadPanel/Body/Reload");
    Seconds(1);
    EXPECT_EQ(StatesEntered(), (std::vector<std::string>{"Reload", "Idle"}));
    EXPECT_EQ(action_->localPosition(), actionRest_);
    EXPECT_EQ(body_->localRotation(), restRotation_);
}

INSTANTIATE_TEST_SUITE_P(Guns, ShippedGunRecoil, ::testing::ValuesIn(Guns(false)), ItemName);
INSTANTIATE_TEST_SUITE_P(Guns, ShippedGunLock, ::testing::ValuesIn(Guns(true)), ItemName);

}  // namespace
