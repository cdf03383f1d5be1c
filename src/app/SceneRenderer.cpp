#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ArtRasterizer.h"
#include "app/FontLocator.h"
#include "app/Letterbox.h"
#include "app/PictureFingerprint.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265f;
// A burst is drawn, not simulated: dots fly out from the effect over this many frames and
// start again, each on its own path.
constexpr float kBurstFrames = 24;
// In screen pixels of the 1080-wide screen.
constexpr float kBurstReach = 100;
// Diameter of a dot as it sets out, in those same pixels; it shrinks towards half of this during
// the flight.
constexpr float kDotSize = 18;
// An effect with more particles alive than this would only draw a blob.
constexpr int kMostDots = 160;

// Out-of-range colours are clamped first, since a value past 255 would wrap round in a Uint8. For
// example, 0.5 becomes 127.5 and rounds to 128, and 1.7 becomes 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// SDL keeps these values on the texture until they are set again, and one texture can serve many
// draws, so whoever draws must tint first or inherit the last user's colour. Alpha is a separate
// argument because images and texts pass their effective alpha in place of the colour's own.
void Tint(SDL_Texture* texture, const engine::Color& colour, float alpha) {
    SDL_SetTextureColorMod(texture, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    SDL_SetTextureAlphaMod(texture, ToByte(alpha));
}

/// A rectangle of one colour, blended only where it lets something through.
void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, const engine::Color& colour, Uint8 alpha) {
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), alpha);
    SDL_RenderFillRect(renderer, &rect);
}

/// The side a puff or a dot of `size` pixels is drawn at: whole pixels while small, then steps
/// of 4 %, too small to see on a soft shape that grows, so that a handful of textures serve
/// every size and each is copied as it is, never stretched.
int PreparedSide(float size) {
    constexpr float kStep = 1.04f;
    constexpr float kWhole = 24;
    if (size <= kWhole) {
        return std::max(1, static_cast<int>(std::lround(size)));
    }
    const float steps = std::round(std::log(size / kWhole) / std::log(kStep));
    return static_cast<int>(std::lround(kWhole * std::pow(kStep, steps)));
}

/// A square of `side` pixels around a centre, on whole pixels.
SDL_Rect SquareAround(float x, float y, int side) {
    return {static_cast<int>(std::lround(x - static_cast<float>(side) / 2)),
            static_cast<int>(std::lround(y - static_cast<float>(side) / 2)), side, side};
}

std::uint64_t Mix(std::uint64_t x) {
    // splitmix64: neighbouring ids and indices land far apart.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Takes the top 24 bits, as many as a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1. The largest is 16777215 / 16777216.
float Unit(std::uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

// Shape coordinates are in a 64 by 64 box, so a circle at 32, 32 with radius 32 just touches all
// four sides.
std::shared_ptr<const engine::Sprite> MakeArt(const char* name, nlohmann::json shapes) {
    nlohmann::json art = {{"width", 64}, {"height", 64}, {"shapes", std::move(shapes)}};
    return std::make_shared<engine::Sprite>(name, 64.0f, 64.0f, 100.0f, std::move(art));
}

/// A rectangle of the screen (pixels from the bottom-left) in the output's pixels, its edges
/// on whole pixels so art drawn at that size lands one texel on one pixel.
SDL_Rect ToDrawable(const engine::Rect& r, const Letterbox& box) {
    // The game's y runs up and the output's runs down, so the top left corner is at r.y +
    // r.height.
    const engine::Vector2 a = box.ToDrawable({r.x, r.y + r.height});
    const engine::Vector2 b = box.ToDrawable({r.x + r.width, r.y});
    const int left = static_cast<int>(std::lround(a.x));
    const int top = static_cast<int>(std::lround(a.y));
    // The size is the difference of rounded edges, not a rounded size, so rectangles that share an
    // edge meet without a gap or overlap. Edges at 10.4 and 20.6 give left 10 and width 11, though
    // the exact width is 10.2.
    return {left, top, static_cast<int>(std::lround(b.x)) - left,
            static_cast<int>(std::lround(b.y)) - top};
}

/// The part of a Filled image's rectangle a clockwise sweep from the top shows, as a fan of
/// triangles over the unit square (y up).
std::vector<engine::Vector2> RadialFan(float amount) {
    // Holds only the outer points; the caller adds the centre to each triangle. An amount of 0.25
    // ends at a right angle and gives (0.5, 1), (1, 1) and (1, 0.5), which is the top right
    // quarter.
    std::vector<engine::Vector2> outline;
    const float end = amount * 2 * kPi;
    auto edgePoint = [](float angle) {
        const float dx = std::sin(angle);
        const float dy = std::cos(angle);
        // Stretches the direction until its longer part reaches 0.5, which is the side of the
        // square. At 45 degrees both parts are about 0.707, so the point is the corner (1, 1).
        // Sine and cosine are never both zero, so the division holds for every angle.
        const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return engine::Vector2{0.5f + dx * reach, 0.5f + dy * reach};
    };
    outline.push_back(edgePoint(0));
    // The square's corners, clockwise from the top-right one, bend the outline.
    for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
        // A corner exactly at the end of the sweep is left out here, because the last point below
        // already lands on it.
        if (corner < end) {
            outline.push_back(edgePoint(corner));
        }
    }
    outline.push_back(edgePoint(end));
    return outline;
}

TextTextures::Align HorizontalOf(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    switch (a) {
        case A::UpperLeft:
        case A::MiddleLeft:
        case A::LowerLeft:
            return TextTextures::Align::Left;
        case A::UpperRight:
        case A::MiddleRight:
        case A::LowerRight:
            return TextTextures::Align::Right;
        default:
            return TextTextures::Align::Center;
    }
}

/// 0 at the top of the rectangle, 1 at the bottom, 0.5 between.
float VerticalOf(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    // The result is the share of the spare height that goes above the text.
    switch (a) {
        case A::UpperLeft:
        case A::UpperCenter:
        case A::UpperRight:
            return 0;
        case A::LowerLeft:
        case A::LowerCenter:
        case A::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

/// A round puff whose edge melts away: eight rings of falling opacity laid over each other,
/// each ring's edge softened over four of the puff's 64 units. It is laid as one thin ring per
/// unit of radius, so that drawn at any size, however large, no ring's edge shows.
nlohmann::json SoftPuff() {
    constexpr int kRings = 8;
    auto rings = [](float r) {
        float seen = 0;
        for (int i = 0; i < kRings; ++i) {
            if (r < static_cast<float>(32 - i * 4)) {
                seen = 1 - (1 - seen) * (1 - static_cast<float>(18 + i * 3) / 255);
            }
        }
        return seen;
    };
    auto softened = [&rings](float r) {
        constexpr int kSamples = 40;
        float sum = 0;
        for (int k = 0; k < kSamples; ++k) {
            sum += rings(r - 2 + 4 * (static_cast<float>(k) + 0.5f) / kSamples);
        }
        return sum / kSamples;
    };
    nlohmann::json shapes = nlohmann::json::array();
    float laid = 0;
    for (int radius = 32; radius > 0; --radius) {
        const float wanted = softened(static_cast<float>(radius) - 0.5f);
        const float alpha = wanted > laid ? 1 - (1 - wanted) / (1 - laid) : 0;
        const int level = static_cast<int>(std::lround(alpha * 255));
        if (level <= 0) {
            continue;
        }
        char colour[16];
        std::snprintf(colour, sizeof colour, "#FFFFFF%02X", level);
        shapes.push_back(
            {{"type", "circle"}, {"cx", 32}, {"cy", 32}, {"r", radius}, {"color", colour}});
        laid = 1 - (1 - laid) * (1 - static_cast<float>(level) / 255);
    }
    return shapes;
}

// A graphic without a canvas counts as overlay and is drawn in front of the sprites.
bool IsBackdrop(const engine::Graphic& g) {
    const engine::Canvas* canvas = g.canvas();
    return canvas && canvas->sortingOrder < 0;
}

}  // namespace

// The built-in pictures are pure white because tinting multiplies: white times a colour gives that
// very colour. The dot is a faint disc of radius 32 around a solid core of radius 20.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::World& world)
    : renderer_(renderer),
      world_(world),
      art_(renderer, &world.log()),
      texts_(renderer, FontLocator::Find()),
      plain_(MakeArt(
          "frontend/plain",
          {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 64}, {"h", 64}, {"color", "#FFFFFF"}}})),
      dot_(
          MakeArt("frontend/dot",
                  {{{"type", "circle"}, {"cx", 32}, {"cy", 32}, {"r", 32}, {"color", "#FFFFFF50"}},
                   {{"type", "circle"}, {"cx", 32}, {"cy", 32}, {"r", 20}, {"color", "#FFFFFF"}}})),
      puff_(MakeArt("frontend/puff", SoftPuff())) {}

SceneRenderer::~SceneRenderer() = default;

// Stands in where a sprite or image has no texture. It is one flat colour, so a small copy can be
// stretched to any size and still look the same.
SDL_Texture* SceneRenderer::Plain() {
    return art_.Get(plain_, 8, 8);
}

const RenderStats& SceneRenderer::Draw() {
    stats_ = {};
    // Looked up once a frame: every sprite and particle is seen through the same camera.
    camera_ = engine::Camera::main(world_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Letterbox box(world_.screenSize(), width, height, width, height);
    art_.SetLargestDrawnSide(std::max(width, height));

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    SDL_RenderClear(renderer_);
    const SDL_Rect screen{box.area().x, box.area().y, box.area().width, box.area().height};

    std::vector<const engine::Graphic*> backdrop;
    std::vector<const engine::Graphic*> overlay;
    if (const engine::UiSystem* ui = world_.System<engine::UiSystem>()) {
        for (const engine::Graphic* g : ui->DrawOrder()) {
            (IsBackdrop(*g) ? backdrop : overlay).push_back(g);
        }
    }
    // What lies under the last opaque picture over the whole screen cannot be seen: it is not
    // drawn at all (a loading panel over the scene, a backdrop under its own art).
    auto hides = [&](const engine::Graphic* g) { return HidesScreen(*g, box, screen); };
    bool sceneHidden = false;
    if (auto top = std::find_if(overlay.rbegin(), overlay.rend(), hides); top != overlay.rend()) {
        overlay.erase(overlay.begin(), std::prev(top.base()));
        backdrop.clear();
        sceneHidden = true;
    } else if (auto back = std::find_if(backdrop.rbegin(), backdrop.rend(), hides);
               back != backdrop.rend()) {
        backdrop.erase(backdrop.begin(), std::prev(back.base()));
    }
    // Under a veil that lets a still scene through (a panel's), the scene and its veil are
    // drawn once and copied back while nothing under the veil changes.
    const int veil = CanTouchTarget() ? VeilIndex(overlay, box, screen) : -1;
    std::uint64_t under = 0;
    if (veil >= 0) {
        under = UnderVeil(backdrop, overlay, veil, screen);
        if (layer_.Holds(under)) {
            CopyLayerBack();
            SDL_RenderSetClipRect(renderer_, &screen);
            DrawGraphics({overlay.begin() + veil + 1, overlay.end()}, box);
            return EndFrame();
        }
    }
    // A backdrop with something laid over its own picture (a torch's glow) is drawn once and
    // copied back while it stands still; the scene over it is drawn on every frame.
    const bool keepBackdrop = veil < 0 && !sceneHidden && backdrop.size() > 1 && CanTouchTarget();
    if (keepBackdrop) {
        under = BackdropLook(backdrop, screen);
        if (layer_.Holds(under)) {
            CopyLayerBack();
            // The backdrop's tints held through the frames it was copied back.
            for (const engine::Graphic* g : backdrop) {
                if (auto held = lastTints_.find(g); held != lastTints_.end()) {
                    tints_.insert(*held);
                }
            }
            SDL_RenderSetClipRect(renderer_, &screen);
            DrawSprites(box);
            DrawParticles(box);
            DrawGraphics(overlay, box);
            return EndFrame();
        }
    }
    if (veil < 0 && !keepBackdrop) {
        layer_.Drop();  // nothing kept: its memory goes
    }
    if (!sceneHidden && (backdrop.empty() || !hides(backdrop.front()))) {
        SDL_SetRenderDrawColor(renderer_, kEmptyColour.r, kEmptyColour.g, kEmptyColour.b,
                               kEmptyColour.a);
        SDL_RenderFillRect(renderer_, &screen);
    }
    // Nothing of the game reaches the bars, however far a text or a sprite sticks out.
    SDL_RenderSetClipRect(renderer_, &screen);

    DrawGraphics(backdrop, box);
    if (keepBackdrop) {
        // Kept once it has stood still for a frame: a backdrop that moves is only drawn.
        KeepLayerIfStill(under);
    }
    if (!sceneHidden) {
        DrawSprites(box);
        DrawParticles(box);
    }
    if (veil < 0) {
        DrawGraphics(overlay, box);
    } else {
        DrawGraphics({overlay.begin(), overlay.begin() + veil + 1}, box);
        // Kept once the scene under the veil has stood still for a frame: a scene that moves
        // under it is only drawn.
        KeepLayerIfStill(under);
        DrawGraphics({overlay.begin() + veil + 1, overlay.end()}, box);
    }
    return EndFrame();
}

const RenderStats& SceneRenderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    camera_ = nullptr;
    lastTints_.swap(tints_);
    tints_.clear();
    return stats_;
}

int SceneRenderer::VeilIndex(const std::vector<const engine::Graphic*>& overlay,
                             const Letterbox& box, const SDL_Rect& screen) const {
    for (int i = static_cast<int>(overlay.size()) - 1; i >= 0; --i) {
        const auto* image =
            dynamic_cast<const engine::Image*>(overlay[static_cast<std::size_t>(i)]);
        if (!image || image->type == engine::ImageType::Filled) {
            continue;
        }
        const Uint8 alpha = ToByte(image->EffectiveAlpha());
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        const SDL_Rect dst = ImageRect(*image, box);
        if (dst.x <= screen.x && dst.y <= screen.y && dst.x + dst.w >= screen.x + screen.w &&
            dst.y + dst.h >= screen.y + screen.h) {
            return i;
        }
    }
    return -1;
}

const RenderStats& SceneRenderer::DrawNothing() {
    stats_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    SDL_RenderClear(renderer_);
    return stats_;
}

// Goes from world to game screen pixels by the camera, then to output pixels by the letterbox.
// Without a camera it returns false and leaves out untouched.
bool SceneRenderer::WorldToDrawable(engine::Vector3 point, const Letterbox& box,
                                    engine::Vector2& out) const {
    const engine::Camera* camera = camera_;
    if (!camera) {
        return false;
    }
    out = box.ToDrawable(camera->WorldToScreenPoint(point).XY());
    return true;
}

void SceneRenderer::DrawSprites(const Letterbox& box) {
    // This check lets DrawSprite ignore the result of WorldToDrawable, so it must stay ahead of
    // any call to it.
    if (!camera_) {
        return;
    }
    std::vector<engine::SpriteRenderer*> sprites =
        world_.FindObjectsOfType<engine::SpriteRenderer>();
    std::erase_if(sprites,
                  [](const engine::SpriteRenderer* s) { return !s->isActiveAndEnabled(); });
    // A stable sort keeps sprites of equal sortingOrder in the order the world listed them; a
    // plain sort could swap them and change which one lies on top.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    for (const engine::SpriteRenderer* sprite : sprites) {
        DrawSprite(*sprite, box);
    }
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const Letterbox& box) {
    const engine::Vector2 size = sprite.sprite ? sprite.DrawSize() : sprite.size;
    if (size.x == 0 || size.y == 0 || ToByte(sprite.color.a) == 0) {
        return;
    }
    const engine::Transform& t = sprite.transform();
    engine::Vector2 centre;
    engine::Vector2 right;
    engine::Vector2 up;
    // The picture's pivot sits on the object; its centre lies off it by the rest.
    const engine::Vector2 pivot =
        sprite.sprite ? sprite.sprite->pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Vector3 middle{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    WorldToDrawable(t.TransformPoint(middle), box, centre);
    WorldToDrawable(t.TransformPoint(middle + engine::Vector3{size.x / 2, 0, 0}), box, right);
    WorldToDrawable(t.TransformPoint(middle + engine::Vector3{0, size.y / 2, 0}), box, up);
    // Half-axes of the drawn picture in output pixels (y down): their lengths give its size,
    // the first one's direction its turn, and their handedness whether it is mirrored.
    const engine::Vector2 ax = right - centre;
    const engine::Vector2 ay = up - centre;
    const float w = 2 * ax.Length();
    const float h = 2 * ay.Length();
    if (w < 0.5f || h < 0.5f) {
        return;
    }
    const bool mirrored = ax.x * ay.y - ax.y * ay.x > 0;
    // SDL mirrors the picture before it turns it: a mirrored picture's own x runs against ax.
    const double angle =
        (mirrored ? std::atan2(-ax.y, -ax.x) : std::atan2(ax.y, ax.x)) * 180.0 / kPi;
    int flip = SDL_FLIP_NONE;
    if (sprite.flipX != mirrored) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (sprite.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const int pixelsWide = std::max(1, static_cast<int>(std::lround(w)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::lround(h)));
    SDL_Texture* texture = art_.Get(sprite.sprite, pixelsWide, pixelsHigh);
    const bool upright = std::fabs(std::remainder(angle, 180.0)) < 1e-3;
    if (!texture && upright) {
        // A plain rectangle, filled as it stands rather than stretched from a texture.
        const SDL_Rect rect{static_cast<int>(std::round(centre.x - w / 2)),
                            static_cast<int>(std::round(centre.y - h / 2)), pixelsWide, pixelsHigh};
        Fill(renderer_, rect, sprite.color, ToByte(sprite.color.a));
        ++stats_.sprites;
        return;
    }
    if (!texture) {
        texture = Plain();
    }
    Tint(texture, sprite.color, sprite.color.a);
    // Opaque art drawn unturned covers what lies under it: copied, not blended.
    const bool solid = ToByte(sprite.color.a) == 255 &&
                       std::fabs(std::remainder(angle, 360.0)) < 1e-3 &&
                       art_.Opaque(sprite.sprite.get(), pixelsWide, pixelsHigh);
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (upright) {
        // Upright (or upside down), the picture lands texel on pixel: the last bit of the
        // camera's rounding must neither blur it nor move it by a pixel.
        const float across = static_cast<float>(pixelsWide);
        const float down = static_cast<float>(pixelsHigh);
        dst = {std::round(centre.x - across / 2), std::round(centre.y - down / 2), across, down};
    }
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++stats_.sprites;
}

void SceneRenderer::DrawParticles(const Letterbox& box) {
    for (const engine::ParticleSystem* effect :
         world_.FindObjectsOfType<engine::ParticleSystem>()) {
        if (!effect->isActiveAndEnabled()) {
            continue;
        }
        // A start size above zero means the effect's own particles are drawn; otherwise only their
        // number is used, for a made-up burst.
        if (effect->startSize > 0) {
            DrawSoftParticles(*effect, box);
        } else {
            DrawParticleBurst(*effect, box);
        }
    }
}

void SceneRenderer::DrawParticleBurst(const engine::ParticleSystem& effect, const Letterbox& box) {
    const int count = std::min(effect.ParticleCount(), kMostDots);
    if (count <= 0) {
        return;
    }
    engine::Vector2 centre;
    const engine::GameObject& object = effect.gameObject();
    if (object.GetComponent<engine::RectTransform>()) {
        centre = box.ToDrawable(engine::RectTransform::ScreenRectOf(object).center());
    } else if (!WorldToDrawable(effect.transform().position(), box, centre)) {
        return;
    }
    const std::uint64_t seed = Mix(object.id());
    const float frame = static_cast<float>(world_.time().frameCount());
    for (int i = 0; i < count; ++i) {
        const std::uint64_t a = Mix(seed ^ static_cast<std::uint64_t>(i));
        const std::uint64_t b = Mix(a);
        const float heading = Unit(a) * 2 * kPi;
        const float reach = (0.35f + 0.65f * Unit(b)) * kBurstReach * box.scale();
        float phase = Unit(Mix(b)) + frame / kBurstFrames;
        phase -= std::floor(phase);
        const float distance = reach * (0.15f + 0.85f * phase);
        const float size = kDotSize * box.scale() * (1.0f - 0.5f * phase);
        const int side = std::max(2, PreparedSide(size));
        SDL_Texture* dot = art_.Get(dot_, side, side);
        if (!dot) {
            return;
        }
        Tint(dot, effect.startColor, effect.startColor.a * (1.0f - 0.6f * phase));
        const SDL_Rect dst = SquareAround(centre.x + std::cos(heading) * distance,
                                          centre.y - std::sin(heading) * distance, side);
        SDL_RenderCopy(renderer_, dot, nullptr, &dst);
        ++stats_.particles;
    }
}

void SceneRenderer::DrawSoftParticles(const engine::ParticleSystem& effect, const Letterbox& box) {
    effect.Particles(soft_);
    if (soft_.empty() || !camera_) {
        return;
    }
    const engine::Vector3 origin = effect.transform().position();
    engine::Vector2 centre;
    engine::Vector2 unit;
    WorldToDrawable(origin, box, centre);
    WorldToDrawable(origin + engine::Vector3{1, 0, 0}, box, unit);
    const float pixelsPerUnit = (unit - centre).Length();
    const int count = std::min(static_cast<int>(soft_.size()), kMostDots);
    // Oldest first, so the newest puffs lie on top where they leave the item.
    for (int i = count - 1; i >= 0; --i) {
        const engine::Particle& p = soft_[static_cast<std::size_t>(i)];
        const float size = p.size * pixelsPerUnit;
        if (size < 1 || p.alpha <= 0) {
            continue;
        }
        const Uint8 alpha = ToByte(effect.startColor.a * p.alpha);
        if (alpha == 0) {
            continue;
        }
        // Each puff is drawn at a size made for it and copied as it is: stretching a small
        // one with a tint is the software renderer's slowest way to draw.
        const int side = PreparedSide(size);
        SDL_Texture* puff = art_.Get(puff_, side, side);
        if (!puff) {
            return;
        }
        Tint(puff, effect.startColor, effect.startColor.a * p.alpha);
        const SDL_Rect dst = SquareAround(centre.x + p.offset.x * pixelsPerUnit,
                                          centre.y - p.offset.y * pixelsPerUnit, side);
        SDL_RenderCopy(renderer_, puff, nullptr, &dst);
        ++stats_.particles;
    }
}

void SceneRenderer::DrawGraphics(const std::vector<const engine::Graphic*>& graphics,
                                 const Letterbox& box) {
    // A graphic that is neither an image nor a text draws nothing.
    for (const engine::Graphic* g : graphics) {
        if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
            DrawImage(*image, box);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
            DrawText(*text, box);
        }
    }
}

SDL_Rect SceneRenderer::ImageRect(const engine::Image& image, const Letterbox& box) const {
    engine::Rect rect = image.ScreenRect();
    if (image.preserveAspect && image.sprite && image.sprite->height() > 0 && rect.height > 0) {
        const float aspect = image.sprite->width() / image.sprite->height();
        const engine::Rect whole = rect;
        if (whole.width / whole.height > aspect) {
            rect.width = whole.height * aspect;
            rect.x = whole.x + (whole.width - rect.width) / 2;
        } else {
            rect.height = whole.width / aspect;
            rect.y = whole.y + (whole.height - rect.height) / 2;
        }
    }
    return ToDrawable(rect, box);
}

bool SceneRenderer::HidesScreen(const engine::Graphic& g, const Letterbox& box,
                                const SDL_Rect& screen) {
    const auto* image = dynamic_cast<const engine::Image*>(&g);
    if (!image || ToByte(image->EffectiveAlpha()) != 255) {
        return false;
    }
    if (image->type == engine::ImageType::Filled && image->fillAmount() < 1) {
        return false;
    }
    const SDL_Rect dst = ImageRect(*image, box);
    if (dst.x > screen.x || dst.y > screen.y || dst.x + dst.w < screen.x + screen.w ||
        dst.y + dst.h < screen.y + screen.h) {
        return false;
    }
    if (!image->sprite) {
        return true;
    }
    // Art is opaque only where every pixel of it is; a written picture is never counted on.
    if (image->sprite->texture() || !art_.Get(image->sprite, dst.w, dst.h)) {
        return false;
    }
    return art_.Opaque(image->sprite.get(), dst.w, dst.h);
}

void SceneRenderer::DrawImage(const engine::Image& image, const Letterbox& box) {
    const SDL_Rect dst = ImageRect(image, box);
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    const float alpha = image.EffectiveAlpha();
    const Uint8 alphaByte = ToByte(alpha);
    if (alphaByte == 0) {
        return;  // a veil faded out all the way shows nothing
    }
    SDL_Texture* texture = art_.Get(image.sprite, dst.w, dst.h);
    engine::Color plain = image.DrawnColor();
    Uint8 plainAlpha = alphaByte;
    SDL_Color uniform;
    const bool radial = image.type == engine::ImageType::Filled &&
                        image.fillMethod == engine::FillMethod::Radial360;
    if (texture && !radial && image.sprite && !image.sprite->texture() &&
        art_.Uniform(image.sprite.get(), dst.w, dst.h, uniform)) {
        // Art of one colour all over (a white veil) is that colour's rectangle: tinting and
        // blending its texture pixel by pixel is the software renderer's slowest way to draw.
        plain = {plain.r * uniform.r / 255.0f, plain.g * uniform.g / 255.0f,
                 plain.b * uniform.b / 255.0f, plain.a};
        plainAlpha = static_cast<Uint8>((alphaByte * uniform.a + 127) / 255);
        texture = nullptr;
        if (plainAlpha == 0) {
            return;
        }
    }
    if (!texture && image.type != engine::ImageType::Filled) {
        // A picture without art is a plain rectangle of its colour: filled, not stretched.
        Fill(renderer_, dst, plain, plainAlpha);
        ++stats_.images;
        return;
    }
    if (!texture && image.fillMethod != engine::FillMethod::Radial360) {
        const float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
        ++stats_.images;
        if (amount <= 0) {
            return;
        }
        SDL_Rect part = dst;
        if (image.fillMethod == engine::FillMethod::Horizontal) {
            part.w = static_cast<int>(std::lround(dst.w * amount));
        } else {
            part.h = static_cast<int>(std::lround(dst.h * amount));
            part.y = dst.y + dst.h - part.h;
        }
        if (part.w > 0 && part.h > 0) {
            Fill(renderer_, part, plain, plainAlpha);
        }
        return;
    }
    if (!texture) {
        texture = Plain();
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // A button's state tints its graphic on top of the graphic's own colour.
    const engine::Color colour = image.DrawnColor();
    if (tw == dst.w && th == dst.h &&
        DrawSteadyTint(image, dst,
                       {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), alphaByte})) {
        ++stats_.images;
        return;
    }
    Tint(texture, colour, alpha);
    const bool solid = alphaByte == 255 && image.sprite && !image.sprite->texture() &&
                       (image.type != engine::ImageType::Filled ||
                        image.fillMethod != engine::FillMethod::Radial360) &&
                       art_.Opaque(image.sprite.get(), dst.w, dst.h);
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++stats_.images;
    if (image.type != engine::ImageType::Filled) {
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        return;
    }
    const float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    if (amount <= 0) {
        return;
    }
    switch (image.fillMethod) {
        case engine::FillMethod::Horizontal: {
            const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * amount))), th};
            const SDL_Rect part{dst.x, dst.y, static_cast<int>(std::lround(dst.w * amount)), dst.h};
            SDL_RenderCopy(renderer_, texture, &src, &part);
            return;
        }
        case engine::FillMethod::Vertical: {
            const int srcH = std::max(1, static_cast<int>(std::lround(th * amount)));
            const int dstH = static_cast<int>(std::lround(dst.h * amount));
            const SDL_Rect src{0, th - srcH, tw, srcH};
            const SDL_Rect part{dst.x, dst.y + dst.h - dstH, dst.w, dstH};
            SDL_RenderCopy(renderer_, texture, &src, &part);
            return;
        }
        case engine::FillMethod::Radial360: {
            const std::vector<engine::Vector2> outline = RadialFan(amount);
            const engine::Color colour = image.DrawnColor();
            const SDL_Color vertexColour{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
                                         ToByte(alpha)};
            // The vertices carry the tint, so the texture's own must not add to it.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            auto vertex = [&](engine::Vector2 p) {
                return SDL_Vertex{
                    {dst.x + p.x * dst.w, dst.y + (1 - p.y) * dst.h}, vertexColour, {p.x, 1 - p.y}};
            };
            std::vector<SDL_Vertex> triangles;
            for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
                triangles.push_back(vertex({0.5f, 0.5f}));
                triangles.push_back(vertex(outline[i]));
                triangles.push_back(vertex(outline[i + 1]));
            }
            SDL_RenderGeometry(renderer_, texture, triangles.data(),
                               static_cast<int>(triangles.size()), nullptr, 0);
            return;
        }
    }
}

void SceneRenderer::DrawText(const engine::Text& text, const Letterbox& box) {
    if (text.text.empty() || ToByte(text.EffectiveAlpha()) == 0) {
        return;
    }
    // Laid out at its own size in its own rectangle, then drawn at the rectangle's scale on the
    // screen: a panel popping in from nothing shrinks its lines with it, and never breaks them
    // anew or lets them spill out of it. The layout, and so the texture, is the same on every
    // frame of the pop.
    // The canvas's own scale (a screen wider than the reference) goes into the glyphs' size,
    // so scaled-up text stays sharp; only a pop's scale stretches the texture.
    const engine::UiPlacement placement = text.ScreenPlacement();
    const float canvas = engine::UiPlacement::CanvasScale(world_.screenSize());
    const float scaleX = std::fabs(placement.scale.x) / canvas;
    const float scaleY = std::fabs(placement.scale.y) / canvas;
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * canvas * box.scale()));
    const int wrapWidth =
        static_cast<int>(std::lround(placement.rect.width * canvas * box.scale()));
    if (pixelSize < 1 || wrapWidth <= 0) {
        return;
    }
    const TextTextures::Align align = HorizontalOf(text.alignment);
    const TextTextures::Drawn drawn = texts_.Get(text.text, pixelSize, wrapWidth, align);
    if (!drawn.texture) {
        return;
    }
    const float width = static_cast<float>(drawn.width) * scaleX;
    const float height = static_cast<float>(drawn.height) * scaleY;
    if (width < 0.5f || height < 0.5f) {
        return;
    }
    const SDL_Rect area = ToDrawable(placement.ScreenRect(), box);
    float x = static_cast<float>(area.x) + (static_cast<float>(area.w) - width) / 2;
    if (align == TextTextures::Align::Left) {
        x = static_cast<float>(area.x);
    } else if (align == TextTextures::Align::Right) {
        x = static_cast<float>(area.x + area.w) - width;
    }
    float y = static_cast<float>(area.y) +
              (static_cast<float>(area.h) - height) * VerticalOf(text.alignment);
    if (scaleX == 1 && scaleY == 1) {
        // At its own size the text lands glyph pixel on screen pixel.
        x = std::round(x);
        y = std::round(y);
    }
    Tint(drawn.texture, text.DrawnColor(), text.EffectiveAlpha());
    const SDL_FRect dst{x, y, width, height};
    SDL_RenderCopyF(renderer_, drawn.texture, nullptr, &dst);
    ++stats_.texts;
    const float s = box.scale();
    const float gameHeight = box.gameSize().y;
    stats_.textRects.push_back({(x - static_cast<float>(box.area().x)) / s,
                                gameHeight - (y + height - static_cast<float>(box.area().y)) / s,
                                width / s, height / s});
}

}  // namespace app
