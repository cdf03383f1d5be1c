#pragma once

#include <cstdint>
#include <string>

namespace app {

class Mixer;

/// The machine's sound output, fed by a mixer from the sound card's own thread.
class SoundDevice {
public:
    explicit SoundDevice(Mixer& mixer) : mixer_(mixer) {}
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// Opens the default sound output (48 kHz, 16-bit stereo) and starts it. On failure returns
    /// false and, when `error` is given, says why; the game then runs silent.
    bool Open(std::string* error = nullptr);
    void Close();
    bool isOpen() const { return device_ != 0; }
    /// Holds the sound output while the game is in the background.
    void SetPaused(bool paused);

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace app
