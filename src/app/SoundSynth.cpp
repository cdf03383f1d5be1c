/*
 * Turns a JSON recipe of layers, or a WAV file, into 16-bit stereo samples. A recipe is parsed and
 * range-checked in full before synthesis begins; its layers are then added into one mono buffer of
 * doubles, which is soft-clipped, faded at the end and copied to both channels. A parsing failure
 * carries the JSON path of the bad value, which becomes a content error when checking and gets the
 * clip's path in front when rendering a clip. Finished buffers are kept by clip path alone, so a
 * second clip with the same path gets the first one's samples.
 */
#include "app/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/Biquad.h"
#include "app/WavDecoder.h"
#include "engine/Asset.h"
#include "engine/ContentError.h"
#include "engine/ContentLimits.h"
#include "engine/PortableMath.h"

namespace app {

namespace {

using nlohmann::json;

constexpr double kRate = SoundSynth::kSampleRate;
/// How sharply the decay bends: the level falls like e^(-k x) over the decay and lands on the
/// sustain level at its end, so "decay" reads as the time the sound takes to settle.
constexpr double kDecayCurve = 5.0;
/// The last moments of every sound fade to nothing, so no sound ends on a click.
constexpr double kEndFadeSeconds = 0.002;

enum class Source { Noise, Sine, Square, Saw, Triangle };

// One parsed layer, with times in seconds and frequencies in hertz. The envelope's times count
// from the layer's own start, and start counts from the beginning of the sound. Without sweepTo
// the pitch is steady; without release the envelope adds no fade towards the end.
struct Layer {
    Source source = Source::Sine;
    double frequency = 440;
    std::optional<double> sweepTo;
    double gain = 1;
    double start = 0;
    double attack = 0;
    double decay = 0;
    double sustain = 0;
    std::optional<double> release;
    std::optional<Biquad> filter;
};

/// A recipe that cannot be played: where in it, and why.
class RecipeError : public std::invalid_argument {
public:
    // The base class is built first, while both strings still hold their text; only then are they
    // moved into the members.
    RecipeError(std::string where, std::string reason)
        : std::invalid_argument(where + ": " + reason),
          where_(std::move(where)),
          reason_(std::move(reason)) {}
    const std::string& where() const { return where_; }
    const std::string& reason() const { return reason_; }

private:
    std::string where_;
    std::string reason_;
};

[[noreturn]] void Bad(const std::string& where, const std::string& reason) {
    throw RecipeError(where, reason);
}

// Reads a number from min to max, both included. A missing key gives the fallback, or is refused
// when there is none; a key that is present but null or text is refused even with a fallback. A
// gain of 1.5 in the first layer fails at /layers/0/gain with "expected a number from 0 to 1".
double Number(const json& object, const char* key, const std::string& where,
              std::optional<double> fallback, double min, double max) {
    const std::string at = where + "/" + key;
    if (!object.contains(key)) {
        if (!fallback) {
            Bad(at, "missing");
        }
        return *fallback;
    }
    const json& v = object[key];
    if (!v.is_number()) {
        Bad(at, "expected a number");
    }
    const double d = v.get<double>();
    // The test is negated so that a NaN, for which both comparisons are false, is refused too.
    if (!(d >= min && d <= max)) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max;
        Bad(at, range.str());
    }
    return d;
}

Source ParseSource(const json& layer, const std::string& where) {
    static const std::pair<const char*, Source> kNames[] = {{"noise", Source::Noise},
                                                            {"sine", Source::Sine},
                                                            {"square", Source::Square},
                                                            {"saw", Source::Saw},
                                                            {"triangle", Source::Triangle}};
    if (layer.contains("source") && layer["source"].is_string()) {
        const std::string name = layer["source"].get<std::string>();
        for (const auto& [text, source] : kNames) {
            if (name == text) {
                return source;
            }
        }
    }
    Bad(where + "/source", "expected noise, sine, square, saw or triangle");
}

Biquad ParseFilter(const json& filter, const std::string& where) {
    if (!filter.is_object()) {
        Bad(where, "expected an object");
    }
    // A missing or non-text type is refused below with the names it may take.
    const auto named = filter.find("type");
    const std::string type =
        named != filter.end() && named->is_string() ? named->get<std::string>() : "";
    Biquad::Type kind = Biquad::Type::Lowpass;
    if (type == "highpass") {
        kind = Biquad::Type::Highpass;
    } else if (type == "bandpass") {
        kind = Biquad::Type::Bandpass;
    } else if (type != "lowpass") {
        Bad(where + "/type", "expected lowpass, highpass or bandpass");
    }
    const double cutoff = Number(filter, "cutoff", where, std::nullopt,
                                 engine::limits::kFrequency.least, engine::limits::kFrequency.most);
    // The default, about 0.707, is the usual Butterworth value, which gives a low-pass or
    // high-pass no resonant peak at the cutoff.
    const double q = Number(filter, "q", where, std::numbers::sqrt2 / 2, 0.05, 100);
    return Biquad(kind, cutoff, q, kRate);
}

Layer ParseLayer(const json& j, const std::string& where) {
    if (!j.is_object()) {
        Bad(where, "expected an object");
    }
    Layer layer;
    layer.source = ParseSource(j, where);
    const engine::limits::Range hz = engine::limits::kFrequency;
    // Noise has no pitch, so a frequency or sweepTo given with it is neither read nor checked.
    if (layer.source != Source::Noise) {
        layer.frequency = Number(j, "frequency", where, std::nullopt, hz.least, hz.most);
        if (j.contains("sweepTo")) {
            layer.sweepTo = Number(j, "sweepTo", where, std::nullopt, hz.least, hz.most);
        }
    }
    layer.gain = Number(j, "gain", where, 1.0, 0, 1);
    layer.start = Number(j, "start", where, 0.0, 0, engine::limits::kLongestSound);
    if (!j.contains("envelope") || !j["envelope"].is_object()) {
        Bad(where + "/envelope", "expected an object with attack and decay");
    }
    const json& env = j["envelope"];
    const std::string envAt = where + "/envelope";
    layer.attack = Number(env, "attack", envAt, std::nullopt, 0, engine::limits::kLongestSound);
    layer.decay = Number(env, "decay", envAt, std::nullopt, 0, engine::limits::kLongestSound);
    layer.sustain = Number(env, "sustain", envAt, 0.0, 0, 1);
    if (env.contains("release")) {
        layer.release =
            Number(env, "release", envAt, std::nullopt, 0, engine::limits::kLongestSound);
    }
    if (j.contains("filter")) {
        layer.filter = ParseFilter(j["filter"], where + "/filter");
    }
    return layer;
}

// The level at `t` seconds after the layer's start: a straight rise to 1, a curved fall to
// sustain, then a hold. With attack 0.01, decay 0.1 and sustain 0.5, t = 0.005 gives 0.5, and t =
// 0.06 gives x = 0.5, fall 0.076 and level 0.538. An attack or decay of 0 never enters its branch,
// so neither division meets a zero.
double Envelope(const Layer& layer, double t, double duration) {
    double level = 0;
    if (t < layer.attack) {
        level = t / layer.attack;
    } else if (t - layer.attack < layer.decay) {
        const double x = (t - layer.attack) / layer.decay;
        const double floor = engine::portable::Exp(-kDecayCurve);
        // Taking off the floor and rescaling makes the fall run from exactly 1 to exactly 0, so
        // the level meets sustain without a jump.
        const double fall = (engine::portable::Exp(-kDecayCurve * x) - floor) / (1 - floor);
        level = layer.sustain + (1 - layer.sustain) * fall;
    } else {
        level = layer.sustain;
    }
    // Release counts back from the end of the whole sound, not from the end of the decay, hence
    // the layer's start is added to `t`. In a 1 s sound with release 0.2, the level 0.1 s before
    // the end is halved.
    if (layer.release && *layer.release > 0) {
        const double left = duration - (layer.start + t);
        level *= std::clamp(left / *layer.release, 0.0, 1.0);
    }
    return level;
}

/// The oscillator's pitch at `t`: an exponential glide from `frequency` to `sweepTo` over the
/// attack and decay, held after.
double Frequency(const Layer& layer, double t) {
    if (!layer.sweepTo) {
        return layer.frequency;
    }
    const double span = layer.attack + layer.decay;
    // With neither attack nor decay there is no time to glide in, so the pitch is sweepTo from the
    // first sample.
    const double x = span > 0 ? std::min(t / span, 1.0) : 1.0;
    // Equal times cover equal pitch ratios: halfway from 400 to 100 Hz is 400 * 0.25^0.5 = 200 Hz,
    // not 250.
    return layer.frequency * engine::portable::Pow(*layer.sweepTo / layer.frequency, x);
}

/// Softens the step of a square or saw wave so its harmonics do not fold back as whistles.
double PolyBlep(double phase, double step) {
    // Just after the wrap the correction climbs from -1 at phase 0 to 0 one step later.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1;
    }
    // Just before the wrap x runs from -1 to 0 and the correction from 0 up to 1.
    if (phase > 1 - step) {
        const double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

// One sample of the wave at `phase`, a place in the cycle from 0 up to 1. `step` is how far the
// phase moves per sample; it sets the width of the softened edges of square and saw.
double Oscillator(Source source, double phase, double step) {
    switch (source) {
        case Source::Sine:
            return engine::portable::Sin(2 * std::numbers::pi * phase);
        case Source::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(phase, step);
            // The square also drops in mid-cycle, so the same correction is applied half a cycle
            // away with the opposite sign.
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
            return v;
        }
        case Source::Saw:
            // The saw drops at the wrap, so the correction is subtracted: phase 0 gives -1 + 1 =
            // 0, the middle of the drop.
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Source::Triangle:
            // The shift by 0.25 makes the wave start at 0 as the sine does, with 1 at phase 0.25
            // and -1 at 0.75.
            return 1 - 4 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Source::Noise:
            break;
    }
    return 0;
}

/// A small, fixed generator: the same seed gives the same noise on every machine, which the
/// standard library's distributions do not promise.
class NoiseGenerator {
public:
    // A state of 0 would stay 0 through the shifts and xors below, so that seed is replaced by a
    // non-zero one.
    explicit NoiseGenerator(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
        // The top 53 bits fit a double exactly; divided by 2^52 they run from 0 to just under 2,
        // and so the result from -1 to just under 1.
        return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    std::uint64_t state_;
};

// A 64-bit FNV-1a hash. std::hash promises no particular value, so seeds taken from it could
// differ between standard libraries.
std::uint64_t HashName(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) {
        h = (h ^ c) * 0x100000001b3ull;
    }
    return h;
}

void AddLayer(Layer& layer, std::size_t index, const std::string& seedName, double duration,
              std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::llround(layer.start * kRate));
    // The layer's index shifts the seed, so two noise layers of one sound do not add up the same
    // samples.
    NoiseGenerator noise(HashName(seedName) + 0x9E3779B97F4A7C15ull * (index + 1));
    double phase = 0;
    // A layer that decays to no sustain is silent from then on: a pop of a crackle costs its
    // own few milliseconds, not the rest of the sound.
    std::size_t end = mix.size();
    if (layer.sustain <= 0) {
        const auto heard =
            static_cast<std::size_t>(std::ceil((layer.attack + layer.decay) * kRate));
        // An attack of 0.001 and a decay of 0.004 make about 240 samples at 48000 Hz. Keeping the
        // end within the mix also means that a layer starting at or past the sound's end adds
        // nothing.
        end = std::min(end, first + heard + 1);
    }
    for (std::size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        double v = 0;
        if (layer.source == Source::Noise) {
            v = noise.Next();
        } else {
            const double step = Frequency(layer, t) / kRate;
            v = Oscillator(layer.source, phase, step);
            phase += step;
            // Only the fraction is kept, as the oscillators need a phase below 1. Adding up steps,
            // instead of working the phase out from `t`, keeps the wave unbroken while the pitch
            // glides.
            phase -= std::floor(phase);
        }
        // The filter comes before the envelope, so any ringing it adds is faded along with the
        // layer.
        if (layer.filter) {
            v = layer.filter->Process(v);
        }
        mix[i] += v * layer.gain * Envelope(layer, t, duration);
    }
}

struct Recipe {
    double duration = 0;
    std::vector<Layer> layers;
};

/// Reads a whole recipe, every value held to its range and the content limits; throws
/// RecipeError for the first that is not.
Recipe ParseRecipe(const json& recipe) {
    if (!recipe.is_object()) {
        Bad("", "a sound recipe must be a JSON object");
    }
    Recipe out;
    // The shortest duration is one sample, so a parsed recipe never renders to an empty buffer.
    out.duration =
        Number(recipe, "duration", "", std::nullopt, 1.0 / kRate, engine::limits::kLongestSound);
    if (!recipe.contains("layers") || !recipe["layers"].is_array()) {
        Bad("/layers", "expected a list of layers");
    }
    const json& layers = recipe["layers"];
    if (layers.size() > engine::limits::kMostLayers) {
        Bad("/layers", "more than " + std::to_string(engine::limits::kMostLayers) + " layers");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        out.layers.push_back(ParseLayer(layers[i], "/layers/" + std::to_string(i)));
    }
    return out;
}

}  // namespace

SoundSynth::SoundSynth(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

std::shared_ptr<const SoundBuffer> SoundSynth::Render(const engine::AudioClip& clip) {
    if (auto it = cache_.find(clip.path()); it != cache_.end()) {
        return it->second;
    }
    std::shared_ptr<const SoundBuffer> buffer;
    try {
        if (!clip.recipe().is_null()) {
            buffer = std::make_shared<SoundBuffer>(RenderRecipe(clip.recipe(), clip.path()));
        } else {
            buffer = std::make_shared<SoundBuffer>(WavDecoder::ReadFile(contentDir_ / clip.path()));
        }
    } catch (const std::invalid_argument& e) {
        // RecipeError is an invalid_argument, so bad recipes arrive here as well. The throw skips
        // the cache, and a later call for the clip tries again.
        throw std::invalid_argument("sound " + clip.path() + ": " + e.what());
    }
    cache_.emplace(clip.path(), buffer);
    return buffer;
}

void SoundSynth::CheckRecipe(const std::string& file, const nlohmann::json& recipe) {
    try {
        ParseRecipe(recipe);
    } catch (const RecipeError& e) {
        throw engine::ContentError(file, e.where(), e.reason());
    }
}

SoundBuffer SoundSynth::RenderRecipe(const nlohmann::json& recipe, const std::string& seedName) {
    Recipe parsed = ParseRecipe(recipe);
    std::vector<double> mix(static_cast<std::size_t>(std::llround(parsed.duration * kRate)), 0.0);
    for (std::size_t i = 0; i < parsed.layers.size(); ++i) {
        AddLayer(parsed.layers[i], i, seedName, parsed.duration, mix);
    }

    SoundBuffer out;
    out.samples.resize(mix.size() * SoundBuffer::kChannels);
    const double fadeFrames = kEndFadeSeconds * kRate;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double left = static_cast<double>(mix.size() - i);
        // The fade covers 0.002 * 48000 = 96 frames: with 48 left the factor is 0.5, and the last
        // frame gets 1/96, not quite 0.
        const double fade = std::min(1.0, left / fadeFrames);
        // Tanh holds a sum of layers within -1 to 1, so a loud mix is bent instead of overflowing
        // 16 bits: a mix of 1 gives 0.7616 * 32767, or 24955.
        const auto s =
            static_cast<std::int16_t>(std::lround(engine::portable::Tanh(mix[i]) * fade * 32767.0));
        out.samples[2 * i] = s;
        out.samples[2 * i + 1] = s;
    }
    return out;
}

}  // namespace app
