/*
 * Opens SDL's audio output and lets its callback pull sound from the mixer. A device_ of 0 means
 * closed, so a repeated Open or Close does nothing, and the destructor closes too. SDL runs
 * Callback on its own thread with this object as argument, so the mixer must outlive the open
 * device.
 */
#include "app/sdl/SoundDevice.h"

#include <SDL.h>

#include "app/Mixer.h"

namespace app {

SoundDevice::~SoundDevice() {
    Close();
}

bool SoundDevice::Open(std::string* error) {
    if (device_ != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = SoundBuffer::kChannels;
    want.samples = 1024;
    want.callback = &SoundDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, the mix stays 48 kHz.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) {
            *error = SDL_GetError();
        }
        // Balances the SDL_InitSubSystem above; Close would return early with device_ still 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    // SDL opens a device paused, so this starts the sound.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundDevice::Close() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void SoundDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SoundDevice*>(self);
    // Four bytes make one stereo frame: 4096 bytes are 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * 2);
    device->mixer_.MixInto(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace app
