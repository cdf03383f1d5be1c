#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "colorpicker/ColorPickerAdvanced.h"
#include "colorpicker/ColorSwatch.h"
#include "colorpicker/Slider.h"
#include "core/WeaponType.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "support/GameWorld.h"

/// A gameplay-like world seen by a main camera (10 world units high on the 1080 x 1920
/// screen), with helpers to press, drag and release at world points, and to build a hue slider
/// and the full picker as a loaded scene would have them (the tree made first, then woken).
///
/// The picker's root is at kRoot with scale kScale, so the square covers x -1..1 and y 0..2.
/// Its hue strip sits at kStrip with a track 2 units high, y 0..2: a finger at height y gives
/// the value y / 2.
class PickerWorld : public GameWorldTest {
protected:
    static constexpr engine::Vector2 kRoot{-1, 2};
    static constexpr float kScale = 2;
    static constexpr engine::Vector2 kStrip{2, 1};

    PickerWorld() {
        engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.tag("MainCamera");
        eye.transform().position({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
    }

    engine::Vector2 ScreenOf(engine::Vector2 point) const {
        return camera->WorldToScreenPoint({point.x, point.y, 0}).XY();
    }
    /// One frame in which the finger goes down at a world point.
    void Press(engine::Vector2 at) {
        world.input().FeedPointerDown(ScreenOf(at));
        world.Step(kFrame);
    }
    /// One frame in which the held finger is at a world point.
    void Hold(engine::Vector2 at) {
        world.input().FeedPointerMove(ScreenOf(at));
        world.Step(kFrame);
    }
    /// One frame in which the finger comes up at a world point.
    void Release(engine::Vector2 at) {
        world.input().FeedPointerUp(ScreenOf(at));
        world.Step(kFrame);
    }

    static std::shared_ptr<const engine::Sprite> Art(const std::string& name, float width,
                                                     float height) {
        return std::make_shared<engine::Sprite>("art/" + name + ".json", width, height, 100.0f);
    }

    /// A hue strip as the picker's child "Spectrum" (or a root object when `parent` is null):
    /// tagged, with a collider over its track, a 0.1 x 1 unit track "Background" and a "Knob"
    /// that starts off-centre. At the root it is placed at kStrip with scale kScale, as the
    /// picker's child would be.
    engine::GameObject& BuildStrip(engine::Transform* parent, const std::string& tag = "Slider") {
        engine::GameObject& strip = world.CreateTemplate("Spectrum", parent);
        strip.tag(tag);
        if (parent) {
            strip.transform().position({kStrip.x, kStrip.y, 0});
        } else {
            strip.transform().localPosition({kStrip.x, kStrip.y, 0});
            strip.transform().localScale({kScale, kScale, 1});
        }
        strip.AddComponent<Slider>();
        strip.AddComponent<engine::BoxCollider2D>().size = {0.1f, 1};
        engine::GameObject& track = world.CreateTemplate("Background", &strip.transform());
        track.AddComponent<engine::SpriteRenderer>().sprite = Art("track", 10, 100);
        engine::GameObject& knob = world.CreateTemplate("Knob", &strip.transform());
        knob.transform().localPosition({0, 0.3f, 0});
        knob.AddComponent<engine::SpriteRenderer>().sprite = Art("knob", 12, 12);
        return strip;
    }

    /// The picker with every part the game's scene gives it; `configure` sees it before it
    /// wakes.
    template <class Configure>
    ColorPickerAdvanced& BuildPicker(Configure configure) {
        engine::GameObject& root = world.CreateTemplate("Picker");
        root.transform().localPosition({kRoot.x, kRoot.y, 0});
        root.transform().localScale({kScale, kScale, 1});
        ColorPickerAdvanced& picker = root.AddComponent<ColorPickerAdvanced>();
        BuildStrip(&root.transform());
        engine::GameObject& extras = world.CreateTemplate("Extras", &root.transform());
        engine::GameObject& swatch = world.CreateTemplate("SelectedColor", &extras.transform());
        swatch.transform().position({-1.5f, 1, 0});
        swatch.AddComponent<engine::SpriteRenderer>().sprite = Art("swatch", 20, 20);
        swatch.AddComponent<ColorSwatch>();
        engine::GameObject& square = world.CreateTemplate("ColorPicker", &extras.transform());
        square.AddComponent<engine::SpriteRenderer>();
        auto& area = square.AddComponent<engine::BoxCollider2D>();
        area.size = {1, 1};
        area.offset = {0.5f, -0.5f};  // the picture hangs from its top-left corner
        engine::GameObject& marker = world.CreateTemplate("Selector", &extras.transform());
        marker.AddComponent<engine::SpriteRenderer>().sprite = Art("marker", 8, 8);
        configure(picker, root);
        world.Adopt(root);
        return picker;
    }
    ColorPickerAdvanced& BuildPicker() {
        return BuildPicker([](ColorPickerAdvanced&, engine::GameObject&) {});
    }

    /// The gameplay controller playing `kind`.
    MS_GameManger& Controller(WeaponType kind) {
        engine::GameObject& object = world.CreateTemplate("Game");
        MS_GameManger& gm = object.AddComponent<MS_GameManger>();
        gm.Testing = true;
        gm.Guntype = static_cast<int>(kind);
        world.Adopt(object);
        return gm;
    }

    static engine::Transform& PartOf(ColorPickerAdvanced& picker, const std::string& path) {
        engine::Transform* found = picker.transform().Find(path);
        if (!found) {
            ADD_FAILURE() << "the picker has no " << path;
            return picker.transform();
        }
        return *found;
    }
    static Slider& StripOf(ColorPickerAdvanced& picker) {
        return *PartOf(picker, "Spectrum").gameObject().GetComponent<Slider>();
    }
    static engine::SpriteRenderer& RendererAt(ColorPickerAdvanced& picker,
                                              const std::string& path) {
        return *PartOf(picker, path).gameObject().GetComponent<engine::SpriteRenderer>();
    }

    engine::Camera* camera = nullptr;
};
