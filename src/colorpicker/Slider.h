#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "colorpicker/BaseControl.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

/// A vertical slider drawn with sprites: a knob dragged along the child "Background" (the
/// track) follows the finger's height while the slider is held, and every change is announced
/// through OnSubmit: on each frame of a drag, and once more on the first frame after release.
/// Its object carries the tag "Slider" and a 2D collider so ControlManager can find it.
class Slider : public BaseControl {
    ENGINE_COMPONENT(Slider)
public:
    using SubmitAction = std::function<void()>;

    /// 0..1 with the default range; 0 with the knob at the bottom end, 1 at the top.
    float Value = 0;
    /// Shortens the track at its bottom end: the knob goes no lower than OffExtend - MaxExtent
    /// from the slider's centre.
    float OffExtend = 0;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void Update() override;

    /// Finds the track and the knob and measures the track, once: when the slider is created,
    /// or before that when its owner needs it while the slider still sleeps in an inactive
    /// object (the palette's strip before the palette first opens).
    void SetUp();

    void Submit() override;
    /// Measures the track again and puts the knob back in the middle.
    void Refresh() override;

    /// Moves the knob to `position` (world units above the slider's centre), kept on the track,
    /// and works out the value from where it lands.
    void SetKnobPosition(float position);
    /// The knob sprite's alpha on a byte's scale: 0 hides it, 255 draws it fully opaque.
    void SetKnobSprite(int value);
    /// Pixels per world unit of a sprite: its width in pixels over its width in the world.
    static float CalculatePixelUnits(const engine::Sprite& sprite);

    /// Adds a subscriber to OnSubmit; answers a number that removes it again.
    int AddOnSubmit(SubmitAction action);
    void RemoveOnSubmit(int subscription);

    float normalizedValue() const { return NormalizedValue; }
    float maxExtent() const { return MaxExtent; }
    engine::GameObject* knob() const { return Knob.Get(); }

private:
    std::vector<std::pair<int, SubmitAction>> OnSubmit;
    float MinValue = 0;
    float MaxValue = 1;
    bool PreviousPressed = false;
    float Size = 0;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> Knob;
    float MaxExtent = 0;
    float Min = 0;
    float Max = 0;
    float NormalizedValue = 0;
    engine::Ref<engine::Camera> Camera;
    int _nextSubscription = 1;
    bool _setUp = false;
};
