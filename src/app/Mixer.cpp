#include "app/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/SoundSynth.h"
#include "engine/Audio.h"
#include "engine/PortableMath.h"
#include "engine/World.h"

namespace app {

namespace {

constexpr float kRampStep = static_cast<float>(1.0 / (Mixer::kRampSeconds * Mixer::kSampleRate));
/// Below this the mix passes untouched; above it the peaks are bent smoothly under full scale,
/// so a crowd of shots saturates instead of cracking.
constexpr float kLimiterKnee = 0.75f;

float Glide(float now, float target) {
    if (now < target) {
        return std::min(target, now + kRampStep);
    }
    return std::max(target, now - kRampStep);
}

float Limit(float x) {
    const float size = std::fabs(x);
    if (size <= kLimiterKnee) {
        return x;
    }
    const float bent =
        kLimiterKnee + (1 - kLimiterKnee) * static_cast<float>(engine::portable::Tanh(
                                                (size - kLimiterKnee) / (1 - kLimiterKnee)));
    return std::copysign(bent, x);
}

bool SameSource(const engine::Ref<engine::AudioSource>& a,
                const engine::Ref<engine::AudioSource>& b) {
    return !a.Weak().owner_before(b.Weak()) && !b.Weak().owner_before(a.Weak());
}

}  // namespace

Mixer::Mixer(SoundSynth& synth) : synth_(synth) {}

Mixer::~Mixer() = default;

std::shared_ptr<const SoundBuffer> Mixer::Buffer(const engine::AudioClip& clip,
                                                 engine::World& world) {
    try {
        return synth_.Render(clip);
    } catch (const std::invalid_argument& e) {
        if (reported_.insert(clip.path()).second) {
            world.log().Error(e.what());
        }
        return nullptr;
    }
}

void Mixer::Update(engine::World& world) {
    // Both lists keep their storage from frame to frame; they are emptied again at the end.
    std::vector<engine::AudioVoice>& heard = heard_;
    std::vector<std::shared_ptr<const SoundBuffer>>& buffers = buffers_;
    heard.clear();
    float master = 0;
    if (const engine::Audio* audio = world.System<engine::Audio>()) {
        audio->Voices(heard);
        master = audio->masterVolume();
    }
    // Rendering a new clip takes a moment: do it before the sound card's thread is held up.
    buffers.clear();
    for (const engine::AudioVoice& v : heard) {
        buffers.push_back(v.clip ? Buffer(*v.clip, world) : nullptr);
    }

    std::lock_guard lock(mutex_);
    // Ended voices are let go here, so their clips are never freed on the sound card's thread.
    std::erase_if(voices_, [](const Voice& v) { return !v.buffer; });
    const bool silentBefore = voices_.empty();
    for (Voice& v : voices_) {
        v.matched = false;
    }
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const engine::AudioVoice& in = heard[i];
        if (!buffers[i]) {
            continue;
        }
        const engine::AudioSource* source = in.source.Get();
        const double rate = source && !std::isnan(source->pitch) ? std::fabs(source->pitch) : 1.0;
        const double expected = in.position * kSampleRate;
        const double lag = world.time().unscaledDeltaTime() * rate * kSampleRate;
        auto same = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return !v.matched && !v.stopping && v.clip == in.clip &&
                   v.startRealTime == in.startRealTime && SameSource(v.source, in.source);
        });
        if (same == voices_.end()) {
            Voice v;
            v.source = in.source;
            v.clip = in.clip;
            v.startRealTime = in.startRealTime;
            v.buffer = buffers[i];
            // The world has moved the sound on by up to a frame before the mixer hears of it:
            // start that much earlier, so a shot keeps its first milliseconds, its crack.
            v.cursor = std::max(0.0, expected - lag);
            v.gain = in.volume;
            same = voices_.insert(voices_.end(), std::move(v));
        } else if (std::fabs(same->cursor - expected) > kResyncSeconds * kSampleRate) {
            same->cursor = expected;
        }
        same->matched = true;
        same->target = in.volume;
        same->rate = rate;
        same->loop = in.loop;
    }
    for (Voice& v : voices_) {
        if (!v.matched) {
            v.stopping = true;
            v.target = 0;
        }
    }
    master_ = master;
    if (silentBefore) {
        masterGain_ = master_;
    }
    // The clips stay held by the voices that play them, not by these lists.
    heard.clear();
    buffers.clear();
}

bool Mixer::MixVoice(Voice& voice, float* acc, std::size_t frames) {
    const SoundBuffer& buffer = *voice.buffer;
    const std::size_t length = buffer.frames();
    if (length == 0) {
        return false;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        voice.gain = Glide(voice.gain, voice.target);
        if (voice.stopping && voice.gain <= 0) {
            return false;
        }
        if (voice.cursor >= static_cast<double>(length)) {
            if (!voice.loop) {
                return false;
            }
            voice.cursor = std::fmod(voice.cursor, static_cast<double>(length));
        }
        if (voice.rate <= 0) {
            continue;  // a held sound is heard as silence until it moves again
        }
        const auto i0 = static_cast<std::size_t>(voice.cursor);
        std::size_t i1 = i0 + 1;
        if (i1 >= length) {
            i1 = voice.loop ? 0 : i0;
        }
        const auto t = static_cast<float>(voice.cursor - static_cast<double>(i0));
        for (int c = 0; c < SoundBuffer::kChannels; ++c) {
            const float a = buffer.samples[2 * i0 + static_cast<std::size_t>(c)] / 32768.0f;
            const float b = buffer.samples[2 * i1 + static_cast<std::size_t>(c)] / 32768.0f;
            acc[2 * f + static_cast<std::size_t>(c)] += voice.gain * (a + (b - a) * t);
        }
        voice.cursor += voice.rate;
    }
    return true;
}

void Mixer::MixInto(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    scratch_.assign(frames * SoundBuffer::kChannels, 0.0f);
    for (Voice& v : voices_) {
        if (v.buffer && !MixVoice(v, scratch_.data(), frames)) {
            // Dropping only the samples keeps the clip's last owner on the game's thread.
            v.buffer = nullptr;
        }
    }
    for (std::size_t f = 0; f < frames; ++f) {
        masterGain_ = Glide(masterGain_, master_);
        for (int c = 0; c < SoundBuffer::kChannels; ++c) {
            const std::size_t i = 2 * f + static_cast<std::size_t>(c);
            const float v = Limit(scratch_[i] * masterGain_);
            out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
    }
}

std::size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.buffer; }));
}

}  // namespace app
