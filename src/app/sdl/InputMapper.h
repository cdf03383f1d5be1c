#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "app/Letterbox.h"
#include "engine/Math.h"

namespace engine {
class Input;
}

namespace app {

/// Turns the desktop's mouse, touch and keys into what a phone would feed the game: the
/// primary finger in game pixels, and the accelerometer.
///
/// Mouse buttons and touches drive the one primary pointer; a press on a letterbox bar is
/// ignored, while a drag that leaves the picture is held to its edge. Space or S shakes the
/// phone (one frame of a kShakeG jolt); the Left and Right arrows tilt it while held. Escape
/// stands in for the phone's back button.
class InputMapper {
public:
    static constexpr float kShakeG = 3.5f;
    static constexpr float kTiltX = 0.7f;
    static constexpr float kStandardGravity = 9.80665f;

    /// A phone accelerometer's reading, SDL's metres a second squared (the push that holds the
    /// phone up: +Y at rest upright, +X with the right side up), as the game reads it: in g,
    /// gravity's own pull ((0, -1, 0) upright, +X with the right side down). Each axis keeps
    /// its direction on the screen and changes its sign.
    static engine::Vector3 FromSensor(const float metresPerSecondSquared[3]);

    explicit InputMapper(engine::Input& input) : input_(input) {}

    void SetLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }

    /// Takes one SDL event; others than pointer and key events are left alone.
    void Handle(const SDL_Event& event);
    /// Reads the phone's own accelerometer from now on; the keys' shake and tilt still win
    /// while they act. nullptr goes back to the keys alone.
    void UseAccelerometer(SDL_Sensor* sensor) { sensor_ = sensor; }
    /// Feeds this frame's accelerometer reading; call once before each world step.
    void BeginFrame();
    /// Lets go of a held pointer, as when the window loses the focus mid-press.
    void Cancel();
    /// True once for each press of the back key.
    bool TakeBack();

private:
    void Down(float windowX, float windowY);
    void Move(float windowX, float windowY);
    void Up(float windowX, float windowY);
    void Key(const SDL_KeyboardEvent& key, bool down);
    engine::Vector3 Tilt() const;

    engine::Input& input_;
    Letterbox box_;
    bool pointerDown_ = false;
    std::optional<std::uint8_t> mouseButton_;
    std::optional<SDL_FingerID> finger_;
    engine::Vector2 last_;
    bool left_ = false;
    bool right_ = false;
    bool shakePending_ = false;
    bool back_ = false;
    SDL_Sensor* sensor_ = nullptr;
};

}  // namespace app
