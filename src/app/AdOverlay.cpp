/*
 * Paints the simulated network's ads over the game with SDL: the visible banners and medium
 * rectangles first, then the full-screen ad, which so ends up on top. Layout is worked out in game
 * pixels from the bottom-left and turned into drawable pixels only where a rectangle or a line of
 * text is painted. The class keeps only a reference to the network, which must outlive it, so each
 * draw shows the network's state at that moment.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/Letterbox.h"
#include "app/TextTextures.h"
#include "engine/RectTransform.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

namespace {

using platform::AdFormat;
using platform::SimulatedAdNetwork;

struct Rgba {
    Uint8 r, g, b, a;
};

constexpr Rgba kBannerFill{246, 248, 250, 255};
constexpr Rgba kMrecFill{236, 242, 255, 255};
constexpr Rgba kEdge{66, 133, 244, 255};
constexpr Rgba kLabel{32, 33, 36, 255};
constexpr Rgba kFullFill{18, 20, 26, 255};
constexpr Rgba kCard{40, 44, 54, 255};
constexpr Rgba kCloseFill{255, 255, 255, 230};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kReward{255, 196, 0, 255};
constexpr float kMargin = 24;

// SDL places a rectangle by its top-left corner, Area by its bottom-left, hence y + h goes into
// the conversion. Each side is at least one pixel, so a thin bar does not vanish at a small scale;
// an empty one still paints one pixel.
SDL_Rect ToDrawable(const Letterbox& box, const AdOverlay::Area& a) {
    const engine::Vector2 corner = box.ToDrawable({a.x, a.y + a.h});
    return {static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)),
            std::max(1, static_cast<int>(std::lround(a.w * box.scale()))),
            std::max(1, static_cast<int>(std::lround(a.h * box.scale())))};
}

void Fill(SDL_Renderer* renderer, const Letterbox& box, const AdOverlay::Area& a, Rgba c) {
    // Blending an opaque colour changes nothing but the time it takes.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect r = ToDrawable(box, a);
    SDL_RenderFillRect(renderer, &r);
}

// The four bars lie inside the area, so a frame adds nothing to its size. They overlap at the
// corners, which does not show with an opaque colour but would with a translucent one.
void Frame(SDL_Renderer* renderer, const Letterbox& box, const AdOverlay::Area& a, Rgba c,
           float width) {
    Fill(renderer, box, {a.x, a.y, a.w, width}, c);
    Fill(renderer, box, {a.x, a.y + a.h - width, a.w, width}, c);
    Fill(renderer, box, {a.x, a.y, width, a.h}, c);
    Fill(renderer, box, {a.x + a.w - width, a.y, width, a.h}, c);
}

/// A line of text centred on a point of the game screen (pixels from the bottom-left).
void Label(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text,
           const std::string& line, float size, engine::Vector2 centre, float maxWidth, Rgba c) {
    // Size and width limit come in game pixels and are scaled before the lookup; the width and
    // height that come back are used as drawable pixels, without scaling again.
    const TextTextures::Drawn drawn = text.Get(
        line, static_cast<int>(std::lround(size * box.scale())),
        static_cast<int>(std::lround(maxWidth * box.scale())), TextTextures::Align::Center);
    if (!drawn.texture) {
        return;
    }
    const engine::Vector2 at = box.ToDrawable(centre);
    const SDL_Rect to{static_cast<int>(std::lround(at.x)) - drawn.width / 2,
                      static_cast<int>(std::lround(at.y)) - drawn.height / 2, drawn.width,
                      drawn.height};
    // SDL keeps these on the texture, so they are set before each copy; otherwise a texture drawn
    // again would carry the colour of its last use.
    SDL_SetTextureColorMod(drawn.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn.texture, c.a);
    SDL_RenderCopy(renderer, drawn.texture, nullptr, &to);
}

const char* Title(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Test Ad - Banner";
        case AdFormat::MREC:
            return "Test Ad - Medium Rectangle";
        case AdFormat::Interstitial:
            return "Test Ad - Interstitial";
        case AdFormat::Rewarded:
            return "Test Ad - Rewarded";
        case AdFormat::AppOpen:
            return "Test Ad - App Open";
        case AdFormat::NativeAd:
            break;
    }
    return "Test Ad";
}

}  // namespace

float AdOverlay::PixelsPerPoint(engine::Vector2 screen) {
    // Three pixels a point on the 1080-pixel-wide reference phone (360 points across), scaled
    // as the game's UI is: by the width on a phone, by the height on a tablet, whose wider
    // screen has more points across rather than bigger ones. An ad then covers the same share
    // of the UI it sits over on every shape.
    constexpr float kReferencePixelsPerPoint = 3;
    return kReferencePixelsPerPoint * engine::UiPlacement::CanvasScale(screen);
}

AdOverlay::Area AdOverlay::ViewArea(int anchor, float widthPoints, float heightPoints,
                                    engine::Vector2 screen) {
    const float scale = PixelsPerPoint(screen);
    // Only the width is held to the screen, which keeps the left edge from going negative. At 3
    // pixels a point on a 1080 x 1920 screen, a 300 x 250 view is 900 x 750 and sits centred at x
    // = 90, y = 585.
    const float w = std::min(widthPoints * scale, screen.x);
    const float h = heightPoints * scale;
    const float left = 0;
    const float centreX = (screen.x - w) / 2;
    const float right = screen.x - w;
    const float top = screen.y - h;
    const float bottom = 0;
    const float middle = (screen.y - h) / 2;
    switch (anchor) {
        case 0:  // Top
            return {centreX, top, w, h};
        case 1:  // Bottom
            return {centreX, bottom, w, h};
        case 2:  // TopLeft
            return {left, top, w, h};
        case 3:  // TopRight
            return {right, top, w, h};
        case 4:  // BottomLeft
            return {left, bottom, w, h};
        case 5:  // BottomRight
            return {right, bottom, w, h};
        // Any number outside 0 to 5 lands here too.
        default:  // Center
            return {centreX, middle, w, h};
    }
}

bool AdOverlay::CoversGame() const {
    return network_.showing().has_value();
}

std::optional<AdOverlay::Area> AdOverlay::CloseButton(engine::Vector2 screen) const {
    if (!CoversGame()) {
        return std::nullopt;
    }
    // The button keeps 48 pixels from the top and right edges: on a 1080 x 1920 screen its
    // lower-left corner is at (912, 1752). Its size is in game pixels, not points, so
    // PixelsPerPoint does not affect it.
    return Area{screen.x - kCloseSize - 2 * kMargin, screen.y - kCloseSize - 2 * kMargin,
                kCloseSize, kCloseSize};
}

void AdOverlay::Draw(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) const {
    DrawViews(renderer, box, text);
    if (CoversGame()) {
        DrawFullScreen(renderer, box, text);
    }
}

void AdOverlay::DrawViews(SDL_Renderer* renderer, const Letterbox& box, TextTextures& text) const {
    const engine::Vector2 screen = box.gameSize();
    network_.ForEachVisibleView([&](const SimulatedAdNetwork::Ad& ad) {
        const Area a = ViewArea(ad.anchor, static_cast<float>(ad.size.width),
                                static_cast<float>(ad.size.height), screen);
        const bool banner = ad.format == AdFormat::Banner;
        Fill(renderer, box, a, banner ? kBannerFill : kMrecFill);
        Frame(renderer, box, a, kEdge, 6);
        // A banner's text follows its height up to a limit: 150 pixels would give 54 and is held
        // to 48, 100 gives 36. The medium rectangle uses fixed sizes and offsets.
        const float titleSize = banner ? std::min(48.0f, a.h * 0.36f) : 54.0f;
        const engine::Vector2 centre{a.x + a.w / 2, a.y + a.h / 2};
        Label(renderer, box, text, Title(ad.format), titleSize,
              {centre.x, centre.y + (banner ? titleSize * 0.35f : 60)}, a.w - 40, kLabel);
        Label(renderer, box, text, ad.adUnit, banner ? titleSize * 0.62f : 30.0f,
              {centre.x, centre.y - (banner ? titleSize * 0.5f : 20)}, a.w - 40, kEdge);
        if (!banner) {
            Label(renderer, box, text, "300 x 250", 36, {centre.x, centre.y - 100}, a.w - 40,
                  kLabel);
        }
    });
}

// Call it only while CoversGame holds, as Draw does: showing() and CloseButton are dereferenced
// here and are empty otherwise.
void AdOverlay::DrawFullScreen(SDL_Renderer* renderer, const Letterbox& box,
                               TextTextures& text) const {
    const engine::Vector2 screen = box.gameSize();
    const SimulatedAdNetwork::Showing& ad = *network_.showing();
    Fill(renderer, box, {0, 0, screen.x, screen.y}, kFullFill);
    // On a 1080 x 1920 screen the card is 900 wide and runs from y = 576 to about 1382.
    const Area card{90, screen.y * 0.3f, screen.x - 180, screen.y * 0.42f};
    Fill(renderer, box, card, kCard);
    Frame(renderer, box, card, kEdge, 8);
    const float cx = screen.x / 2;
    Label(renderer, box, text, Title(ad.format), 72, {cx, card.y + card.h - 130}, card.w - 60,
          kWhite);
    Label(renderer, box, text, "This is a test ad.", 44, {cx, card.y + card.h - 240}, card.w - 60,
          kWhite);
    Label(renderer, box, text, "No real ad is shown.", 44, {cx, card.y + card.h - 300}, card.w - 60,
          kWhite);
    Label(renderer, box, text, ad.adUnit, 30, {cx, card.y + card.h - 380}, card.w - 40, kEdge);
    if (ad.format == AdFormat::Rewarded) {
        const double left = network_.RewardedSecondsLeft();
        // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when no time is left. Once
        // the reward is earned the count gives way to the other line.
        const std::string line =
            ad.rewardEarned ? "Reward earned - close to continue"
                            : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) +
                                  " s - closing now gives no reward";
        Label(renderer, box, text, line, 46, {cx, card.y + 160}, card.w - 60, kReward);
        // The time watched, as a bar along the card's foot.
        const double watched = 1.0 - left / ad.length;
        const Area track{card.x + 60, card.y + 60, card.w - 120, 24};
        Fill(renderer, box, track, {70, 76, 90, 255});
        // With 4 of 10 seconds left, 0.6 of the track is filled: 468 of 780 pixels on a 1080-wide
        // screen. The clamp keeps the bar inside its track.
        Fill(renderer, box,
             {track.x, track.y, track.w * static_cast<float>(std::clamp(watched, 0.0, 1.0)),
              track.h},
             kReward);
    } else {
        Label(renderer, box, text, "Close to return to the game", 46, {cx, card.y + 120},
              card.w - 60, kWhite);
    }
    // Painted last, so nothing of the ad covers it, and placed by the same function that tells
    // callers where it is, so the two agree.
    const Area close = *CloseButton(screen);
    Fill(renderer, box, close, kCloseFill);
    Label(renderer, box, text, "X", 72, {close.x + close.w / 2, close.y + close.h / 2}, close.w,
          kLabel);
}

}  // namespace app
