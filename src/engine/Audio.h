#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Ref.h"
#include "engine/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

/// One sound being heard, as the mixer needs it.
struct AudioVoice {
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    /// Real time the sound became audible.
    double startRealTime = 0;
    /// Seconds into the clip now (within one round for a looping sound).
    double position = 0;
    /// The source's volume times the one-shot scale, 0 when muted; the master volume is not in.
    float volume = 1;
    bool loop = false;
};

/// The listener: knows every source that plays, moves their playback on each frame and holds
/// the master volume, the phone engine's global listener volume. Playback follows the world's
/// real time, which the clock has already moved on by the frame's unscaled length when
/// Advance runs, so a time scale of 0 never holds a sound.
class Audio : public WorldSystem {
public:
    explicit Audio(World& world);

    /// 0..1, 1 at start.
    float masterVolume() const { return masterVolume_; }
    /// Clamps to 0..1; records "audio.volume" {"volume"} when the value changes.
    void masterVolume(float volume);

    /// Called by a source that starts a sound, so its delays and ends are followed each frame.
    void Track(AudioSource& source);
    /// Every sound heard at this moment, grouped by source.
    std::vector<AudioVoice> Voices() const;
    /// The same into `out`, emptied first, so a caller asking every frame keeps its storage.
    void Voices(std::vector<AudioVoice>& out) const;

    void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
    World& world_;
    float masterVolume_ = 1;
    std::vector<Ref<AudioSource>> sources_;
};

/// Adds the audio system to a world (once) and answers it.
Audio& InstallAudio(World& world);

}  // namespace engine
