#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/Asset.h"
#include "engine/Texture.h"

namespace engine {
class Log;
}

namespace app {

/// The textures of vector art, drawn at the pixel size they are shown at and kept while they
/// are used. Textures belong to one SDL renderer, so the cache does too.
///
/// Art that cannot be drawn is reported once on the log and gets no texture; the renderer then
/// shows a plain rectangle in its place.
class SpriteTextureCache {
public:
    /// Keeps at most `budgetBytes` of textures, dropping the least recently used first.
    SpriteTextureCache(SDL_Renderer* renderer, engine::Log* log,
                       std::size_t budgetBytes = 96u << 20);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    /// The sprite's art at `width` x `height` pixels (at most the largest texture the renderer
    /// takes on a side: query the texture for its size), or nullptr for a sprite without vector
    /// art (a PNG) or with art that cannot be drawn. Valid until the next call.
    SDL_Texture* Get(const std::shared_ptr<const engine::Sprite>& sprite, int width, int height);

    /// Art shown larger than this on a side (the screen's longer side, say) is drawn at this
    /// size and scaled up: a picture blown up past the screen costs no more than the screen.
    void SetLargestDrawnSide(int side) { largestDrawn_ = std::max(1, side); }

    std::size_t TextureCount() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    /// A sprite whose pixels the game writes (the colour square): one texture of its own size,
    /// uploaded again whenever the pixels change.
    struct PixelTexture {
        std::shared_ptr<const engine::Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = ~std::uint64_t{0};
    };
    SDL_Texture* GetPixels(const std::shared_ptr<const engine::Texture>& source);
    std::map<const engine::Texture*, PixelTexture> pixelTextures_;

    using Key = std::tuple<const engine::Sprite*, int, int>;
    struct Entry {
        Key key;
        // Holding the sprite keeps its address from being reused by another while cached.
        std::shared_ptr<const engine::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
    };

    SDL_Texture* Upload(const engine::Sprite& sprite, int width, int height);
    void Trim();

    SDL_Renderer* renderer_;
    engine::Log* log_;
    std::size_t budget_;
    int maxSide_;
    int largestDrawn_ = 1 << 30;  // no cap until the renderer gives one
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
    std::set<std::string> reported_;
};

}  // namespace app
