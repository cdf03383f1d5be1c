/*
 * Keeps the state of a vibration, a torch and a queue of toasts, and draws them over the game's
 * picture. Nothing here ticks: Rumble and ShowToast store start and end times from the real-time
 * clock, and the queries compare those with Now(). Fingerprint folds the torch, the vibration and
 * the current toast into one number that a caller can compare between frames. Draw lays things out
 * in game pixels measured from the top of the screen, converts them through the letterbox, and
 * keeps its sprites between frames so that their textures can be reused.
 */
#include "app/sdl/Overlays.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/Letterbox.h"
#include "app/SpriteTextureCache.h"
#include "app/TextTextures.h"
#include "engine/Bits.h"
#include "engine/Clock.h"

namespace app {

namespace {

using nlohmann::json;

/// Android's own vibration strength, as a share of the strongest.
constexpr float kDefaultStrength = 0.7f;
/// A fade in and out, as Android animates its toasts.
constexpr double kToastFadeSeconds = 0.15;

// Sizes in game pixels (the phone's 1080 x 1920, three pixels to a density-independent one).
constexpr float kToastTextSize = 42;
constexpr float kToastPaddingX = 48;
constexpr float kToastPaddingY = 30;
constexpr float kToastBottom = 192;
// The padding is part of this width, which leaves 880 - 2 * 48 = 784 for the text.
constexpr float kToastMaxWidth = 880;
constexpr float kTorchSize = 140;
constexpr float kTopMargin = 36;
constexpr float kBadgeHeight = 96;
// Room is left for the torch even while it is dark, so the badge stays put: 36 + 140 + 16 = 192.
constexpr float kBadgeTop = kTopMargin + kTorchSize + 16;
constexpr float kBadgeTextSize = 40;

json Rect(float x, float y, float w, float h, const char* color) {
    return {{"type", "rect"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"color", color}};
}

/// A torch seen from the side, pointing up, its lens lit and a beam above it, on a dark disc.
json TorchArt() {
    json shapes = json::array();
    // A radius of 70 about (70, 70) just fills the 140 square, so the coordinates in this drawing
    // are tied to kTorchSize.
    shapes.push_back(
        {{"type", "circle"}, {"cx", 70}, {"cy", 70}, {"r", 70}, {"color", "#1E1E1ED9"}});
    shapes.push_back(
        {{"type", "polygon"},
         {"points", {{44, 88}, {96, 88}, {124, 132}, {16, 132}}},
         {"gradient", {{"from", "#FFF6B0C0"}, {"to", "#FFF6B000"}, {"direction", "vertical"}}}});
    shapes.push_back(
        {{"type", "roundrect"},
         {"x", 58},
         {"y", 16},
         {"w", 24},
         {"h", 50},
         {"r", 6},
         {"gradient", {{"from", "#5A5F66"}, {"to", "#9AA1AA"}, {"direction", "horizontal"}}}});
    shapes.push_back(Rect(64, 38, 12, 10, "#FF5A36"));
    shapes.push_back({{"type", "polygon"},
                      {"points", {{56, 64}, {84, 64}, {96, 84}, {44, 84}}},
                      {"color", "#B8BEC6"}});
    shapes.push_back(Rect(44, 84, 52, 6, "#FFE45C"));
    return {
        {"width", kTorchSize}, {"height", kTorchSize}, {"pixelsPerUnit", 100}, {"shapes", shapes}};
}

/// A phone between the short strokes of a buzz.
json VibrateArt() {
    json shapes = json::array();
    shapes.push_back({{"type", "roundrect"},
                      {"x", 26},
                      {"y", 8},
                      {"w", 28},
                      {"h", 64},
                      {"r", 6},
                      {"color", "#FFFFFF"}});
    shapes.push_back(Rect(30, 16, 20, 48, "#2A2A2A"));
    // The strokes are mirrored about the phone, which spans 26..54: these end at 18 and begin at
    // 62, 8 away on either side, and the outer pair sits 18 away.
    for (float x : {14.0f, 62.0f}) {
        shapes.push_back(Rect(x, 24, 4, 32, "#FFFFFF"));
    }
    for (float x : {4.0f, 72.0f}) {
        shapes.push_back(Rect(x, 30, 4, 20, "#FFFFFF"));
    }
    return {{"width", 80}, {"height", 80}, {"pixelsPerUnit", 100}, {"shapes", shapes}};
}

// A corner radius of half the height turns the two ends into half circles.
json PillArt(float w, float h, const char* color) {
    return {{"width", w},
            {"height", h},
            {"pixelsPerUnit", 100},
            {"shapes",
             {{{"type", "roundrect"},
               {"x", 0},
               {"y", 0},
               {"w", w},
               {"h", h},
               {"r", h / 2},
               {"color", color}}}}};
}

/// A game rectangle, given from the top of the game's screen, in drawable pixels.
SDL_Rect ToScreen(const Letterbox& box, float x, float top, float w, float h) {
    // Game y grows upwards while `top` is measured downwards, hence the flip: on a 1920-high
    // screen a top of 192 becomes y 1728.
    const engine::Vector2 corner = box.ToDrawable({x, box.gameSize().y - top});
    return {static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)),
            std::max(1, static_cast<int>(std::lround(w * box.scale()))),
            std::max(1, static_cast<int>(std::lround(h * box.scale())))};
}

void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& to, float alpha = 1) {
    if (!texture) {
        return;
    }
    // Text textures are shared and tinted elsewhere; overlays are drawn in their own colours.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    // Colour and alpha mods stay on a texture after the copy, so both are set on each call, even
    // for the default alpha of 1.
    SDL_SetTextureAlphaMod(texture,
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    SDL_RenderCopy(renderer, texture, nullptr, &to);
}

}  // namespace

Overlays::Overlays(const engine::Clock& clock) : clock_(clock) {}

Overlays::~Overlays() = default;

double Overlays::Now() const {
    return clock_.realtimeSinceStartup();
}

void Overlays::Rumble(long milliseconds, int amplitude) {
    // A length of zero or less leaves a vibration in progress as it is.
    if (milliseconds <= 0) {
        return;
    }
    rumbleStart_ = Now();
    rumbleEnd_ = rumbleStart_ + static_cast<double>(milliseconds) / 1000.0;
    rumbleMs_ = milliseconds;
    // A negative amplitude means 0.7. Others are held to 1..255 before the division, so 128 gives
    // about 0.5 and 0 counts as 1.
    rumbleStrength_ = amplitude < 0 ? kDefaultStrength : std::clamp(amplitude, 1, 255) / 255.0f;
}

bool Overlays::rumbling() const {
    // The epsilon ends the vibration on the frame meant to land on rumbleEnd_, even if rounding
    // leaves the clock a hair short. rumbleMs_ is not reset afterwards, so from the first
    // vibration on the time test decides.
    return rumbleMs_ > 0 && Now() < rumbleEnd_ - engine::Clock::kTimeEpsilon;
}

long Overlays::rumbleMilliseconds() const {
    return rumbling() ? rumbleMs_ : 0;
}

std::uint64_t Overlays::Fingerprint() const {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 0x100000001B3ull + (v >> 29); };
    mix(torch_ ? 1 : 2);
    const engine::Vector2 offset = RumbleOffset();
    // The raw bits are mixed, so even a small movement of the picture changes the number.
    mix(engine::BitsOf<std::uint32_t>(offset.x));
    mix(engine::BitsOf<std::uint32_t>(offset.y));
    mix(static_cast<std::uint64_t>(rumbleMilliseconds()));
    if (const ToastEntry* toast = CurrentToast()) {
        mix(std::hash<std::string>{}(toast->text));
        // The start time tells apart two toasts in a row that carry the same text.
        mix(engine::BitsOf<std::uint64_t>(toast->start));
    } else {
        mix(3);
    }
    return hash;
}

engine::Vector2 Overlays::RumbleOffset() const {
    if (!rumbling()) {
        return {};
    }
    // Two unrelated wobbles, so the picture shivers rather than swings along one line.
    const double t = Now() - rumbleStart_;
    // At the default strength the picture moves up to 6 * 0.7 = 4.2 game pixels each way on each
    // axis.
    const double reach = kRumblePixels * rumbleStrength_;
    // The waves run at 31 and 23 cycles a second, counted from the vibration's own start. The
    // offset depends on the time alone, so Fingerprint and a later drawing at the same clock time
    // get the same value.
    return {static_cast<float>(reach * std::cos(2 * std::numbers::pi * 31 * t)),
            static_cast<float>(reach * std::sin(2 * std::numbers::pi * 23 * t + 1.3))};
}

void Overlays::ShowToast(const std::string& text, bool longDuration) {
    const double now = Now();
    // Ended toasts are dropped first so that they do not count towards the limit below.
    std::erase_if(toasts_, [&](const ToastEntry& t) { return t.end <= now; });
    // The toast on screen is in the queue too, hence > and not >=: one showing and fifty waiting
    // make 51 entries, and the next toast is dropped.
    if (toasts_.size() > kMaxQueuedToasts) {
        return;
    }
    // A toast gets its times on arrival, right behind the last in the queue. A short and a long
    // one both sent at time 10 run 10..12 and 12..15.5, so entries stay in order and do not
    // overlap.
    const double start = toasts_.empty() ? now : std::max(now, toasts_.back().end);
    const double length = longDuration ? kLongToastSeconds : kShortToastSeconds;
    toasts_.push_back({text, start, start + length});
}

const Overlays::ToastEntry* Overlays::CurrentToast() const {
    const double now = Now();
    for (const ToastEntry& t : toasts_) {
        // Both ends are shifted by the same epsilon, so at the moment one toast ends the next is
        // found, with no gap or overlap between them.
        if (now >= t.start - engine::Clock::kTimeEpsilon &&
            now < t.end - engine::Clock::kTimeEpsilon) {
            // This points into toasts_, so it must not be kept past a later erase.
            return &t;
        }
    }
    return nullptr;
}

std::optional<std::string> Overlays::toast() const {
    if (const ToastEntry* t = CurrentToast()) {
        return t->text;
    }
    return std::nullopt;
}

std::size_t Overlays::waitingToasts() const {
    const double now = Now();
    return static_cast<std::size_t>(std::count_if(toasts_.begin(), toasts_.end(), [&](auto& t) {
        // The test is the reverse of the start test in CurrentToast, so a toast counted as waiting
        // is not also the one showing.
        return t.start > now + engine::Clock::kTimeEpsilon;
    }));
}

void Overlays::Draw(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art,
                    TextTextures& text) {
    if (torch_) {
        DrawTorch(renderer, box, art);
    }
    if (rumbling()) {
        DrawRumbleBadge(renderer, box, art, text);
    }
    // No condition is needed here: DrawToast returns by itself when there is nothing to show.
    DrawToast(renderer, box, art, text);
}

void Overlays::DrawTorch(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art) {
    // The sprite is made on first use and kept, so the cache is handed the same object on later
    // frames.
    if (!torchArt_) {
        torchArt_ = std::make_shared<engine::Sprite>("overlay/torch", kTorchSize, kTorchSize, 100,
                                                     TorchArt());
    }
    const SDL_Rect to =
        ToScreen(box, (box.gameSize().x - kTorchSize) / 2, kTopMargin, kTorchSize, kTorchSize);
    Blit(renderer, art.Get(torchArt_, to.w, to.h), to);
}

void Overlays::DrawRumbleBadge(SDL_Renderer* renderer, const Letterbox& box,
                               SpriteTextureCache& art, TextTextures& text) {
    const float scale = box.scale();
    // The text is made at drawable size and its width divided by the scale afterwards, which
    // brings it back to the game pixels the layout uses.
    const TextTextures::Drawn label = text.Get(
        std::to_string(rumbleMs_) + " ms", static_cast<int>(std::lround(kBadgeTextSize * scale)), 0,
        TextTextures::Align::Left);
    const float labelWidth = static_cast<float>(label.width) / scale;
    const float iconSize = kBadgeHeight - 16;
    // From left to right: a margin of 24, the icon of 96 - 16 = 80, a gap of 12, the label and a
    // margin of 36.
    const float width = 24 + iconSize + 12 + labelWidth + 36;
    // The badge has to be the same art each frame to stay cached: its width only changes with
    // the length shown.
    if (!badgeArt_ || badgeArt_->width() != width) {
        badgeArt_ = std::make_shared<engine::Sprite>("overlay/rumble", width, kBadgeHeight, 100,
                                                     PillArt(width, kBadgeHeight, "#1E1E1ED9"));
    }
    // Centred under the torch's place: the corners of the game's screens hold its buttons.
    const float left = (box.gameSize().x - width) / 2;
    const SDL_Rect badge = ToScreen(box, left, kBadgeTop, width, kBadgeHeight);
    Blit(renderer, art.Get(badgeArt_, badge.w, badge.h), badge);

    if (!vibrateArt_) {
        vibrateArt_ =
            std::make_shared<engine::Sprite>("overlay/vibrate", 80, 80, 100, VibrateArt());
    }
    // The offset of 8 centres the 80-high icon in the 96-high badge, and 24 is the left margin
    // counted in the width above.
    const SDL_Rect iconAt = ToScreen(box, left + 24, kBadgeTop + 8, iconSize, iconSize);
    Blit(renderer, art.Get(vibrateArt_, iconAt.w, iconAt.h), iconAt);

    if (label.texture) {
        // The label is placed from the rounded pixel rectangles and keeps its own size, so it is
        // copied one to one and not resampled.
        const SDL_Rect at{iconAt.x + iconAt.w + static_cast<int>(std::lround(12 * scale)),
                          badge.y + (badge.h - label.height) / 2, label.width, label.height};
        Blit(renderer, label.texture, at);
    }
}

void Overlays::DrawToast(SDL_Renderer* renderer, const Letterbox& box, SpriteTextureCache& art,
                         TextTextures& text) {
    const double now = Now();
    // Erasing comes before the lookup, as it could leave the pointer from CurrentToast dangling.
    std::erase_if(toasts_, [&](const ToastEntry& t) { return t.end <= now; });
    const ToastEntry* toast = CurrentToast();
    if (!toast) {
        return;
    }
    const float scale = box.scale();
    const TextTextures::Drawn label =
        text.Get(toast->text, static_cast<int>(std::lround(kToastTextSize * scale)),
                 static_cast<int>(std::lround((kToastMaxWidth - 2 * kToastPaddingX) * scale)),
                 TextTextures::Align::Center);
    const float labelWidth = static_cast<float>(label.width) / scale;
    const float labelHeight = static_cast<float>(label.height) / scale;
    const float width = labelWidth + 2 * kToastPaddingX;
    // The pill is at least 42 * 2.4 = 100.8 high; text that needs more than that with its padding
    // makes it grow.
    const float height = std::max(labelHeight + 2 * kToastPaddingY, kToastTextSize * 2.4f);
    // One sprite serves successive toasts, so it is replaced when the text or the scale gives a
    // different size.
    if (!pillArt_ || pillArt_->width() != width || pillArt_->height() != height) {
        pillArt_ = std::make_shared<engine::Sprite>("overlay/toast", width, height, 100,
                                                    PillArt(width, height, "#323232EB"));
    }
    const float fadeIn = static_cast<float>((now - toast->start) / kToastFadeSeconds);
    const float fadeOut = static_cast<float>((toast->end - now) / kToastFadeSeconds);
    // The smaller of the two ramps wins: 0.075 s after the start or before the end gives 0.5, and
    // in between both pass 1 and are cut to it.
    const float alpha = std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f);

    // The bottom edge is fixed and a taller toast grows upwards: on a 1920-high screen a height of
    // 100.8 puts the top at 1627.2.
    const float top = box.gameSize().y - kToastBottom - height;
    const SDL_Rect pill = ToScreen(box, (box.gameSize().x - width) / 2, top, width, height);
    Blit(renderer, art.Get(pillArt_, pill.w, pill.h), pill, alpha);
    if (label.texture) {
        const SDL_Rect at{pill.x + (pill.w - label.width) / 2, pill.y + (pill.h - label.height) / 2,
                          label.width, label.height};
        // The same alpha as the pill's makes text and background fade together.
        Blit(renderer, label.texture, at, alpha);
    }
}

}  // namespace app
