#include "app/AudioRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/SoundBuffer.h"
#include "engine/World.h"

namespace app {

AudioRecorder::AudioRecorder(engine::World& world, std::filesystem::path contentDir,
                             std::filesystem::path file)
    : world_(world),
      synth_(std::move(contentDir)),
      mixer_(synth_),
      wav_(std::move(file), kSampleRate, SoundBuffer::kChannels),
      startTime_(world.time().realtimeSinceStartup()),
      block_(kBlockFrames * SoundBuffer::kChannels) {}

void AudioRecorder::Render() {
    mixer_.Update(world_);
    // The clock's real time is a double summed frame by frame; the single-precision frame
    // length would drift by a frame of sound every few minutes.
    const double elapsed = world_.time().realtimeSinceStartup() - startTime_;
    const double due = std::round(std::max(0.0, elapsed) * kSampleRate);
    const std::uint64_t written = wav_.frames();
    if (due <= static_cast<double>(written)) {
        return;
    }
    auto left = static_cast<std::uint64_t>(due) - written;
    while (left > 0) {
        const auto frames = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockFrames));
        mixer_.MixInto(block_.data(), frames);
        wav_.Write(block_.data(), frames);
        left -= frames;
    }
}

void AudioRecorder::Finish() {
    wav_.Close();
}

}  // namespace app
