/*
 * Keeps SDL textures for sprites in two lists, each with the latest used at the front. Sprite art
 * is rasterised once per sprite and size, found again through an index of list positions, and
 * dropped from the back when the byte budget is passed. A sprite that carries a pixel texture
 * takes another path: one streaming texture per source, written again when the source's version
 * changes and dropped once the source is gone. The opaque and uniform queries only report what an
 * earlier Get of the same size has stored.
 */
#include "app/SpriteTextureCache.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/ArtRasterizer.h"
#include "engine/Log.h"

namespace app {

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, engine::Log* log,
                                       std::size_t budgetBytes)
    : renderer_(renderer), log_(log), budget_(budgetBytes), maxSide_(ArtRasterizer::kMaxSide) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // SDL reports 0 where the renderer states no limit; taking it as one would shrink the
        // sizes to nothing.
        if (info.max_texture_width > 0) {
            maxSide_ = std::min(maxSide_, info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            maxSide_ = std::min(maxSide_, info.max_texture_height);
        }
    }
}

// Destroying a renderer frees its textures too, so the cache has to go before its renderer does.
SpriteTextureCache::~SpriteTextureCache() {
    for (PixelTexture& pixels : pixelTextures_) {
        if (pixels.texture) {
            SDL_DestroyTexture(pixels.texture);
        }
    }
    for (Entry& e : entries_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
}

// Null means there is nothing to draw. The texture stays the cache's own, and a later Get may
// destroy it to make room, so it should be drawn before another is asked for.
SDL_Texture* SpriteTextureCache::Get(const std::shared_ptr<const engine::Sprite>& sprite, int width,
                                     int height) {
    if (sprite && sprite->texture()) {
        return GetPixels(sprite->texture());
    }
    if (!sprite || sprite->art().is_null() || width < 1 || height < 1) {
        return nullptr;
    }
    const Key key = KeyOf(sprite.get(), width, height);
    // From here on the clamped size counts, so requests past the limit share an entry. Each side
    // is cut on its own: with a limit of 4096, 5000 x 3000 becomes 4096 x 3000.
    width = std::get<1>(key);
    height = std::get<2>(key);
    if (auto found = index_.find(key); found != index_.end()) {
        ++hits_;
        // Splicing moves the node without invalidating its iterator, so the position held in
        // index_ stays right.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->texture;
    }
    ++misses_;
    Entry entry;
    entry.key = key;
    entry.sprite = sprite;
    // A failed upload is kept as well, with a null texture and 0 bytes, so broken art is not
    // rasterised again on every draw while its entry lasts.
    entry.texture = Upload(*sprite, width, height, entry);
    entry.bytes = entry.texture ? static_cast<std::size_t>(width) * height * 4 : 0;
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
    bytes_ += entries_.front().bytes;
    SDL_Texture* texture = entries_.front().texture;
    Trim();
    return texture;
}

SpriteTextureCache::Key SpriteTextureCache::KeyOf(const engine::Sprite* sprite, int width,
                                                  int height) const {
    // Past what a texture may hold, the art is drawn as large as it can be and scaled up.
    return {sprite, std::min({width, maxSide_, largestDrawn_}),
            std::min({height, maxSide_, largestDrawn_})};
}

// False also covers a size that is not cached or could not be drawn, so only true tells something
// about the pixels.
bool SpriteTextureCache::Opaque(const engine::Sprite* sprite, int width, int height) const {
    const auto found = index_.find(KeyOf(sprite, width, height));
    return found != index_.end() && found->second->texture && found->second->opaque;
}

bool SpriteTextureCache::Uniform(const engine::Sprite* sprite, int width, int height,
                                 SDL_Color& colour) const {
    const auto found = index_.find(KeyOf(sprite, width, height));
    if (found == index_.end() || !found->second->texture || !found->second->uniform) {
        // `colour` is left as it was when the answer is false.
        return false;
    }
    colour = found->second->colour;
    return true;
}

void SpriteTextureCache::DropPixels(std::list<PixelTexture>::iterator at) {
    if (at->texture) {
        SDL_DestroyTexture(at->texture);
    }
    pixelBytes_ -= at->bytes;
    pixelTextures_.erase(at);
}

SDL_Texture* SpriteTextureCache::GetPixels(const std::shared_ptr<const engine::Texture>& source) {
    // Few pictures are written at once (one colour square): a walk finds the one asked for and
    // lets go of those whose pictures are gone.
    auto found = pixelTextures_.end();
    for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
        const std::shared_ptr<const engine::Texture> held = it->source.lock();
        if (!held) {
            // The iterator steps on before the call, because erasing the node invalidates it.
            DropPixels(it++);
            continue;
        }
        // Comparing with the locked owner, not a remembered address, keeps a new picture from
        // being taken for a dead one that lived at the same address.
        if (held == source) {
            found = it;
        }
        ++it;
    }
    if (found == pixelTextures_.end()) {
        PixelTexture made;
        made.source = source;
        made.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              source->width(), source->height());
        if (!made.texture) {
            return nullptr;
        }
        made.bytes = static_cast<std::size_t>(source->width()) * source->height() * 4;
        pixelBytes_ += made.bytes;
        pixelTextures_.push_front(std::move(made));
        found = pixelTextures_.begin();
        // The new texture is at the front and the surplus leaves from the back, so the least
        // recently used goes first.
        while (pixelTextures_.size() > kMostPixelTextures) {
            DropPixels(std::prev(pixelTextures_.end()));
        }
        SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(
            found->texture, source->pointFiltering() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    } else {
        pixelTextures_.splice(pixelTextures_.begin(), pixelTextures_, found);
    }
    PixelTexture& entry = *found;
    if (entry.version != source->version()) {
        entry.version = source->version();
        // The texture's row 0 is its bottom row; SDL's is the top one.
        const int w = source->width();
        const int h = source->height();
        std::vector<engine::Color32> flipped(static_cast<std::size_t>(w) * h);
        // With h = 3, row 0 of the copy takes source row 2, row 1 takes row 1 and row 2 takes row
        // 0.
        for (int y = 0; y < h; ++y) {
            std::copy_n(source->pixels().data() + static_cast<std::size_t>(h - 1 - y) * w, w,
                        flipped.data() + static_cast<std::size_t>(y) * w);
        }
        SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), w * 4);
    }
    return entry.texture;
}

// Makes the texture for one entry and fills in its opaque, uniform and colour values on the way.
// They are set before the texture exists and remain if creating it fails, which is why the queries
// also test the texture.
SDL_Texture* SpriteTextureCache::Upload(const engine::Sprite& sprite, int width, int height,
                                        Entry& entry) {
    RgbaImage image;
    try {
        image = ArtRasterizer::Rasterize(sprite.art(), width, height);
    } catch (const std::invalid_argument& e) {
        // Insert tells whether the path is new, so a sprite that fails at several sizes is logged
        // once. The set is shared with the warning further down.
        if (log_ && reported_.insert(sprite.path()).second) {
            log_->Warning("cannot draw " + sprite.path() + ": " + e.what());
        }
        return nullptr;
    }
    entry.opaque = true;
    // Alpha is the fourth byte of each pixel; a single value below 255 settles the answer.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            entry.opaque = false;
            break;
        }
    }
    const std::uint8_t* first = image.pixels.data();
    // An image without pixels is not uniform, which also keeps the colour below from being read
    // out of an empty buffer.
    entry.uniform = image.pixels.size() >= 4;
    for (std::size_t i = 4; entry.uniform && i < image.pixels.size(); i += 4) {
        entry.uniform = std::equal(first, first + 4, image.pixels.data() + i);
    }
    if (entry.uniform) {
        entry.colour = {first[0], first[1], first[2], first[3]};
    }
    // The renderers blend ARGB fastest, so the pixels are turned once here, not on every draw.
    std::vector<std::uint8_t> argb(image.pixels.size());
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        if (log_ && reported_.insert(sprite.path()).second) {
            log_->Warning("cannot make a texture for " + sprite.path() + ": " + SDL_GetError());
        }
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Drops the least recently used entries until the rest fit: with a budget of 10 MB and three
// entries of 4 MB, one goes and 8 MB stay.
void SpriteTextureCache::Trim() {
    // The texture just made stays even when it alone is over the budget: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        if (last.texture) {
            SDL_DestroyTexture(last.texture);
        }
        bytes_ -= last.bytes;
        // This has to come before pop_back, since `last` refers into the node that pop_back frees.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace app
