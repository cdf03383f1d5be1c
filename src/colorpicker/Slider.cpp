#include "colorpicker/Slider.h"

#include <algorithm>
#include <array>
#include <limits>

#include "colorpicker/TouchPoint.h"
#include "engine/Describer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

/// The bottom and top of a sprite's picture in the world, as drawn: its size, its pivot, and
/// the object's place, turn and scale. An object without a picture spans nothing at its place.
std::pair<float, float> WorldSpanY(const engine::GameObject& object) {
    const engine::SpriteRenderer* renderer = object.GetComponent<engine::SpriteRenderer>();
    const engine::Transform& t = object.transform();
    if (!renderer || !renderer->sprite) {
        const float y = t.position().y;
        return {y, y};
    }
    const engine::Vector2 size = renderer->DrawSize();
    const engine::Vector2 pivot = renderer->sprite->pivot();
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    const std::array<engine::Vector3, 4> corners{
        engine::Vector3{left, bottom}, engine::Vector3{left + size.x, bottom},
        engine::Vector3{left, bottom + size.y}, engine::Vector3{left + size.x, bottom + size.y}};
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (const engine::Vector3& corner : corners) {
        const float y = t.TransformPoint(corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

}  // namespace

void Slider::Describe(engine::Describer& d) {
    BaseControl::Describe(d);
    d.Field("Value", &Slider::Value).Field("OffExtend", &Slider::OffExtend);
    d.Method("Submit", &Slider::Submit);
    d.Method("Refresh", &Slider::Refresh);
}

void Slider::Awake() {
    SetUp();
}

void Slider::SetUp() {
    if (_setUp) {
        return;
    }
    _setUp = true;
    MaxValue = 1;
    Camera = engine::Camera::main(world());
    engine::Transform* background = transform().Find("Background");
    engine::Transform* knob = transform().Find("Knob");
    Background = background ? &background->gameObject() : nullptr;
    Knob = knob ? &knob->gameObject() : nullptr;
    Refresh();
}

void Slider::Refresh() {
    if (Background) {
        const auto [bottom, top] = WorldSpanY(*Background);
        MaxExtent = (top - bottom) * 0.5f;
        Min = bottom;
        Max = top;
        const engine::SpriteRenderer* renderer = Background->GetComponent<engine::SpriteRenderer>();
        Size = renderer && renderer->sprite ? renderer->sprite->height() : 0;
    }
    Offset = transform().position().XY();
    NormalizedValue = 0.5f;
    if (Knob && Knob->transform().localPosition().y != 0) {
        Knob->transform().localPosition({0, 0, 0});
    }
    Value = NormalizedValue * (MaxValue - MinValue);
}

void Slider::Update() {
    if (Pressed) {
        const engine::Vector2 p = TouchPoint::World(world(), Camera);
        SetKnobPosition(p.y - Offset.y);
        Submit();
        SetKnobSprite(255);
    } else if (PreviousPressed) {
        Submit();
    }
    PreviousPressed = Pressed;
}

void Slider::Submit() {
    // A copy: a subscriber may subscribe or leave while it is being told.
    const auto subscribers = OnSubmit;
    for (const auto& [id, action] : subscribers) {
        if (action) {
            action();
        }
    }
}

void Slider::SetKnobPosition(float position) {
    const float y = std::max(std::min(position, MaxExtent), OffExtend - MaxExtent);
    if (Knob) {
        Knob->transform().position({transform().position().x, y + Offset.y, 0});
    }
    // A track of no length has no positions along it: the value stays where it was.
    if (MaxExtent <= 0) {
        return;
    }
    // Worked out from where the knob was put, not read back from its world place: the trip
    // through world coordinates rounds, and the ends of the track must read exactly 0 and 1.
    NormalizedValue = std::clamp((y + MaxExtent) / MaxExtent * 0.5f, 0.0f, 1.0f);
    Value = std::clamp(NormalizedValue * (MaxValue - MinValue), MinValue, MaxValue);
}

void Slider::SetKnobSprite(int value) {
    if (!Knob) {
        return;
    }
    if (auto* renderer = Knob->GetComponent<engine::SpriteRenderer>()) {
        renderer->color.a = engine::Mathf::Clamp01(static_cast<float>(value) / 255.0f);
    }
}

float Slider::CalculatePixelUnits(const engine::Sprite& sprite) {
    const float worldWidth = sprite.worldSize().x;
    return worldWidth != 0 ? sprite.width() / worldWidth : 0;
}

int Slider::AddOnSubmit(SubmitAction action) {
    const int id = _nextSubscription++;
    OnSubmit.emplace_back(id, std::move(action));
    return id;
}

void Slider::RemoveOnSubmit(int subscription) {
    std::erase_if(OnSubmit, [subscription](const auto& s) { return s.first == subscription; });
}
