#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

struct AudioVoice;

/// Plays sounds from one object. Playback runs on real time, as a phone's mixer does: a sound
/// started while the time scale is 0 (a pause menu) still ends after its length. A clip lasts
/// length / |pitch| real seconds; a looping one never ends by itself.
///
/// A source plays only while it is enabled and its object active: disabling, deactivating or
/// destroying it stops every sound it makes. It keeps time from the world's clock, so its
/// answers are exact at any moment of a frame; the audio system, when installed, lists its
/// voices for the mixer and applies the master volume.
///
/// Trace: "sound.play" {"object", "clip", "volume", "loop"} when a sound becomes audible (a
/// delayed one when its delay is over, a resumed one with "resumed": true, a muted one with
/// "mute": true); "sound.stop" {"object", "clip"} when an audible sound is cut short (a paused
/// one with "paused": true). A sound that simply reaches its end records nothing more.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    /// 0..1; a value outside is clamped where the sound is made.
    float volume = 1;
    /// Playback speed; 0 holds the sound where it is.
    float pitch = 1;
    bool loop = false;
    /// Plays `clip` each time the source becomes enabled and active, as on the phone engine.
    bool playOnAwake = false;
    /// Silent, but playing on: isPlaying and the timing do not change.
    bool mute = false;

    static void Describe(Describer& d);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Plays `clip` from its beginning, restarting it when it already plays. One-shots go on.
    void Play();
    /// Plays `clip` from its beginning after `seconds` of real time; isPlaying is true from now.
    void PlayDelayed(float seconds);
    /// Plays another clip once over whatever the source plays, at volume × volumeScale.
    /// It ignores `loop` and ends with Stop like the rest.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    /// Cuts every sound of the source, waiting ones included.
    void Stop();
    /// Holds every sound where it is; isPlaying reads false until UnPause.
    void Pause();
    void UnPause();

    /// A sound is audible or waiting for its delay, and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    /// `volume` clamped to 0..1, or 0 when muted.
    float EffectiveVolume() const;

    /// Brings playback up to the world's real time: starts the delayed sounds that are due and
    /// lets the finished ones go. The source's own frame call and the audio system both call it;
    /// calling it again at the same moment changes nothing.
    void SyncPlayback();
    /// Appends the sounds heard at this moment, for the mixer; the audio system fills in
    /// `source`.
    void CollectVoices(std::vector<AudioVoice>& out) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool oneShot = false;
        bool audible = false;  // "sound.play" recorded: the delay, if any, is over
        bool paused = false;
        double firstHeard = 0;  // real time it became audible
        double position = 0;    // seconds into the clip at `syncedAt`
        double syncedAt = 0;    // real time `position` holds for; the due time while waiting
        double delayLeft = 0;   // while paused before its delay was over
    };

    bool Loops(const Voice& v) const { return loop && !v.oneShot; }
    double Rate() const;
    double Now() const;
    double PositionAt(const Voice& v, double now) const;
    /// A delayed sound whose delay is not over.
    bool Waiting(const Voice& v, double now) const;
    bool Finished(const Voice& v, double now) const;
    bool CanPlay() const;
    void AddVoice(std::shared_ptr<const AudioClip> voiceClip, float volumeScale, bool oneShot,
                  double delay);
    /// Removes the main voice; records its stop only when asked and it was heard.
    void DropMainVoice(bool recordStop);
    void StopAll();
    void RecordPlay(const Voice& v, bool resumed);
    void RecordStop(const Voice& v, bool paused);
    void Track();

    std::vector<Voice> voices_;
};

}  // namespace engine
