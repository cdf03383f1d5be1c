#include "app/PictureWatch.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Bits.h"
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

namespace {

/// FNV-1a over the bits of what is fed: equal frames give equal fingerprints, and a change of
/// any one value (a pixel's worth of movement, a letter, a step of alpha) gives another.
class Fingerprinter {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    void Word(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Word(engine::BitsOf<std::uint32_t>(v == 0 ? 0.0f : v)); }
    void Double(double v) { Word(engine::BitsOf<std::uint64_t>(v == 0 ? 0.0 : v)); }
    void Pointer(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    void Text(const std::string& s) {
        Word(s.size());
        Bytes(s.data(), s.size());
    }
    void Vector(engine::Vector2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Rect(const engine::Rect& r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
    void Colour(const engine::Color& c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Sprite(const engine::Sprite* sprite) {
        Pointer(sprite);
        // A picture the game writes (the colour square) changes under the same sprite.
        if (sprite && sprite->texture()) {
            Word(sprite->texture()->version());
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void Look(Fingerprinter& f, const engine::Graphic& g) {
    f.Pointer(&g);
    f.Colour(g.DrawnColor());
    f.Float(g.EffectiveAlpha());
    if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
        f.Rect(image->ScreenRect());
        f.Sprite(image->sprite.get());
        f.Word(static_cast<std::uint64_t>(image->type));
        f.Word(static_cast<std::uint64_t>(image->fillMethod));
        f.Float(image->fillAmount());
        f.Word(image->preserveAspect);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
        const engine::UiPlacement placement = text->ScreenPlacement();
        f.Rect(placement.rect);
        f.Vector(placement.scale);
        f.Text(text->text);
        f.Word(static_cast<std::uint64_t>(text->fontSize));
        f.Word(static_cast<std::uint64_t>(text->alignment));
    }
}

void Look(Fingerprinter& f, const engine::SpriteRenderer& sprite, const engine::Camera* camera) {
    f.Pointer(&sprite);
    f.Sprite(sprite.sprite.get());
    f.Colour(sprite.color);
    f.Word(sprite.flipX);
    f.Word(sprite.flipY);
    f.Word(static_cast<std::uint64_t>(static_cast<std::int64_t>(sprite.sortingOrder)));
    const engine::Vector2 size = sprite.sprite ? sprite.DrawSize() : sprite.size;
    f.Vector(size);
    // Where three of its points land on the screen: its place, size and turn as seen.
    const engine::Transform& t = sprite.transform();
    for (const engine::Vector3 p :
         {engine::Vector3{0, 0, 0}, engine::Vector3{size.x, 0, 0}, engine::Vector3{0, size.y, 0}}) {
        const engine::Vector3 world = t.TransformPoint(p);
        f.Vector(camera ? camera->WorldToScreenPoint(world).XY() : world.XY());
    }
}

}  // namespace

std::uint64_t PictureWatch::Fingerprint(std::uint64_t hostOverlays) {
    Fingerprinter f;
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
    for (const engine::ParticleSystem* effect :
         world_.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!effect->isActiveAndEnabled()) {
            continue;
        }
        f.Pointer(effect);
        const int count = effect->ParticleCount();
        f.Word(static_cast<std::uint64_t>(count));
        if (count == 0) {
            continue;
        }
        if (effect->startSize > 0) {
            effect->Particles(particles_);
            for (const engine::Particle& p : particles_) {
                f.Vector(p.offset);
                f.Float(p.size);
                f.Float(p.alpha);
            }
        } else {
            // A burst's dots fly on by the frame.
            f.Word(static_cast<std::uint64_t>(world_.time().frameCount()));
        }
        if (effect->gameObject().GetComponent<engine::RectTransform>()) {
            f.Rect(engine::RectTransform::ScreenRectOf(effect->gameObject()));
        } else {
            const engine::Vector3 at = effect->transform().position();
            f.Vector(camera ? camera->WorldToScreenPoint(at).XY() : at.XY());
        }
    }
    if (const auto* ads = world_.Service<platform::SimulatedAdNetwork>()) {
        ads->ForEachVisibleView([&f](const platform::SimulatedAdNetwork::Ad& ad) {
            f.Word(ad.handle);
            f.Word(static_cast<std::uint64_t>(ad.kind));
            f.Word(static_cast<std::uint64_t>(ad.anchor));
            f.Word(static_cast<std::uint64_t>(ad.size.width));
            f.Word(static_cast<std::uint64_t>(ad.size.height));
            f.Text(ad.adUnit);
        });
        if (const auto& showing = ads->showing()) {
            f.Word(showing->handle);
            f.Word(static_cast<std::uint64_t>(showing->kind));
            f.Text(showing->adUnit);
            f.Word(showing->rewardEarned);
            if (showing->kind == platform::AdKind::Rewarded) {
                // Its countdown and its bar move as it is watched.
                f.Double(ads->RewardedSecondsLeft());
            }
        }
    }
    return f.value();
}

bool PictureWatch::Changed(std::uint64_t hostOverlays) {
    looked_ = Fingerprint(hostOverlays);
    return !drawnValid_ || looked_ != drawn_;
}

void PictureWatch::Drawn() {
    drawn_ = looked_;
    drawnValid_ = true;
}

}  // namespace app
