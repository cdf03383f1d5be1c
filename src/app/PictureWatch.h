#pragma once

#include <cstdint>
#include <vector>

#include "engine/ParticleSystem.h"

namespace engine {
class World;
}

namespace app {

/// Tells whether the frame about to be drawn would show anything other than the last one drawn,
/// so a host draws and presents only then: a still screen costs next to nothing, a moving one
/// is drawn on every frame it moves.
///
/// It compares a fingerprint of everything a frame shows: the interface's images and texts
/// (where, what, in what colour and how seen), the world's sprites as the main camera sees
/// them, the particles of playing effects, the ads the local network has on screen, and what
/// the host shows over the game, which the host passes in (its toasts, rumble, torch). What the
/// world cannot know (the window exposed, resized) the host reports with Invalidate.
class PictureWatch {
public:
    explicit PictureWatch(engine::World& world) : world_(world) {}

    /// Whether the picture has changed since the last one drawn. `hostOverlays` is a
    /// fingerprint of what the host draws over the game (Overlays::Fingerprint on the desktop).
    bool Changed(std::uint64_t hostOverlays = 0);
    /// The host drew the frame Changed last looked at.
    void Drawn();
    /// The last picture is lost or must be drawn again anyway (the window exposed or resized).
    void Invalidate() { drawnValid_ = false; }

    /// The fingerprint of the frame as it stands.
    std::uint64_t Fingerprint(std::uint64_t hostOverlays = 0);

private:
    engine::World& world_;
    std::uint64_t looked_ = 0;
    std::uint64_t drawn_ = 0;
    bool drawnValid_ = false;
    // Kept from frame to frame so looking at a cloud allocates nothing once it has been seen.
    std::vector<engine::Particle> particles_;
};

}  // namespace app
