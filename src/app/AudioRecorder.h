#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/Mixer.h"
#include "app/SoundSynth.h"
#include "app/WavWriter.h"
#include "engine/WorldSystem.h"

namespace engine {
class World;
}

namespace app {

/// Writes what the mixer plays to a WAV file (16-bit stereo at the mixer's rate), frame by
/// frame, with no sound card: at the end of every world frame the mixer takes the voices, then
/// mixes as many frames of sound as the world's real time has moved on since recording began.
/// The count follows the total time, not each frame's rounded share, so frames whose length is
/// not a whole number of samples leave nothing behind: an hour of 1/60 s frames is exactly
/// 3600 x 48000 frames of sound.
///
/// The sound goes to the file as it is mixed, through one buffer reused every frame.
class AudioRecorder : public engine::WorldSystem {
public:
    static constexpr int kSampleRate = Mixer::kSampleRate;
    /// At most this many frames are mixed at a time, so a long world frame needs no more room.
    static constexpr std::size_t kBlockFrames = 4096;

    /// Renders the clips from `contentDir` and records into `file`, from the world's present
    /// time on. Throws std::runtime_error naming the file when it cannot be opened.
    AudioRecorder(engine::World& world, std::filesystem::path contentDir,
                  std::filesystem::path file);

    /// Mixes the frame's sound and writes it. Throws std::runtime_error naming the file when
    /// the write fails.
    void Render() override;
    /// The run is over: writes the file's final sizes and closes it. Throws std::runtime_error
    /// naming the file when that fails. Without it the file is closed all the same when the
    /// recorder goes, with what it holds.
    void Finish();

    /// Frames of sound written so far.
    std::uint64_t frames() const { return wav_.frames(); }

private:
    engine::World& world_;
    SoundSynth synth_;
    Mixer mixer_;
    WavWriter wav_;
    double startTime_;
    std::vector<std::int16_t> block_;
};

}  // namespace app
