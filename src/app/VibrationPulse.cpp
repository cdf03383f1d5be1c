#include "app/VibrationPulse.h"

#include <algorithm>
#include <cmath>

#include "app/Letterbox.h"
#include "engine/Bits.h"
#include "engine/Clock.h"
#include "engine/PortableMath.h"

namespace app {

namespace {

constexpr double kTau = 6.283185307179586;
// The glow of the weakest vibration, as a share of the strongest's.
constexpr double kFaintest = 0.4;
// Between beats the glow sinks to this share of its peak.
constexpr double kTrough = 0.6;
// The glow fades inwards in this many bands, each fainter than the one outside it.
constexpr int kBands = 6;
// A warm white, as a phone's edge lighting shows.
constexpr Uint8 kRed = 255;
constexpr Uint8 kGreen = 214;
constexpr Uint8 kBlue = 120;

}  // namespace

double VibrationPulse::Now() const {
    return clock_.realtimeSinceStartup();
}

void VibrationPulse::Accepted(long milliseconds, int amplitude) {
    // A new vibration replaces the one running, as the motor does.
    start_ = Now();
    end_ = start_ + static_cast<double>(milliseconds) / 1000.0;
    strength_ =
        amplitude == kDefaultAmplitude ? kDefaultStrength : static_cast<float>(amplitude) / 255.0f;
}

bool VibrationPulse::Active() const {
    return end_ > start_ && Now() < end_ - engine::Clock::kTimeEpsilon;
}

float VibrationPulse::Glow() const {
    if (!Active()) {
        return 0;
    }
    // Starts at its brightest, so the first frame of even the shortest buzz shows it; the
    // portable cosine keeps every build's pictures the same.
    const double beat =
        0.5 + 0.5 * engine::portable::Cos(kTau * kBeatsPerSecond * (Now() - start_));
    // The weakest buzz still shows plainly; a stronger one glows brighter.
    const double reach = kFaintest + (1 - kFaintest) * strength_;
    return static_cast<float>(reach * (kTrough + (1 - kTrough) * beat));
}

std::uint64_t VibrationPulse::Fingerprint() const {
    return engine::BitsOf<std::uint32_t>(Glow());
}

void VibrationPulse::Draw(SDL_Renderer* renderer, const Letterbox& box) const {
    const float glow = Glow();
    if (glow <= 0) {
        return;
    }
    const engine::Vector2 size = box.gameSize();
    const float band = kEdgePixels * std::max(glow, 0.5f) / kBands;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < kBands; ++i) {
        // Outermost band the brightest; the frame is four strips that never overlap, so every
        // pixel is blended once per band.
        const float alpha = glow * static_cast<float>(kBands - i) / kBands * 0.8f;
        SDL_SetRenderDrawColor(
            renderer, kRed, kGreen, kBlue,
            static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
        const float inset = band * static_cast<float>(i);
        const float w = size.x - 2 * inset;
        const float h = size.y - 2 * inset;
        auto fill = [&](float x, float top, float rw, float rh) {
            const engine::Vector2 a = box.ToDrawable({x, size.y - top});
            const engine::Vector2 b = box.ToDrawable({x + rw, size.y - top - rh});
            const SDL_Rect r{
                static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                static_cast<int>(std::lround(b.x)) - static_cast<int>(std::lround(a.x)),
                static_cast<int>(std::lround(b.y)) - static_cast<int>(std::lround(a.y))};
            if (r.w > 0 && r.h > 0) {
                SDL_RenderFillRect(renderer, &r);
            }
        };
        fill(inset, inset, w, band);                               // top
        fill(inset, inset + h - band, w, band);                    // bottom
        fill(inset, inset + band, band, h - 2 * band);             // left
        fill(inset + w - band, inset + band, band, h - 2 * band);  // right
    }
}

}  // namespace app
