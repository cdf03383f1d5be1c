#pragma once

namespace app {

/// A second-order filter in the usual audio-cookbook form, for the synthesiser's layers.
/// Coefficients are worked out once; Process runs one sample through.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass };

    /// `cutoff` in Hz (clamped below the Nyquist frequency), `q` the resonance (0.707 is flat).
    Biquad(Type type, double cutoff, double q, double sampleRate);

    double Process(double in);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace app
