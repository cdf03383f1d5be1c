/*
 * Draws texts into textures once and hands the same texture out again while it stays among the
 * recently used. Get looks the text up by its words, size, wrap width and alignment; on a miss it
 * takes a font from Font, draws, stores the result at the front of the list and drops entries from
 * the back until both bounds hold. The list keeps the order of use and the index points into it,
 * so the two must change together.
 */
#include "app/TextTextures.h"

#include <algorithm>
#include <stdexcept>

namespace app {

namespace {

constexpr int kLargestFont = 1024;

// Counts four bytes a pixel: a 200 x 50 text takes 40000. Adding and dropping an entry both use
// this sum, which keeps bytes_ in balance.
std::size_t BytesOf(const TextTextures::Drawn& drawn) {
    return static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height) * 4;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    }
    try {
        Font(36);  // fails now, with the file's name, rather than at the first label
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the library is shut down
        // here.
        TTF_Quit();
        throw;
    }
}

// Fonts must be closed before TTF_Quit, and the textures need their renderer, so this object has
// to go before the renderer does.
TextTextures::~TextTextures() {
    for (Entry& e : entries_) {
        SDL_DestroyTexture(e.drawn.texture);
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* TextTextures::Font(int pixelSize) {
    // Sizes above the limit share one font, though Get still keys its entries by the size asked
    // for.
    pixelSize = std::clamp(pixelSize, 1, kLargestFont);
    if (auto found = fonts_.find(pixelSize); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!font) {
        throw std::runtime_error("cannot open the font " + fontFile_.string() + ": " +
                                 TTF_GetError());
    }
    fonts_[pixelSize] = font;
    return font;
}

TextTextures::Drawn TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth,
                                      Align align) {
    if (text.empty() || pixelSize < 1) {
        return {};
    }
    const Key key{text, pixelSize, wrapWidth, align};
    if (auto found = index_.find(key); found != index_.end()) {
        ++hits_;
        // splice moves the node without invalidating iterators, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->drawn;
    }
    ++misses_;
    TTF_Font* font = Font(pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    int oneLine = 0;
    TTF_SizeUTF8(font, text.c_str(), &oneLine, nullptr);
    SDL_Surface* surface = nullptr;
    if (text.find('\n') == std::string::npos && (wrapWidth <= 0 || oneLine <= wrapWidth)) {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    } else {
        // The alignment is a setting of the font, which texts of other alignments share, so it is
        // set before each wrapped drawing.
        TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        // A width of 0 breaks at line breaks only.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                 static_cast<Uint32>(std::max(wrapWidth, 0)));
    }
    if (!surface) {
        // Failures are not kept: the next call for this text tries again and counts another miss.
        return {};
    }
    Drawn drawn;
    drawn.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    drawn.width = surface->w;
    drawn.height = surface->h;
    SDL_FreeSurface(surface);
    if (!drawn.texture) {
        return {};
    }
    SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
    // A text drawn smaller or larger than it was made (a panel popping in) stays smooth.
    SDL_SetTextureScaleMode(drawn.texture, SDL_ScaleModeLinear);
    entries_.push_front({key, drawn});
    index_[key] = entries_.begin();
    bytes_ += BytesOf(drawn);
    // The text just made stays, however large: it is about to be drawn.
    while (entries_.size() > 1 && (entries_.size() > kMostTexts || bytes_ > kMostBytes)) {
        // The size and key are read from the last entry, so it is popped last.
        bytes_ -= BytesOf(entries_.back().drawn);
        SDL_DestroyTexture(entries_.back().drawn.texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return drawn;
}

}  // namespace app
