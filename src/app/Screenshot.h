#pragma once

#include <filesystem>
#include <memory>

#include <SDL.h>

#include "app/RenderStats.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace app {

class AdOverlay;
class SceneRenderer;
class TextTextures;

/// Pictures of a world's current frame without a window: drawn by SDL's software renderer into
/// a surface in memory, then kept there for a test to read or written as a PNG file. One
/// Screenshot can be drawn again and again; the art it has drawn is kept between pictures.
class Screenshot {
public:
    /// A width or height of 0 takes the world's screen size, pixel for pixel.
    static constexpr int kScreenSize = 0;

    /// Throws std::runtime_error when SDL video, the surface, the renderer or the font cannot
    /// be had.
    explicit Screenshot(engine::World& world, int width = kScreenSize, int height = kScreenSize);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    /// Draws the world's frame as it is now, with the ads on screen over it.
    const RenderStats& Render();
    /// The picture last drawn (opaque RGB, rows from the top).
    SDL_Surface* surface() const { return surface_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    /// The world's drawing, with the caches it keeps.
    SceneRenderer& scene() const { return *scene_; }
    /// Writes the picture last drawn. Throws std::runtime_error naming the file when it cannot
    /// be written.
    void SavePng(const std::filesystem::path& file) const;

    /// Draws the world's frame and writes it as a PNG file in one go.
    static void Save(engine::World& world, const std::filesystem::path& file,
                     int width = kScreenSize, int height = kScreenSize);

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    // The ads on screen, as the window shows them (when the world has the local ad network).
    std::unique_ptr<AdOverlay> ads_;
    std::unique_ptr<TextTextures> adTexts_;
    engine::World& world_;
};

}  // namespace app
