/*
 * Keeps a bounded set of generated squares and evicts by age of use. Find and Add stamp an entry
 * from the rising clock_, and MakeRoom drops the lowest stamp. Calling MakeRoom before generating
 * a square lets the caller reuse the evicted buffer.
 */
#include "colorpicker/HSBTextureCache.h"

#include <algorithm>

HSBTextureCache::HSBTextureCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {
    entries_.reserve(capacity_);
}

const TextureData* HSBTextureCache::Find(const HSBColor& key) {
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.lastUse = ++clock_;
            // Points into entries_, so it must not be kept across Add or MakeRoom, which can
            // replace or shift entries.
            return &entry.data;
        }
    }
    return nullptr;
}

void HSBTextureCache::Add(const HSBColor& key, TextureData data) {
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.data = std::move(data);
            entry.lastUse = ++clock_;
            return;
        }
    }
    if (entries_.size() >= capacity_) {
        MakeRoom();
    }
    entries_.push_back(Entry{key, std::move(data), ++clock_});
}

std::shared_ptr<std::vector<engine::Color>> HSBTextureCache::MakeRoom() {
    if (entries_.size() < capacity_) {
        return nullptr;
    }
    auto oldest =
        std::min_element(entries_.begin(), entries_.end(),
                         [](const Entry& x, const Entry& y) { return x.lastUse < y.lastUse; });
    // Moved out before the erase so the buffer outlives its entry; a count of 1 then means only
    // this local holds it.
    std::shared_ptr<std::vector<engine::Color>> buffer = std::move(oldest->data.ColorData);
    entries_.erase(oldest);
    if (buffer && buffer.use_count() == 1) {
        return buffer;
    }
    return nullptr;
}

std::size_t HSBTextureCache::ByteCount() const {
    std::size_t bytes = 0;
    for (const Entry& entry : entries_) {
        if (entry.data.ColorData) {
            bytes += entry.data.ColorData->capacity() * sizeof(engine::Color);
        }
    }
    return bytes;
}
