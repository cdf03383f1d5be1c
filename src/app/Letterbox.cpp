/*
 * Works out the scale and the centred area once, in the constructor, and maps points both ways
 * with them. ToGame and ToGameClamped share Unclamped and differ only in how they treat points
 * outside the game's screen.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

Letterbox::Letterbox(engine::Vector2 gameSize, int windowWidth, int windowHeight, int drawableWidth,
                     int drawableHeight)
    : gameSize_(gameSize),
      windowSize_(static_cast<float>(std::max(windowWidth, 1)),
                  static_cast<float>(std::max(windowHeight, 1))) {
    // Sizes below 1 count as 1, which keeps the divisions below away from zero.
    const int w = std::max(drawableWidth, 1);
    const int h = std::max(drawableHeight, 1);
    pixelsPerPointX_ = static_cast<float>(w) / static_cast<float>(std::max(windowWidth, 1));
    pixelsPerPointY_ = static_cast<float>(h) / static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio lets both sides fit: a 1080 x 1920 game in a 1920 x 1080 drawable gets
    // scale 0.5625, an area of 608 x 1080 and x = 656.
    scale_ = std::min(static_cast<float>(w) / gameSize.x, static_cast<float>(h) / gameSize.y);
    area_.width = std::max(1, static_cast<int>(std::lround(gameSize.x * scale_)));
    area_.height = std::max(1, static_cast<int>(std::lround(gameSize.y * scale_)));
    area_.x = (w - area_.width) / 2;
    area_.y = (h - area_.height) / 2;
}

engine::Vector2 Letterbox::Unclamped(float windowX, float windowY) const {
    const float px = windowX * pixelsPerPointX_ - static_cast<float>(area_.x);
    const float py = windowY * pixelsPerPointY_ - static_cast<float>(area_.y);
    return {px / scale_, gameSize_.y - py / scale_};
}

std::optional<engine::Vector2> Letterbox::ToGame(float windowX, float windowY) const {
    const engine::Vector2 p = Unclamped(windowX, windowY);
    // The edges themselves count as inside, so a result may equal gameSize_.
    if (p.x < 0 || p.y < 0 || p.x > gameSize_.x || p.y > gameSize_.y) {
        return std::nullopt;
    }
    return p;
}

engine::Vector2 Letterbox::ToGameClamped(float windowX, float windowY) const {
    const engine::Vector2 p = Unclamped(windowX, windowY);
    return {std::clamp(p.x, 0.0f, gameSize_.x), std::clamp(p.y, 0.0f, gameSize_.y)};
}

engine::Vector2 Letterbox::ToDrawable(engine::Vector2 game) const {
    return {static_cast<float>(area_.x) + game.x * scale_,
            static_cast<float>(area_.y) + (gameSize_.y - game.y) * scale_};
}

}  // namespace app
