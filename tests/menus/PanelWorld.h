#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Debugger.h"
#include "ads/TQ_AdsManager.h"
#include "devices/HapticsManager.h"
#include "devices/SoundManager.h"
#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Trace.h"
#include "engine/Tweens.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/PanelManager.h"
#include "support/AdsManager.h"
#include "support/GameWorld.h"

/// A gameplay-like world with what a panel reaches: the ad manager, the sound board with its
/// click, the vibration service, a gameplay screen to clear AllowToPlay on, and a canvas.
///
/// The gameplay screen is held as a template so that only the panel touches it: a live one
/// would run its own first frame and flip the stored toggles.
class PanelWorldTest : public GameWorldTest {
protected:
    void SetUp() override {
        MS_GameManger::GameMode = true;
        Ombrix::Debugger::Attach(&world.log());
        AddAdsManager(world);

        engine::GameObject& sounds = world.CreateObject("Sounds");
        engine::GameObject& clickObject = world.CreateObject("Click", &sounds.transform());
        auto& click = clickObject.AddComponent<engine::AudioSource>();
        click.clip = std::make_shared<engine::AudioClip>("ui/click.wav", 0.1f);
        sounds.AddComponent<SoundManager>().buttonClickedAS = &click;
        world.CreateObject("Haptics").AddComponent<HapticsManager>();

        ui = &world.CreateTemplate("UI").AddComponent<MS_UIManager>();
        MS_UIManager::inst = ui;
        canvas = &world.CreateObject("Canvas");
    }
    void TearDown() override { Ombrix::Debugger::Attach(nullptr); }

    struct PanelParts {
        PanelManager* panel = nullptr;
        engine::Image* veil = nullptr;
        engine::RectTransform* body = nullptr;
        std::vector<engine::RectTransform*> parts;
        engine::RectTransform* late = nullptr;
    };

    /// A panel under the canvas with a veil, a body, `partCount` listed parts and, when asked,
    /// a late part; `configure` sets designer values before the panel is created, as content
    /// would.
    PanelParts BuildPanel(int partCount, bool withLatePart,
                          const std::function<void(PanelManager&)>& configure = {}) {
        PanelParts out;
        engine::GameObject& root = world.CreateObject("Panel", &canvas->transform());
        root.SetActive(false);
        auto& rootRect = root.AddComponent<engine::RectTransform>();
        out.panel = &root.AddComponent<PanelManager>();
        engine::GameObject& veil = world.CreateObject("Veil", &root.transform());
        out.veil = &veil.AddComponent<engine::Image>();
        veil.SetActive(false);
        engine::GameObject& body = world.CreateObject("Body", &root.transform());
        out.body = &body.AddComponent<engine::RectTransform>();
        for (int i = 0; i < partCount; ++i) {
            engine::GameObject& part =
                world.CreateObject("Part" + std::to_string(i), &body.transform());
            out.parts.push_back(&part.AddComponent<engine::RectTransform>());
            out.panel->sequentialPopupRTs.push_back(out.parts.back());
        }
        if (withLatePart) {
            engine::GameObject& late = world.CreateObject("Late", &body.transform());
            out.late = &late.AddComponent<engine::RectTransform>();
            out.panel->latePopObjRT = out.late;
        }
        out.panel->blackFadedBg = out.veil;
        out.panel->mainPanelParent = out.body;
        out.panel->_panelRT = &rootRect;
        if (configure) {
            configure(*out.panel);
        }
        root.SetActive(true);
        return out;
    }

    static float ScaleOf(const engine::Component* c) { return c->transform().localScale().x; }
    std::size_t Count(const std::string& event) { return world.trace().Count(event); }
    std::size_t RunningTweens() const { return world.System<engine::Tweens>()->ActiveCount(); }
    /// How many log lines are exactly `text`.
    std::size_t LogLines(const std::string& text) {
        std::size_t n = 0;
        for (const auto& line : world.log().Lines()) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }

    MS_UIManager* ui = nullptr;
    engine::GameObject* canvas = nullptr;
};
