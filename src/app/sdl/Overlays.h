#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace engine {
class Clock;
}

namespace app {

class Letterbox;
class SpriteTextureCache;
class TextTextures;

/// What the phone itself would show or do over the game, drawn on top of the frame on the
/// desktop: a vibration moves the whole picture a few pixels for its length and a badge under
/// the torch's place says how long it is; the camera torch, while on, is a lit torch at the
/// top; toasts are Android's dark grey pills near the bottom, one after another, for 2 s
/// (short) or 3.5 s (long).
///
/// Times follow the world's real time, as the phone's motor and toasts ignore the game's time
/// scale; they are exact at any frame, so stepping the world steps them.
class Overlays {
public:
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;
    /// How far, in game pixels, the picture moves at full strength.
    static constexpr float kRumblePixels = 6;
    /// Android keeps at most this many toasts of one app waiting.
    static constexpr std::size_t kMaxQueuedToasts = 50;

    explicit Overlays(const engine::Clock& clock);
    ~Overlays();
    Overlays(const Overlays&) = delete;
    Overlays& operator=(const Overlays&) = delete;

    // ---- vibration ----
    /// A vibration of `milliseconds` starts now, replacing one in progress as the motor does.
    /// `amplitude` is 1..255 or -1 (the phone's own strength).
    void Rumble(long milliseconds, int amplitude);
    bool rumbling() const;
    /// The length of the vibration running now; 0 when the phone is still.
    long rumbleMilliseconds() const;
    /// How far the picture is moved now, in game pixels; zero when still.
    engine::Vector2 RumbleOffset() const;

    // ---- torch ----
    void SetTorch(bool lit) { torch_ = lit; }
    bool torchLit() const { return torch_; }

    // ---- toasts ----
    /// Shows `text` once the toasts before it are done.
    void ShowToast(const std::string& text, bool longDuration);
    /// The toast on screen now.
    std::optional<std::string> toast() const;
    /// Toasts still to come after the one on screen.
    std::size_t waitingToasts() const;

    /// A fingerprint of what they show now (the torch, the rumble and its badge, the toast):
    /// equal while the picture they draw stays the same.
    std::uint64_t Fingerprint() const;

    /// Draws the torch, the vibration badge and the toast over the game's picture.
    void Draw(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art,
              TextTextures& text);

private:
    struct ToastEntry {
        std::string text;
        double start = 0;
        double end = 0;
    };

    double Now() const;
    const ToastEntry* CurrentToast() const;
    void DrawTorch(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art);
    void DrawRumbleBadge(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art,
                         TextTextures& text);
    void DrawToast(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art,
                   TextTextures& text);

    const engine::Clock& clock_;
    bool torch_ = false;
    double rumbleStart_ = 0;
    double rumbleEnd_ = 0;
    long rumbleMs_ = 0;
    float rumbleStrength_ = 0;
    std::deque<ToastEntry> toasts_;
    std::shared_ptr<const engine::Sprite> torchArt_;
    std::shared_ptr<const engine::Sprite> badgeArt_;
    std::shared_ptr<const engine::Sprite> vibrateArt_;
    std::shared_ptr<const engine::Sprite> pillArt_;
};

}  // namespace app
