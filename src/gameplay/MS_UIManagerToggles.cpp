// The settings toggles of the gameplay screen: sound, flashlight and vibration.

#include <string>
#include <vector>

#include "core/Prefs.h"
#include "devices/HapticsManager.h"
#include "engine/Audio.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/MS_UIManager.h"

void MS_UIManager::ApplyStoredToggles() {
    // Each toggle button runs what a press runs, so the scene alone says which button is which
    // toggle and which icon it paints. While the screen sets itself up a toggle only shows what
    // is stored: nothing is written, so no moment of the start, a kill included, can leave a
    // setting other than the player left it.
    for (const auto& button : toggleButtons) {
        if (button) {
            RunClickBindings(*button);
        }
    }
}

void MS_UIManager::RunClickBindings(engine::Button& button) {
    // What a press runs, without the press itself: the player did not touch anything, so
    // nothing is recorded as a click, and a toggle on a closed panel still sets itself up.
    const std::vector<engine::ButtonBinding> bindings = button.onClick;
    for (const auto& binding : bindings) {
        engine::GameObject* target = binding.target.Get();
        engine::Component* component =
            target ? target->GetComponentByName(binding.component) : nullptr;
        try {
            if (!component || !component->CallOperation(binding.operation, binding.argument)) {
                world().log().Error("toggle button \"" + button.gameObject().Path() +
                                    "\" cannot run " + binding.component + "." + binding.operation);
            }
        } catch (const engine::FieldError& e) {
            world().log().Error("toggle button \"" + button.gameObject().Path() +
                                "\" has a bad argument \"" + binding.argument + "\": " + e.what());
        }
    }
}

engine::Image* MS_UIManager::ToggleImageAt(const std::string& imagePath) {
    engine::GameObject* object = world().FindPath(imagePath);
    engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        world().log().Error("no toggle icon at \"" + imagePath + "\"");
    }
    return image;
}

void MS_UIManager::Toggle(engine::Image* toggleImage, bool (*read)(), void (*write)(bool)) {
    const bool wasOn = read();
    const bool on = _settingUp ? wasOn : !wasOn;
    if (on != wasOn) {
        write(on);
    }
    // The icon shows the state the toggle is in from now on.
    if (toggleImage) {
        toggleImage->sprite = on ? toggleOnSprite : toggleOffSprite;
    }
    Feedback();
}

void MS_UIManager::SoundToggle(engine::Image* toggleImage) {
    Toggle(
        toggleImage, [] { return Prefs::SoundsToggle(); },
        [](bool value) { Prefs::SoundsToggle(value); });
    if (auto* audio = world().System<engine::Audio>()) {
        audio->masterVolume(Prefs::SoundsToggle() ? 1.0f : 0.0f);
    }
}

void MS_UIManager::FlashLightToggle(engine::Image* toggleImage) {
    // Only stored: the controller reads it at every flash.
    Toggle(
        toggleImage, [] { return Prefs::FlashLightToggle(); },
        [](bool value) { Prefs::FlashLightToggle(value); });
}

void MS_UIManager::HapticsToggle(engine::Image* toggleImage) {
    Toggle(
        toggleImage, [] { return Prefs::HapticsToggle(); },
        [](bool value) { Prefs::HapticsToggle(value); });
}

void MS_UIManager::ShortHaptics() {
    HapticsManager::ShortHaptics();
}
