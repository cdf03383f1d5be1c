#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Debugger.h"
#include "core/Prefs.h"
#include "engine/EngineSetup.h"
#include "engine/GameObject.h"
#include "engine/MemorySettingsStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/DeviceServices.h"

/// A world as the game has it, headless: the engine's systems and component types, the
/// headless devices, and stored settings in memory recorded on the trace.
class GameWorldTest : public ::testing::Test {
protected:
    GameWorldTest() : prefs_(store, &world.trace()) {
        engine::InstallEngine(world);
        platform::InstallHeadlessDevices(world);
    }

    /// Runs `frames` frames of 1/60 s.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    /// Runs frames of 1/60 s for `seconds`.
    void Seconds(double seconds) { world.Run(seconds, kFrame); }

    /// A finger down and up within one frame at a screen point.
    void Tap(engine::Vector2 at = {540, 960}) {
        world.input().FeedPointerDown(at);
        world.input().FeedPointerUp(at);
        world.Step(kFrame);
    }

    /// Runs the first frame of a freshly built scene and leaves the stored toggles as its toggle
    /// buttons would (all on), diagnostics in the world's log, and an empty trace.
    void FinishSceneStart() {
        world.Step(kFrame);
        Prefs::HapticsToggle(true);
        Prefs::FlashLightToggle(true);
        Prefs::SoundsToggle(true);
        Ombrix::Debugger::Attach(&world.log());
        world.trace().Clear();
    }

    /// A UI rectangle under `parent`, placed by its bottom-left corner in screen pixels.
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Rect at) {
        engine::GameObject& o = world.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<engine::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {at.x, at.y};
        r.sizeDelta = {at.width, at.height};
        return o;
    }

    /// The data of every trace entry named `event`, in order.
    std::vector<nlohmann::json> Events(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& entry : world.trace().Named(event)) {
            out.push_back(entry.data);
        }
        return out;
    }

    static constexpr double kFrame = 1.0 / 60.0;

    engine::World world;
    engine::MemorySettingsStore store;

private:
    engine::ScopedPlayerPrefs prefs_;
};
