/*
 * Works out a second-order filter's coefficients once, in the constructor, then filters one sample
 * per Process call from the last two inputs and outputs, so a signal's samples must arrive in
 * order.
 */
#include "app/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/PortableMath.h"

namespace app {

Biquad::Biquad(Type type, double cutoff, double q, double sampleRate) {
    const double nyquist = sampleRate / 2;
    // At 48000 Hz the cutoff is held between 10 and 22800 Hz, which keeps w0 below pi.
    const double f = std::clamp(cutoff, 10.0, nyquist * 0.95);
    const double w0 = 2 * std::numbers::pi * f / sampleRate;
    const double cosW = engine::portable::Cos(w0);
    const double alpha = engine::portable::Sin(w0) / (2 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case Type::Lowpass:
            b0 = (1 - cosW) / 2;
            b1 = 1 - cosW;
            b2 = b0;
            break;
        case Type::Highpass:
            b0 = (1 + cosW) / 2;
            b1 = -(1 + cosW);
            b2 = b0;
            break;
        case Type::Bandpass:
            // Unity gain at the centre, so a band of noise keeps the level its gain asks for.
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosW / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; the other order would leave the new sample in both places.
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return out;
}

}  // namespace app
