/*
 * Tells whether the picture needs drawing again by hashing what is on show: UI graphics, enabled
 * world sprites, particle effects and simulated ads. Changed stores the hash it computes, and
 * Drawn marks that stored hash as the one on screen, so Drawn belongs after the Changed call made
 * for the same picture.
 */
#include "app/PictureWatch.h"

#include "app/PictureFingerprint.h"
#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/UiSystem.h"
#include "engine/World.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

std::uint64_t PictureWatch::Fingerprint(std::uint64_t hostOverlays) {
    Fingerprinter f;
    // The caller's own value is hashed too, so a change in it alone asks for a new picture.
    f.Word(hostOverlays);
    f.Vector(world_.screenSize());
    if (const engine::UiSystem* ui = world_.System<engine::UiSystem>()) {
        for (const engine::Graphic* g : ui->DrawOrder()) {
            Look(f, *g);
        }
    }
    const engine::Camera* camera = engine::Camera::main(world_);
    f.Pointer(camera);
    for (const engine::SpriteRenderer* sprite :
         world_.FindObjectsOfType<engine::SpriteRenderer>()) {
        if (sprite->isActiveAndEnabled()) {
            Look(f, *sprite, camera);
        }
    }
    LookAtParticles(f, world_, camera, particles_);
    if (const auto* ads = world_.Service<platform::SimulatedAdNetwork>()) {
        ads->ForEachVisibleView([&f](const platform::SimulatedAdNetwork::Ad& ad) {
            f.Word(ad.handle);
            f.Word(static_cast<std::uint64_t>(ad.format));
            f.Word(static_cast<std::uint64_t>(ad.anchor));
            f.Word(static_cast<std::uint64_t>(ad.size.width));
            f.Word(static_cast<std::uint64_t>(ad.size.height));
            f.Text(ad.adUnit);
        });
        if (const auto& showing = ads->showing()) {
            f.Word(showing->handle);
            f.Word(static_cast<std::uint64_t>(showing->format));
            f.Text(showing->adUnit);
            f.Word(showing->rewardEarned);
            if (showing->format == platform::AdFormat::Rewarded) {
                // Its countdown and its bar move as it is watched.
                f.Double(ads->RewardedSecondsLeft());
            }
        }
    }
    return f.value();
}

// Answers true until the first Drawn, whatever the hash, so the starting value of drawn_ is never
// taken for a real picture.
bool PictureWatch::Changed(std::uint64_t hostOverlays) {
    looked_ = Fingerprint(hostOverlays);
    return !drawnValid_ || looked_ != drawn_;
}

// Takes the hash from the last Changed call and does not look again; what moved in the world since
// then shows up as a change next time.
void PictureWatch::Drawn() {
    drawn_ = looked_;
    drawnValid_ = true;
}

}  // namespace app
