#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace app {

/// The textures of the interface's texts in the game's font, kept while they are shown. Texts
/// are drawn white so one texture serves every colour through the colour mod.
class TextTextures {
public:
    enum class Align { Left, Center, Right };

    struct Drawn {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    /// Enough for every label of a few screens; beyond either bound the least recently shown
    /// texts are made again when next shown.
    static constexpr std::size_t kMostTexts = 128;
    static constexpr std::size_t kMostBytes = 8u << 20;

    /// Throws std::runtime_error when the font file cannot be opened.
    TextTextures(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// `text` at `pixelSize`, broken into lines at spaces where it is wider than `wrapWidth`
    /// pixels and at line breaks, the lines aligned as asked. An empty text draws nothing
    /// (texture nullptr). Valid until the next call.
    Drawn Get(const std::string& text, int pixelSize, int wrapWidth, Align align);

    std::size_t count() const { return entries_.size(); }
    /// The pixels of the texts held.
    std::size_t bytes() const { return bytes_; }
    /// Lookups that found their text made, and those that had to make it.
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    using Key = std::tuple<std::string, int, int, Align>;
    struct Entry {
        Key key;
        Drawn drawn;
    };

    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::list<Entry> entries_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace app
