/*
 * A test fixture that builds a playable smoking scene in code and lets a test act as the finger
 * and the phone. The constructor puts up the camera, sound bank and screen first, then wires the
 * controller to them and runs one frame. A test next places one item, which arrives reloaded and
 * with an empty trace, feeds touches or tilt, and steps the world. Results are read from the
 * borrowed pointers to meters, buttons and bank, or by counting sound events in the trace since it
 * was last cleared.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trace.h"
#include "gameplay/GameplayRegistry.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "smoking/SS_AshBurning.h"
#include "smoking/SS_CigarHandler.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_GameManager.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_LighterTop.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_SoundManager.h"
#include "smoking/SS_VapeHandler.h"
#include "smoking/SmokingRegistry.h"
#include "support/GameWorld.h"

/// Where a finger draws: a point of the screen with no control on it.
constexpr engine::Vector2 kPlayArea{540, 1300};

/// The scene the smoking items live in, built by hand: the gameplay controller with its meters,
/// gauges and batteries, the gameplay screen's panels and reload buttons, the smoking sound
/// bank with a clip in every slot, and a camera over the 1080 x 1920 screen. The controller is
/// told to spawn nothing, so each test places the item it plays with.
class SmokingWorld : public GameWorldTest {
protected:
    // Order matters here: component types are registered before objects use them, and BuildBank
    // and BuildUi run before the controller because its fields take the pointers they set.
    SmokingWorld() {
        // These flags are static and so outlive a single fixture; they are set here before
        // anything wakes and put back in the destructor, so no test inherits another's values.
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingOn = false;
        RegisterGameplayComponents(world.registry());
        RegisterSmokingComponents(world.registry());
        auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
        // Half the view height in world units: 1920 pixels over 19.2 units gives 100 pixels per
        // unit, with the world's origin at screen point (540, 960).
        camera.orthographicSize = 9.6f;
        camera.transform().position({0, 0, -10});
        BuildBank();
        BuildUi();
        // Built as a template so that every field below is filled in before Adopt brings the
        // controller to life in the world.
        engine::GameObject& holder = world.CreateTemplate("Game");
        controller = &holder.AddComponent<MS_GameManger>();
        controller->Testing = true;
        controller->Guntype = -1;
        controller->cigaretteInhaleMeter = cigaretteMeter;
        controller->cigaretteInhaleBarColor = &cigaretteMeter->gameObject();
        controller->cigaretteDrainPer = 40;
        controller->pipeInhaleMeter = pipeMeter;
        controller->pipeInhaleBarColor = &pipeMeter->gameObject();
        controller->pipeBattery = batteryBar;
        controller->pipeBatteryDrainPer = 10;
        // The vape shares the pipe's meter and battery bar, so a test of either item reads
        // pipeMeter and batteryBar.
        controller->vapeInhaleMeter = pipeMeter;
        controller->vapeInhaleBarColor = &pipeMeter->gameObject();
        controller->vapeBattery = batteryBar;
        controller->vapeBatteryDrainPer = 10;
        controller->lighterBattery = fuel;
        controller->lighterBatteryDrainPer = 50;
        world.Adopt(holder);
        // Must come last: it runs the scene's first frame, turns the stored toggles on and clears
        // the trace of whatever the start-up recorded.
        FinishSceneStart();
    }

    ~SmokingWorld() override {
        MS_GameManger::LoadingOn = false;
        MS_GameManger::GameMode = false;
    }

    /// A cigarette of these values, reloaded as the controller reloads it.
    SS_CigaretteHandler& Cigarette(float inhaleSpeed = 40, float maximum = 600,
                                   float minimumLength = 1.0f) {
        engine::GameObject& root = world.CreateTemplate("Cigarette");
        auto& cigarette = root.AddComponent<SS_CigaretteHandler>();
        cigarette.inhaleSpeed = inhaleSpeed;
        cigarette.maximumInhaleBarLength = maximum;
        cigarette.minimumLength = minimumLength;
        // The ember and both smokes hang under this body, not under the root, so they follow
        // whatever is done to the body's transform.
        engine::GameObject& body = world.CreateTemplate("Body", &root.transform());
        cigarette.cigaretteDrain = &body;
        cigarette.AshHandler = &Ember(body);
        cigarette.smokeUp = &Smoke("SmokeUp", body);
        cigarette.smokeDown = &Smoke("SmokeDown", body);
        world.Adopt(root);
        // Reload comes after Adopt, so it acts on an item already in the world; the frame after it
        // lets the reload settle, and clearing the trace makes Plays and Stops count from zero.
        cigarette.Reload();
        world.Step(kFrame);
        world.trace().Clear();
        return cigarette;
    }

    // Builds any item type that has kTypeName, the two inhale values, the two smoke fields and
    // Reload. Unlike the cigarette it has no body, so the smoke sits on the root.
    template <class Item>
    Item& BatteryItem(float inhaleSpeed = 40, float maximum = 600) {
        engine::GameObject& root = world.CreateTemplate(Item::kTypeName);
        auto& item = root.AddComponent<Item>();
        item.inhaleSpeed = inhaleSpeed;
        item.maximumInhaleBarLength = maximum;
        item.smokeUp = &Smoke("SmokeUp", root);
        item.smokeDown = &Smoke("SmokeDown", root);
        world.Adopt(root);
        item.Reload();
        world.Step(kFrame);
        world.trace().Clear();
        return item;
    }

    /// A lighter with its lid, the lid's track at the world's middle as the game has it.
    SS_LighterHandler& Lighter() {
        engine::GameObject& root = world.CreateTemplate("Lighter");
        auto& lighter = root.AddComponent<SS_LighterHandler>();
        engine::GameObject& flame = world.CreateTemplate("Flame", &root.transform());
        // Put out before Adopt, so the lighter enters the world unlit.
        flame.SetActive(false);
        lighter.fireGo = &flame;
        engine::GameObject& lid = world.CreateTemplate("Lid", &root.transform());
        auto& top = lid.AddComponent<SS_LighterTop>();
        auto& collider = lid.AddComponent<engine::BoxCollider2D>();
        // With the offset this spans x -0.8 to 0.8 and y -0.25 to 1.05 around the lid. For a lid
        // at the origin that is screen x 460 to 620 and y 935 to 1065, which leaves kPlayArea
        // clear of it.
        collider.size = {1.6f, 1.3f};
        collider.offset = {0, 0.4f};
        engine::GameObject& cap = world.CreateTemplate("Top", &lid.transform());
        top.top = &cap;
        world.Adopt(root);
        lighter.Reload();
        world.Step(kFrame);
        world.trace().Clear();
        return lighter;
    }

    // ---- the finger and the phone ----
    void Hold(engine::Vector2 at = kPlayArea) { world.input().FeedPointerDown(at); }
    // Like Hold and Release, this only feeds the input; the test has to step the world for the
    // items to respond.
    void Move(engine::Vector2 to) { world.input().FeedPointerMove(to); }
    void Release(engine::Vector2 at = kPlayArea) { world.input().FeedPointerUp(at); }
    /// One frame of a jolt, then the phone at rest again.
    void Shake() {
        // The jolt is 3.5 long against 1 at rest. The frame is run in between, since otherwise the
        // rest value would replace the jolt before any item saw it.
        world.input().FeedAcceleration({0, -3.5f, 0});
        world.Step(kFrame);
        world.input().FeedAcceleration({0, -1, 0});
    }
    // Keeps the reading at length 1, as gravity alone gives: x = 0.6 yields y = -0.8. Beyond 1
    // either way, max stops the root from going negative and y stays at zero. No frame is run.
    void Tilt(float x) {
        world.input().FeedAcceleration({x, -std::sqrt(std::max(0.0f, 1 - x * x)), 0});
    }
    /// The screen point over a world point.
    engine::Vector2 ScreenAt(engine::Vector3 worldPoint) const {
        // The cast is needed because Camera::main takes a world that is not const, while this
        // method is const.
        const engine::Camera* camera = engine::Camera::main(const_cast<engine::World&>(world));
        const engine::Vector3 p = camera->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }

    // ---- what is heard ----
    /// How often a slot of the bank started to sound so far.
    int Plays(int slot) const { return Count("sound.play", slot); }
    int Stops(int slot) const { return Count("sound.stop", slot); }
    // Asks the source for its present state, where Plays and Stops count past events in the trace.
    bool Playing(int slot) const { return bank->IsPlaying(slot); }

    // The world owns all these objects; the pointers are borrowed and are set by the time a test
    // body runs.
    MS_GameManger* controller = nullptr;
    MS_UIManager* ui = nullptr;
    SS_SoundManager* bank = nullptr;
    engine::RectTransform* cigaretteMeter = nullptr;
    engine::RectTransform* pipeMeter = nullptr;
    engine::RectTransform* batteryBar = nullptr;
    engine::Image* fuel = nullptr;
    engine::GameObject* reloadCigarette = nullptr;
    engine::GameObject* reloadPipe = nullptr;
    engine::GameObject* reloadLighter = nullptr;

private:
    int Count(const char* event, int slot) const {
        // Trace entries name the sounding object by its path, so the slot is turned into that path
        // for matching. The slot is not checked and must be 0 to 4.
        const std::string path = bank->sounds[static_cast<std::size_t>(slot)]->gameObject().Path();
        int count = 0;
        for (const auto& e : world.trace().Named(event)) {
            count += e.data["object"] == path ? 1 : 0;
        }
        return count;
    }

    SS_AshBurning& Ember(engine::GameObject& body) {
        engine::GameObject& ember = world.CreateTemplate("Ember", &body.transform());
        auto& sprite = ember.AddComponent<engine::SpriteRenderer>();
        // The ember starts faint, at alpha 0.1, well below the target of 1 set on the component
        // beside it.
        sprite.color = {1, 0.4f, 0.1f, 0.1f};
        auto& glow = ember.AddComponent<SS_AshBurning>();
        glow.TargetValue = 1;
        glow.LerpSpeed = 6;
        return glow;
    }

    engine::ParticleSystem& Smoke(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = world.CreateTemplate(name, &parent.transform());
        auto& smoke = object.AddComponent<engine::ParticleSystem>();
        // One burst of a second that does not start by itself, so smoke that is playing was
        // started by the item.
        smoke.loop = false;
        smoke.duration = 1;
        smoke.playOnAwake = false;
        smoke.startSize = 0.4f;
        return smoke;
    }

    void BuildBank() {
        engine::GameObject& holder = world.CreateObject("SmokeSounds");
        bank = &holder.AddComponent<SS_SoundManager>();
        // Long clips, so a sound that is still heard is one that was never stopped.
        for (const char* name : {"flame", "lid", "exhale", "cough", "inhale"}) {
            auto& source =
                world.CreateObject(name, &holder.transform()).AddComponent<engine::AudioSource>();
            source.clip =
                std::make_shared<engine::AudioClip>(std::string("sounds/") + name + ".json", 20.0f);
            source.loop = std::string(name) == "flame";
            // The order of the names fixes the slots: flame 0, lid 1, exhale 2, cough 3, inhale 4.
            bank->sounds.push_back(&source);
        }
    }

    engine::RectTransform& Rect(const std::string& name, engine::GameObject& parent,
                                engine::Rect at) {
        engine::GameObject& object = Box(name, parent, at);
        auto& image = object.AddComponent<engine::Image>();
        // Meters and gauges are for show, so they must not catch a touch meant for the play area.
        image.raycastTarget = false;
        return *object.GetComponent<engine::RectTransform>();
    }

    void BuildUi() {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Both meters stand in the same place and start with zero height, that is, empty.
        cigaretteMeter = &Rect("CigaretteMeter", canvas, {960, 300, 60, 0});
        pipeMeter = &Rect("PipeMeter", canvas, {960, 300, 60, 0});
        batteryBar = &Rect("Battery", canvas, {200, 1800, 640.5f, 40});
        fuel =
            Rect("Fuel", canvas, {200, 1700, 640, 40}).gameObject().GetComponent<engine::Image>();
        // The fuel level is shown by how much of the image is filled, so the controller is handed
        // the Image and not its RectTransform.
        fuel->type = engine::ImageType::Filled;
        // The three reload buttons share one rectangle, x 300 to 700 and y 900 to 1050, and start
        // hidden. Tap's default point (540, 960) falls inside it; kPlayArea, at y 1300, is above
        // it.
        reloadCigarette = &Box("ReloadCigarette", canvas, {300, 900, 400, 150});
        reloadPipe = &Box("ReloadPipe", canvas, {300, 900, 400, 150});
        reloadLighter = &Box("ReloadLighter", canvas, {300, 900, 400, 150});
        for (engine::GameObject* button : {reloadCigarette, reloadPipe, reloadLighter}) {
            button->SetActive(false);
        }
        ui = &world.CreateObject("UI").AddComponent<MS_UIManager>();
        // The panels are a single pixel in size, as what counts is whether they are active; all
        // start hidden.
        ui->gamePlayCigarette = &Box("CigarettePanel", canvas, {0, 0, 1, 1});
        ui->gamePlayPipe = &Box("PipePanel", canvas, {0, 0, 1, 1});
        ui->gamePlayLighter = &Box("LighterPanel", canvas, {0, 0, 1, 1});
        for (const auto& panel : {ui->gamePlayCigarette, ui->gamePlayPipe, ui->gamePlayLighter}) {
            panel->SetActive(false);
        }
        ui->reloadCigarette = reloadCigarette;
        ui->reloadPipe = reloadPipe;
        ui->reloadLighter = reloadLighter;
    }
};
