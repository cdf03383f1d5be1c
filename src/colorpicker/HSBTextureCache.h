#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "colorpicker/HSBColor.h"
#include "colorpicker/TextureData.h"

/// The squares already generated, by the colour they were generated for (all four floats
/// equal). A slider drag makes a new key every frame and each square is a megabyte, so only
/// the most recently used `capacity` squares are kept; a key still held always gives back the
/// square made for it.
class HSBTextureCache {
public:
    explicit HSBTextureCache(std::size_t capacity);

    /// The square for `key`, now the most recently used; nullptr when it is not held.
    const TextureData* Find(const HSBColor& key);
    /// Keeps `data` as the square for `key`, the most recently used. The cache must have room
    /// (see MakeRoom) unless `key` is already held, whose square is then replaced.
    void Add(const HSBColor& key, TextureData data);
    /// Drops the least recently used square when the cache is full, so one more fits, and
    /// hands back its colour buffer for reuse when nobody else holds it (else nullptr).
    std::shared_ptr<std::vector<engine::Color>> MakeRoom();

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    /// The bytes of colours held: what the cache costs in memory, bar a few bytes per entry.
    std::size_t ByteCount() const;

private:
    struct Entry {
        HSBColor key;
        TextureData data;
        std::uint64_t lastUse;
    };

    std::size_t capacity_;
    // Few entries: a linear search is quicker than hashing floats and simpler to keep right.
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};
