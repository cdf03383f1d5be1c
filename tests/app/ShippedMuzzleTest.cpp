#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedPlay.h"
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "firearms/ArtilleryHandler.h"
#include "firearms/CartridgeFirearm.h"
#include "firearms/FirearmHandler.h"
#include "firearms/MuzzleHandler.h"
#include "firearms/SciFiGun_Handler.h"

namespace {

// World units: a few pixels of the phone's screen at the guns' size. A flash left where the
// muzzle was at rest is off by a tenth of a unit or more at the top of the lightest kick.
constexpr float kOnTheMuzzle = 0.02f;

/// A point carried by the kicking body: where it lies in the body's own frame at rest.
struct Carried {
    std::string what;
    engine::GameObject* object;
    engine::Vector3 inBody;
    engine::Vector3 atRest;  // in the world
    int framesShown = 0;
};

class ShippedMuzzle : public ShippedPlay {
protected:
    void SetUp() override {
        Arrive();
        handler_ = Item().GetComponent<FirearmHandler>();
        ASSERT_NE(handler_, nullptr);
        ASSERT_NE(handler_->baseGunObj.Get(), nullptr);
        animator_ = handler_->baseGunObj.Get();
        body_ = &animator_->transform();
        ASSERT_EQ(animator_->currentState(), "Idle") << "the arrival's reload is not over";
        restPosition_ = body_->localPosition();
        restRotation_ = body_->localRotation();
    }

    /// Where `object` sits on the body at rest, measured before the shot moves anything.
    Carried AtRest(const std::string& what, engine::GameObject* object) {
        EXPECT_NE(object, nullptr) << what;
        const engine::Vector3 at = object ? object->transform().position() : engine::Vector3{};
        return {what, object, body_->InverseTransformPoint(at), at};
    }

    /// The effects of one shot whose source must ride the gun's pose, each with the point of
    /// the body it belongs to. A sci-fi gun shows a copy of its beam; its source is the
    /// template's spot on the barrel.
    std::vector<Carried> ShotSources() {
        std::vector<Carried> out;
        if (auto* gun = dynamic_cast<MuzzleHandler*>(handler_)) {
            out.push_back(AtRest("muzzle flash", gun->MuzzelsEffects.Get()));
        }
        if (auto* gun = dynamic_cast<ArtilleryHandler*>(handler_)) {
            out.push_back(AtRest("blast", gun->ArtillaryEffects.Get()));
        }
        if (auto* gun = dynamic_cast<CartridgeFirearm*>(handler_)) {
            EXPECT_NE(gun->smokeEffect.Get(), nullptr);
            if (gun->smokeEffect) {
                out.push_back(AtRest("smoke", &gun->smokeEffect->gameObject()));
            }
        }
        return out;
    }

    FirearmHandler* handler_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Transform* body_ = nullptr;
    engine::Vector3 restPosition_;
    float restRotation_ = 0;
};

TEST_P(ShippedMuzzle, TheShotsFlashSmokeAndBeamStayOnTheMuzzleInEveryFrameOfTheKick) {
    std::vector<Carried> sources = ShotSources();
    auto* scifi = dynamic_cast<SciFiGun_Handler*>(handler_);
    engine::Vector3 beamAtRest;
    engine::Vector3 beamInBody;
    std::vector<engine::Transform*> beams;
    if (scifi) {
        ASSERT_NE(scifi->MuzzelsEffectsDeafualt.Get(), nullptr);
        ASSERT_NE(scifi->PariclesHolder.Get(), nullptr);
        beamAtRest = scifi->MuzzelsEffectsDeafualt->transform().position();
        beamInBody = body_->InverseTransformPoint(beamAtRest);
        beams = scifi->PariclesHolder->transform().children();
        ASSERT_FALSE(beams.empty()) << "the gun has no beams to show";
    }
    ASSERT_FALSE(sources.empty() && !scifi);

    Tap(kGunTap);
    ASSERT_EQ(animator_->currentState(), "Recoil");
    if (scifi) {
        for (engine::Transform* beam : beams) {
            if (beam->gameObject().activeSelf()) {
                sources.push_back({"beam", &beam->gameObject(), beamInBody, beamAtRest});
            }
        }
        ASSERT_EQ(sources.size(), 1u) << "one beam is shown a shot";
    }
    for (const Carried& c : sources) {
        ASSERT_TRUE(c.object->activeInHierarchy()) << c.what << " is not shown";
    }

    int frames = 0;
    float furthest = 0;  // how far the kick carries the muzzle from its spot at rest
    while (animator_->currentState() == "Recoil") {
        ++frames;
        ASSERT_LE(frames, 120) << "the recoil never ends";
        for (Carried& c : sources) {
            if (!c.object->activeInHierarchy()) {
                continue;
            }
            const engine::Vector3 tip = body_->TransformPoint(c.inBody);
            const engine::Vector3 at = c.object->transform().position();
            EXPECT_NEAR(at.x, tip.x, kOnTheMuzzle) << c.what << " in frame " << frames;
            EXPECT_NEAR(at.y, tip.y, kOnTheMuzzle) << c.what << " in frame " << frames;
            furthest = std::max(furthest, (tip - c.atRest).Length());
            ++c.framesShown;
        }
        Frames(1);
    }
    EXPECT_GT(frames, 3) << "the kick lasts a few frames";
    for (const Carried& c : sources) {
        EXPECT_GE(c.framesShown, 3) << c.what << " is shown through the top of the kick";
    }
    EXPECT_GT(furthest, 5 * kOnTheMuzzle) << "the kick moves the muzzle further than it may stray";
    EXPECT_EQ(body_->localPosition(), restPosition_);
    EXPECT_EQ(body_->localRotation(), restRotation_);
}

INSTANTIATE_TEST_SUITE_P(Guns, ShippedMuzzle, ::testing::ValuesIn(kShippedGuns), ItemName);

}  // namespace
