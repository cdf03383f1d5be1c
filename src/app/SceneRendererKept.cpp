#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/ArtRasterizer.h"
#include "app/PictureFingerprint.h"
#include "app/RgbaImage.h"
#include "app/SceneRenderer.h"
#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

// What the scene renderer draws once and lays back: the layer kept of a still scene under a
// veil or of a still backdrop, and the pictures kept with a steady tint multiplied in. Only
// where the renderer draws into a surface the game may write itself (a screenshot's, the
// software window's).

namespace app {

void SceneRenderer::KeepLayerIfStill(std::uint64_t look) {
    if (layer_.StoodStill(look)) {
        SDL_RenderFlush(renderer_);  // what the renderer has queued goes into the surface first
        layer_.Keep(*target_, look, stats_);
    }
}

void SceneRenderer::CopyLayerBack() {
    SDL_RenderFlush(renderer_);
    stats_ = layer_.CopyBack(*target_);
}

bool SceneRenderer::CanTouchTarget() const {
    if (!target_ || target_->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target_)) {
        return false;
    }
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
}

void SceneRenderer::LookAtBackdrop(Fingerprinter& f,
                                   const std::vector<const engine::Graphic*>& backdrop,
                                   const SDL_Rect& screen) const {
    f.Word(static_cast<std::uint64_t>(target_->w));
    f.Word(static_cast<std::uint64_t>(target_->h));
    f.Rect({static_cast<float>(screen.x), static_cast<float>(screen.y),
            static_cast<float>(screen.w), static_cast<float>(screen.h)});
    f.Vector(world_.screenSize());
    f.Word(backdrop.size());
    for (const engine::Graphic* g : backdrop) {
        Look(f, *g);
    }
}

std::uint64_t SceneRenderer::BackdropLook(const std::vector<const engine::Graphic*>& backdrop,
                                          const SDL_Rect& screen) const {
    Fingerprinter f;
    f.Word(kBackdropLayer);
    LookAtBackdrop(f, backdrop, screen);
    return f.value();
}

std::uint64_t SceneRenderer::UnderVeil(const std::vector<const engine::Graphic*>& backdrop,
                                       const std::vector<const engine::Graphic*>& overlay, int veil,
                                       const SDL_Rect& screen) {
    Fingerprinter f;
    f.Word(kVeilLayer);
    LookAtBackdrop(f, backdrop, screen);
    f.Pointer(camera_);
    if (camera_) {
        f.Float(camera_->orthographicSize);
    }
    for (const engine::SpriteRenderer* sprite :
         world_.FindObjectsOfType<engine::SpriteRenderer>()) {
        if (sprite->isActiveAndEnabled()) {
            Look(f, *sprite, camera_);
        }
    }
    LookAtParticles(f, world_, camera_, lookedAt_);
    for (int i = 0; i <= veil; ++i) {
        Look(f, *overlay[static_cast<std::size_t>(i)]);
    }
    return f.value();
}

std::size_t SceneRenderer::steadyTintBytes() const {
    std::size_t bytes = layer_.bytes();
    for (const Steady& s : steady_) {
        bytes += s.picture.bytes();
    }
    return bytes;
}

bool SceneRenderer::DrawSteadyTint(const engine::Image& image, const SDL_Rect& dst,
                                   SDL_Color tint) {
    const std::uint32_t packed = static_cast<std::uint32_t>(tint.r) << 24 |
                                 static_cast<std::uint32_t>(tint.g) << 16 |
                                 static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
    if (!target_ || packed == 0xFFFFFFFFu || image.type == engine::ImageType::Filled ||
        !image.sprite || image.sprite->texture() || image.sprite->art().is_null()) {
        return false;
    }
    tints_[&image] = packed;
    if (auto last = lastTints_.find(&image); last == lastTints_.end() || last->second != packed) {
        return false;  // a tint that changes from frame to frame: a fade
    }
    // The renderer's own copy lands one texel on one pixel, inside its clip, with no scale.
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 ||
        target_->format->format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    auto found = std::find_if(steady_.begin(), steady_.end(), [&](const Steady& s) {
        return s.sprite == image.sprite && s.tint == packed && s.picture.width() == dst.w &&
               s.picture.height() == dst.h;
    });
    if (found == steady_.end()) {
        RgbaImage art;
        try {
            art = ArtRasterizer::Rasterize(image.sprite->art(), dst.w, dst.h);
        } catch (const std::invalid_argument&) {
            return false;
        }
        steady_.push_front({image.sprite, packed, SteadyTint(art, tint)});
        std::size_t held = 0;
        for (const Steady& kept : steady_) {
            held += kept.picture.bytes();
        }
        // The one just made stays, as the art cache keeps its newest texture.
        while (steady_.size() > 1 && (steady_.size() > kMostSteady || held > kSteadyBudget)) {
            held -= steady_.back().picture.bytes();
            steady_.pop_back();
        }
        found = steady_.begin();
    } else {
        steady_.splice(steady_.begin(), steady_, found);
    }
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderGetClipRect(renderer_, &clip);
    }
    // What the renderer has queued goes into the surface first, so this lies over it.
    SDL_RenderFlush(renderer_);
    found->picture.BlendOnto(*target_, dst.x, dst.y, clip);
    return true;
}

}  // namespace app
