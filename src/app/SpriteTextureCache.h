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
    /// A phone's share for the art of a few screens: the screen's backdrop at full size
    /// (8 MiB at 1080 x 1920) several times over, beside the items' own pictures.
    static constexpr std::size_t kDefaultBudget = 32u << 20;
    /// Pictures whose pixels the game writes (the colour square), kept by the most recent use.
    static constexpr std::size_t kMostPixelTextures = 8;

    /// Keeps at most `budgetBytes` of textures, dropping the least recently used first.
    SpriteTextureCache(SDL_Renderer* renderer, engine::Log* log,
                       std::size_t budgetBytes = kDefaultBudget);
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

    /// Whether every pixel of the art at that size, as Get last made it, is fully opaque: a
    /// picture that hides what lies under it. False for anything not in the cache.
    bool Opaque(const engine::Sprite* sprite, int width, int height) const;
    /// Whether every pixel of the art at that size, as Get last made it, is one and the same
    /// colour (a plain white rectangle, say), and which: such art is drawn as a fill.
    bool Uniform(const engine::Sprite* sprite, int width, int height, SDL_Color& colour) const;

    std::size_t TextureCount() const { return entries_.size(); }
    /// The pixels held, the art's and the written pictures' together.
    std::size_t bytes() const { return bytes_ + pixelBytes_; }
    /// Lookups of vector art that found their texture made, and those that had to make it.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    /// A sprite whose pixels the game writes (the colour square): one texture of its own size,
    /// uploaded again whenever the pixels change.
    /// Held weakly: a picture the game has let go of is dropped, and its address may be reused.
    struct PixelTexture {
        std::weak_ptr<const engine::Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = ~std::uint64_t{0};
        std::size_t bytes = 0;
    };
    SDL_Texture* GetPixels(const std::shared_ptr<const engine::Texture>& source);
    void DropPixels(std::list<PixelTexture>::iterator at);
    std::list<PixelTexture> pixelTextures_;  // most recently used first
    std::size_t pixelBytes_ = 0;

    using Key = std::tuple<const engine::Sprite*, int, int>;
    struct Entry {
        Key key;
        // Holding the sprite keeps its address from being reused by another while cached.
        std::shared_ptr<const engine::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        bool opaque = false;
        bool uniform = false;
        SDL_Color colour{0, 0, 0, 0};  // of uniform art
    };

    SDL_Texture* Upload(const engine::Sprite& sprite, int width, int height, Entry& entry);
    Key KeyOf(const engine::Sprite* sprite, int width, int height) const;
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
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace app
