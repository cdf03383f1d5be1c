#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/KeptLayer.h"
#include "app/RenderStats.h"
#include "app/SpriteTextureCache.h"
#include "app/SteadyTint.h"
#include "app/TextTextures.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class World;
}  // namespace engine

namespace app {

class Fingerprinter;
class Letterbox;

/// Draws a world's current frame with an SDL renderer, the game's portrait screen fitted into
/// the renderer's output with bars on the sides left over.
///
/// Back to front: canvases with a negative sortingOrder (backdrops, which sit behind the scene
/// as a camera-space canvas does on the phone); the world's sprites, by sortingOrder and then
/// in the order they were made, seen through the main camera; the particles of playing effects;
/// then every other canvas over the scene. Inside the canvases the UI's own draw order holds.
class SceneRenderer {
public:
    /// Throws std::runtime_error when the game's font cannot be found or opened.
    SceneRenderer(SDL_Renderer* renderer, engine::World& world);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the frame over the whole output, without presenting it.
    const RenderStats& Draw();
    /// Clears the output without drawing the world, for a frame something opaque covers whole.
    const RenderStats& DrawNothing();
    const RenderStats& stats() const { return stats_; }

    /// The surface the software renderer draws into, when it is one (a screenshot's): pictures
    /// with a tint that holds are then laid into it by the game's own blend, the renderer's
    /// per-pixel tinting being its slowest way to draw. Nullptr (the default) leaves all the
    /// drawing to the renderer.
    void DrawsInto(SDL_Surface* target) { target_ = target; }

    SpriteTextureCache& art() { return art_; }
    /// The pixels of the pictures kept with their steady tint multiplied in, and of the layer
    /// kept under a veil or of the backdrop.
    std::size_t steadyTintBytes() const;
    /// Frames whose picture under a veil, or whose backdrop, came from the layer kept of it.
    std::uint64_t veilLayerHits() const { return layer_.hits(); }
    const TextTextures& texts() const { return texts_; }

    /// The bars beside the screen, and the screen where nothing is drawn.
    static constexpr SDL_Color kBarColour{0, 0, 0, 255};
    static constexpr SDL_Color kEmptyColour{20, 24, 31, 255};

private:
    void DrawSprites(const Letterbox& box);
    void DrawSprite(const engine::SpriteRenderer& sprite, const Letterbox& box);
    void DrawParticles(const Letterbox& box);
    void DrawParticleBurst(const engine::ParticleSystem& effect, const Letterbox& box);
    /// A soft effect: its own particles, each a blurred puff that grows and fades.
    void DrawSoftParticles(const engine::ParticleSystem& effect, const Letterbox& box);
    void DrawGraphics(const std::vector<const engine::Graphic*>& graphics, const Letterbox& box);
    void DrawImage(const engine::Image& image, const Letterbox& box);
    /// Where an image lands in the output's pixels, its art's shape kept when it asks for that.
    SDL_Rect ImageRect(const engine::Image& image, const Letterbox& box) const;
    /// Whether the graphic is an opaque picture over the whole of `screen`.
    bool HidesScreen(const engine::Graphic& g, const Letterbox& box, const SDL_Rect& screen);
    void DrawText(const engine::Text& text, const Letterbox& box);
    /// A screen point (pixels from the bottom-left) of a world point, if there is a camera.
    bool WorldToDrawable(engine::Vector3 point, const Letterbox& box, engine::Vector2& out) const;
    SDL_Texture* Plain();
    /// Lays a picture with a tint that held since the last frame into the target surface;
    /// false when it is not one for that (the renderer then draws it).
    bool DrawSteadyTint(const engine::Image& image, const SDL_Rect& dst, SDL_Color tint);

    SDL_Renderer* renderer_;
    engine::World& world_;
    SpriteTextureCache art_;
    TextTextures texts_;
    std::shared_ptr<const engine::Sprite> plain_;
    std::shared_ptr<const engine::Sprite> dot_;
    std::shared_ptr<const engine::Sprite> puff_;
    // Kept from frame to frame so drawing a cloud allocates nothing once it has been drawn.
    std::vector<engine::Particle> soft_;
    RenderStats stats_;
    const engine::Camera* camera_ = nullptr;  // the main camera, during a Draw
    SDL_Surface* target_ = nullptr;
    // Each tinted picture's tint on the last frame and on this one: one that held is laid in
    // by SteadyTint, one that changes (a fade) is left to the renderer.
    std::unordered_map<const engine::Graphic*, std::uint32_t> lastTints_;
    std::unordered_map<const engine::Graphic*, std::uint32_t> tints_;
    /// The last picture over the whole screen that lets the scene through (a panel's veil),
    /// as an index into `overlay`, or -1.
    int VeilIndex(const std::vector<const engine::Graphic*>& overlay, const Letterbox& box,
                  const SDL_Rect& screen) const;
    /// What everything up to and including the veil shows.
    std::uint64_t UnderVeil(const std::vector<const engine::Graphic*>& backdrop,
                            const std::vector<const engine::Graphic*>& overlay, int veil,
                            const SDL_Rect& screen);
    /// What the backdrop shows, on its own.
    std::uint64_t BackdropLook(const std::vector<const engine::Graphic*>& backdrop,
                               const SDL_Rect& screen) const;
    void LookAtBackdrop(Fingerprinter& f, const std::vector<const engine::Graphic*>& backdrop,
                        const SDL_Rect& screen) const;
    /// Ends a frame's drawing: the clip let go, the tints seen kept for the next frame.
    const RenderStats& EndFrame();
    /// Keeps the surface as the layer that shows `look` when the same look was drawn last frame.
    void KeepLayerIfStill(std::uint64_t look);
    /// Puts the kept layer back into the surface, with what drawing it counted.
    void CopyLayerBack();
    bool CanTouchTarget() const;
    // What each kind of layer's look starts with, so the two never pass for one another.
    static constexpr std::uint64_t kVeilLayer = 1;
    static constexpr std::uint64_t kBackdropLayer = 2;
    // The picture of the scene with its veil over it, or of the backdrop alone, as the surface
    // held it once drawn: while what it shows stays the same, it is copied back instead of
    // drawn again.
    KeptLayer layer_;
    std::vector<engine::Particle> lookedAt_;
    struct Steady {
        std::shared_ptr<const engine::Sprite> sprite;  // keeps its address from being reused
        std::uint32_t tint;
        SteadyTint picture;
    };
    std::list<Steady> steady_;  // most recently used first
    // A glow and a panel's picture or two; never more pixels than two screens' worth, so the
    // renderer's caches together stay within a phone's share.
    static constexpr std::size_t kMostSteady = 4;
    static constexpr std::size_t kSteadyBudget = 16u << 20;
};

}  // namespace app
