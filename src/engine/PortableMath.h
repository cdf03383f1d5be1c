#pragma once

namespace engine::portable {

// Sine, cosine, exponential, power and hyperbolic tangent written out in plain additions and
// multiplications, so every build of the game (whatever its C library: glibc natively, musl in
// WebAssembly) computes the same bits, and a sound renders to the same samples everywhere. The
// C libraries' own functions agree with each other only to the last bit or so, and that last
// bit can tip a sample. Within a few units in the last place of the exact value; the game's
// sounds ask for no more. The project builds without fused multiply-adds (-ffp-contract=off),
// which these rely on.

double Sin(double x);
double Cos(double x);
double Exp(double x);
/// The natural logarithm; NaN below zero, minus infinity at zero.
double Log(double x);
/// x to the power y for x > 0 (and the usual values at 0, 1 and infinity); NaN for x < 0
/// unless y is a whole number.
double Pow(double x, double y);
double Tanh(double x);

}  // namespace engine::portable
