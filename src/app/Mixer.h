#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/SoundBuffer.h"
#include "engine/Asset.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Ref.h"

namespace engine {
class World;
}

namespace app {

class SoundSynth;

/// Plays what the world's audio system says is heard. Each frame, Update takes the voices
/// (clip, volume, loop, position) and the master volume; the sound card's thread, or a test,
/// pulls the mix with MixInto.
///
/// The mixer keeps its own place in each voice and moves it on sample by sample, so sounds run
/// smoothly between frames; it jumps to the world's position only when the two drift apart by
/// more than kResyncSeconds (a long stall). Volume changes glide over a few milliseconds and a
/// voice that stops fades out just as quickly, so neither clicks; a new voice starts at full
/// level so a shot keeps its crack.
class Mixer {
public:
    static constexpr int kSampleRate = SoundBuffer::kSampleRate;
    static constexpr double kResyncSeconds = 0.2;
    static constexpr double kRampSeconds = 0.005;

    explicit Mixer(SoundSynth& synth);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Takes the sounds heard now from `world`'s audio system. A clip that cannot be rendered
    /// is reported once in the world's log and stays silent.
    void Update(engine::World& world);
    /// Writes the next `frames` stereo frames (left, right) into `out`.
    void MixInto(std::int16_t* out, std::size_t frames);

    /// Voices being mixed, fading ones included.
    std::size_t VoiceCount() const;

private:
    struct Voice {
        // Read on the game's thread only: who the voice belongs to.
        engine::Ref<engine::AudioSource> source;
        std::shared_ptr<const engine::AudioClip> clip;
        double startRealTime = 0;
        // Shared with the sound card's thread, under the lock.
        std::shared_ptr<const SoundBuffer> buffer;
        double cursor = 0;  // frames into the buffer
        double rate = 1;
        bool loop = false;
        float gain = 0;    // now
        float target = 0;  // where the gain glides to
        bool stopping = false;
        bool matched = false;
    };

    std::shared_ptr<const SoundBuffer> Buffer(const engine::AudioClip& clip, engine::World& world);
    /// Mixes one voice into `acc`; false once it has ended or faded out.
    bool MixVoice(Voice& voice, float* acc, std::size_t frames);

    SoundSynth& synth_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float master_ = 1;
    float masterGain_ = 1;
    std::vector<float> scratch_;
    // Update's working lists, kept so a frame allocates nothing once they have grown.
    std::vector<engine::AudioVoice> heard_;
    std::vector<std::shared_ptr<const SoundBuffer>> buffers_;
    std::set<std::string> reported_;
};

}  // namespace app
