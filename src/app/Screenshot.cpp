/*
 * Renders a world's frame into a surface in memory and can write it as a PNG. The constructor
 * makes the surface, the renderer and the scene drawing in that order, since each is built on the
 * one before. A render then puts the scene, the vibration and the ads on that surface, and saving
 * reads whatever the last render left there.
 */
#include "app/Screenshot.h"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/AdOverlay.h"
#include "app/FontLocator.h"
#include "app/HeadlessVideo.h"
#include "app/Letterbox.h"
#include "app/SceneRenderer.h"
#include "app/TextTextures.h"
#include "app/VibrationPulse.h"
#include "engine/World.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

Screenshot::Screenshot(engine::World& world, int width, int height) : world_(world) {
    // Sizes taken from the world are filled in before the range check, so a world whose screen
    // rounds to 0 is refused as well.
    if (width == kScreenSize) {
        width = static_cast<int>(std::lround(world.screenSize().x));
    }
    if (height == kScreenSize) {
        height = static_cast<int>(std::lround(world.screenSize().y));
    }
    if (width < 1 || height < 1) {
        throw std::runtime_error("a screenshot needs a size of at least 1 x 1, not " +
                                 std::to_string(width) + " x " + std::to_string(height));
    }
    HeadlessVideo::Ensure();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface_) {
        throw std::runtime_error(std::string("cannot make a screenshot surface: ") +
                                 SDL_GetError());
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        throw std::runtime_error(std::string("cannot make the software renderer: ") +
                                 SDL_GetError());
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_.get(), world);
    scene_->DrawsInto(surface_.get());
    // The overlay and its texts are made together, so Render may use adTexts_ whenever ads_ is
    // set. The network is looked up for this only here: one added to the world later shows no ads.
    if (const auto* network = world.Service<platform::SimulatedAdNetwork>()) {
        ads_ = std::make_unique<AdOverlay>(*network);
        adTexts_ = std::make_unique<TextTextures>(renderer_.get(), FontLocator::Find());
    }
}

Screenshot::~Screenshot() {
    // The renderer's textures go before the renderer itself.
    adTexts_.reset();
    // The remaining members go in reverse order of declaration, which destroys the renderer before
    // the surface it draws into.
    scene_.reset();
}

const RenderStats& Screenshot::Render() {
    // A full-screen ad is opaque over the whole game: nothing of the scene would be seen.
    const RenderStats& stats = ads_ && ads_->CoversGame() ? scene_->DrawNothing() : scene_->Draw();
    const Letterbox box(world_.screenSize(), surface_->w, surface_->h, surface_->w, surface_->h);
    if (const auto* vibration = world_.Service<VibrationPulse>()) {
        vibration->Draw(renderer_.get(), box);
    }
    if (ads_) {
        ads_->Draw(renderer_.get(), box, *adTexts_);
    }
    // SDL queues drawing commands; presenting carries them out, so the surface holds the finished
    // picture only after this.
    SDL_RenderPresent(renderer_.get());
    return stats;
}

void Screenshot::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " +
                                 IMG_GetError());
    }
}

void Screenshot::Save(engine::World& world, const std::filesystem::path& file, int width,
                      int height) {
    Screenshot shot(world, width, height);
    shot.Render();
    shot.SavePng(file);
}

}  // namespace app
