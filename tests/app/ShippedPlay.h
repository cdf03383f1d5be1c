#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Picture.h"
#include "SoundMeasure.h"
#include "app/AudioRecorder.h"
#include "app/Game.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "smoking/SS_CigarHandler.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_GameManager.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_VapeHandler.h"
#include "support/LoadingPanelWait.h"

/// One item of the catalogue as the game ships it: the pick that reaches it in the menus and
/// the prefab file the gameplay scene's catalogue lists for that pick.
struct CatalogueItem {
    const char* name;  // the test's name: the item's name in words
    WeaponType kind;
    int gunId;
    const char* prefab;  // under content/prefabs
    /// Items the smoking module's lists alone offer (cigars): the tab and the list button that
    /// reach it there; none for the gameplay scene's catalogue.
    const char* moduleTab = nullptr;
    const char* moduleButton = nullptr;
};

// Every gun the catalogue of the gameplay scene lists, by the pick that reaches it.
inline const CatalogueItem kShippedGuns[] = {
    {"Pistol", WeaponType::HandGun, 0, "guns/pistol.json"},
    {"Revolver", WeaponType::HandGun, 1, "guns/revolver.json"},
    {"DesertEagle", WeaponType::HandGun, 2, "guns/desert_eagle.json"},
    {"MachinePistol", WeaponType::HandGun, 3, "guns/machine_pistol.json"},
    {"AssaultRifle", WeaponType::Rifles, 0, "guns/assault_rifle.json"},
    {"Carbine", WeaponType::Rifles, 1, "guns/carbine.json"},
    {"BattleRifle", WeaponType::Rifles, 2, "guns/battle_rifle.json"},
    {"SniperRifle", WeaponType::Sniper, 0, "guns/sniper_rifle.json"},
    {"MarksmanRifle", WeaponType::Sniper, 1, "guns/marksman_rifle.json"},
    {"AntiMaterielRifle", WeaponType::Sniper, 2, "guns/anti_materiel_rifle.json"},
    {"Howitzer", WeaponType::Artillery, 0, "guns/howitzer.json"},
    {"RocketLauncher", WeaponType::Artillery, 1, "guns/rocket_launcher.json"},
    {"PlasmaBlaster", WeaponType::SciGun, 0, "guns/plasma_blaster.json"},
    {"LaserRifle", WeaponType::SciGun, 1, "guns/laser_rifle.json"},
    {"IonCannon", WeaponType::SciGun, 2, "guns/ion_cannon.json"},
};

inline void PrintTo(const CatalogueItem& item, std::ostream* out) {
    *out << item.name;
}

inline std::string ItemName(const ::testing::TestParamInfo<CatalogueItem>& info) {
    return info.param.name;
}

inline bool IsGun(WeaponType kind) {
    return kind == WeaponType::HandGun || kind == WeaponType::Rifles ||
           kind == WeaponType::Sniper || kind == WeaponType::Artillery ||
           kind == WeaponType::SciGun;
}

/// The real game playing one shipped item: its content, its gameplay scene, its mixer heard
/// through the recorder the headless runner uses, and its frames drawn as screenshots are.
/// Time only moves when a test steps it, 1/60 s a frame.
class ShippedPlay : public ::testing::TestWithParam<CatalogueItem> {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;
    /// Where a finger works the item: the middle of the screen, away from every control.
    static constexpr engine::Vector2 kGunTap{540, 1000};
    static constexpr engine::Vector2 kDeviceHold{540, 800};

    ShippedPlay() : game_(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("prank-item-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    ~ShippedPlay() override {
        shot_.reset();
        std::filesystem::remove_all(dir_);
    }

    engine::World& world() { return game_.world(); }
    const CatalogueItem& item() const { return GetParam(); }

    /// Picks the item as the menus do, loads the gameplay scene, waits out its loading panel
    /// and lets the arrival's own sounds (reload, clicks) play out. Everything the game plays
    /// from the menu on is recorded.
    void Arrive() {
        game_.Start();
        recorder_ =
            &world().AddSystem<app::AudioRecorder>(world(), PRANK_CONTENT_DIR, dir_ / "heard.wav");
        recordStart_ = world().time().realtimeSinceStartup();
        engine::Component* current = nullptr;
        if (item().moduleButton) {
            // The smoking module: past its loading screen, the tab, then the item's button.
            world().LoadScene("SmokingModule");
            Seconds(3.2);
            Click(item().moduleTab);
            Seconds(1.5);
            Click(item().moduleButton);
            current = ModuleItem();
        } else {
            engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(item().kind));
            MS_GameManger::GunId = item().gunId;
            world().LoadScene(2);
            world().Step(kFrame);
            MS_GameManger* controller = MS_GameManger::Instance.Get();
            ASSERT_NE(controller, nullptr);
            current = controller->currentItem();
        }
        ASSERT_NE(current, nullptr) << "the catalogue has nothing for this pick";
        item_ = &current->gameObject();
        ASSERT_EQ(item_->name(), Prefab()["root"]["name"].get<std::string>())
            << "the pick reaches another prefab";
        WaitOutTheLoadingPanel(world(), kFrame);
        Seconds(1.5);
    }

    /// The item's prefab file as shipped.
    nlohmann::json Prefab() const {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + item().prefab);
        return nlohmann::json::parse(in);
    }
    /// A designer value of the item's component in its prefab file.
    nlohmann::json PrefabField(const std::string& field) const {
        return Prefab()["root"]["components"][0]["fields"].value(field, nlohmann::json());
    }

    engine::GameObject& Item() const { return *item_; }
    /// The item the smoking module holds now; nullptr when it holds none.
    engine::Component* ModuleItem() const {
        const SS_GameManager* module = SS_GameManager::Inst.Get();
        if (!module) {
            return nullptr;
        }
        for (engine::Component* held : std::initializer_list<engine::Component*>{
                 module->currentCigar().Get(), module->currentCigarette().Get(),
                 module->currentPipe().Get(), module->currentVape().Get(),
                 module->currentLighter().Get()}) {
            if (held) {
                return held;
            }
        }
        return nullptr;
    }
    template <class T>
    T& Handler() const {
        T* handler = item_->GetComponent<T>();
        EXPECT_NE(handler, nullptr);
        return *handler;
    }

    // ---- the finger ----
    void Press(engine::Vector2 at) {
        world().input().FeedPointerDown(at);
        world().Step(kFrame);
    }
    void Release(engine::Vector2 at) {
        world().input().FeedPointerUp(at);
        world().Step(kFrame);
    }
    void Tap(engine::Vector2 at) {
        world().input().FeedPointerDown(at);
        world().input().FeedPointerUp(at);
        world().Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world().Step(kFrame);
        }
    }
    void Seconds(double seconds) { world().Run(seconds, kFrame); }
    /// Clicks a button of the gameplay screen, as a finger lifted over it would.
    void Click(const std::string& path) {
        engine::GameObject* object = world().FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        world().RunBetweenFrames([button] { EXPECT_TRUE(button->Click()); });
        world().Step(kFrame);
    }

    // ---- what is heard ----
    /// Seconds into the recording.
    double Now() { return world().time().realtimeSinceStartup() - recordStart_; }
    /// Ends the recording and reads back what was heard.
    sound::WavFile Heard() {
        recorder_->Finish();
        return sound::ReadWav(dir_ / "heard.wav");
    }

    // ---- what is seen ----
    /// The frame as it is now, drawn at half the screen's size in each direction: shares of
    /// the screen come out the same, at a quarter of the drawing.
    Picture Render() {
        if (!shot_) {
            shot_ = std::make_unique<app::Screenshot>(world(), 540, 960);
        }
        shot_->Render();
        return Picture(shot_->surface());
    }
    /// Where a sprite lies on the game's screen, in its pixels from the bottom-left.
    engine::Rect ScreenRectOf(const engine::SpriteRenderer& sprite) {
        const engine::Camera* camera = engine::Camera::main(world());
        const engine::Vector2 size = sprite.DrawSize();
        const engine::Vector2 pivot =
            sprite.sprite ? sprite.sprite->pivot() : engine::Vector2{0.5f, 0.5f};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float sx : {-pivot.x, 1 - pivot.x}) {
            for (float sy : {-pivot.y, 1 - pivot.y}) {
                const engine::Vector3 p = camera->WorldToScreenPoint(
                    sprite.transform().TransformPoint({sx * size.x, sy * size.y, 0}));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// The screen rectangles of the buttons a player can press now; those of a closed panel,
    /// folded to nothing, are none of them.
    std::vector<engine::Rect> ButtonRects() {
        std::vector<engine::Rect> out;
        for (engine::Button* button : world().FindObjectsOfType<engine::Button>()) {
            if (!button->gameObject().GetComponent<engine::RectTransform>()) {
                continue;
            }
            const engine::Rect r = engine::RectTransform::ScreenRectOf(button->gameObject());
            if (r.width > 0 && r.height > 0) {
                out.push_back(r);
            }
        }
        return out;
    }

    // ---- its effects ----
    /// Every particle effect of the item, switched on or not.
    std::vector<engine::ParticleSystem*> ItemParticles() {
        std::vector<engine::ParticleSystem*> out;
        for (engine::ParticleSystem* p : world().FindObjectsOfType<engine::ParticleSystem>(true)) {
            if (p->gameObject().Path().starts_with(item_->Path() + "/")) {
                out.push_back(p);
            }
        }
        return out;
    }
    /// Emitting now; a short burst may not have put out its first particle yet.
    static bool Emits(const engine::ParticleSystem& p) {
        return p.isActiveAndEnabled() && p.isPlaying();
    }

private:
    app::Game game_;
    std::filesystem::path dir_;
    app::AudioRecorder* recorder_ = nullptr;
    double recordStart_ = 0;
    engine::GameObject* item_ = nullptr;
    std::unique_ptr<app::Screenshot> shot_;
};
