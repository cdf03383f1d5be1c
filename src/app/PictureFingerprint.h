#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Bits.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/Rect.h"
#include "engine/Texture.h"

namespace engine {
class Camera;
class Graphic;
class SpriteRenderer;
class World;
}  // namespace engine

namespace app {

/// FNV-1a over the bits of what is fed: equal frames give equal fingerprints, and a change of
/// any one value (a pixel's worth of movement, a letter, a step of alpha) gives another.
class Fingerprinter {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    void Word(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Word(engine::BitsOf<std::uint32_t>(v == 0 ? 0.0f : v)); }
    void Double(double v) { Word(engine::BitsOf<std::uint64_t>(v == 0 ? 0.0 : v)); }
    void Pointer(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    void Text(const std::string& s) {
        Word(s.size());
        Bytes(s.data(), s.size());
    }
    void Vector(engine::Vector2 v) {
        Float(v.x);
        Float(v.y);
    }
    void Rect(const engine::Rect& r) {
        Float(r.x);
        Float(r.y);
        Float(r.width);
        Float(r.height);
    }
    void Colour(const engine::Color& c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Sprite(const engine::Sprite* sprite) {
        Pointer(sprite);
        // A picture the game writes (the colour square) changes under the same sprite.
        if (sprite && sprite->texture()) {
            Word(sprite->texture()->version());
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

/// What of a graphic shows: where, what, in what colour and how seen.
void Look(Fingerprinter& f, const engine::Graphic& g);
/// What of a world sprite shows, as the camera sees it.
void Look(Fingerprinter& f, const engine::SpriteRenderer& sprite, const engine::Camera* camera);
/// What of the world's playing effects shows; `particles` is scratch space kept by the caller.
void LookAtParticles(Fingerprinter& f, engine::World& world, const engine::Camera* camera,
                     std::vector<engine::Particle>& particles);

}  // namespace app
