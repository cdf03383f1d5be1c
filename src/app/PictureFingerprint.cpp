/*
 * Feeds a Fingerprinter with the values that decide how UI graphics, world sprites and particle
 * effects appear, so a caller can compare pictures without drawing them. The hash depends on the
 * order of feeding, so the same objects visited in another order give another value. Sprites and
 * effects are placed through the camera, or by their world position when there is none.
 */
#include "app/PictureFingerprint.h"

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace app {

// A graphic that is neither an Image nor a Text adds just its address, colour and alpha.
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
    // With a size of (2, 1) the points are (0, 0), (2, 0) and (0, 1); a turn about the origin
    // leaves the first in place but moves the other two.
    for (const engine::Vector3 p :
         {engine::Vector3{0, 0, 0}, engine::Vector3{size.x, 0, 0}, engine::Vector3{0, size.y, 0}}) {
        const engine::Vector3 world = t.TransformPoint(p);
        f.Vector(camera ? camera->WorldToScreenPoint(world).XY() : world.XY());
    }
}

void LookAtParticles(Fingerprinter& f, engine::World& world, const engine::Camera* camera,
                     std::vector<engine::Particle>& particles) {
    for (const engine::ParticleSystem* effect : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!effect->isActiveAndEnabled()) {
            continue;
        }
        f.Pointer(effect);
        // Its colour tints every puff and dot.
        f.Colour(effect->startColor);
        const int count = effect->ParticleCount();
        // Fed before empty effects are skipped, so the end of the last particle still changes the
        // value.
        f.Word(static_cast<std::uint64_t>(count));
        if (count == 0) {
            continue;
        }
        // Sized particles are fed one by one; with a start size of 0 or less the frame number
        // stands in for them, so the value changes with each new frame while any live.
        if (effect->startSize > 0) {
            effect->Particles(particles);
            for (const engine::Particle& p : particles) {
                f.Vector(p.offset);
                f.Float(p.size);
                f.Float(p.alpha);
            }
        } else {
            // A burst's dots fly on by the frame.
            f.Word(static_cast<std::uint64_t>(world.time().frameCount()));
        }
        // Effects in the UI are placed by their screen rectangle and need no camera.
        if (effect->gameObject().GetComponent<engine::RectTransform>()) {
            f.Rect(engine::RectTransform::ScreenRectOf(effect->gameObject()));
        } else {
            const engine::Vector3 at = effect->transform().position();
            f.Vector(camera ? camera->WorldToScreenPoint(at).XY() : at.XY());
        }
    }
}

}  // namespace app
