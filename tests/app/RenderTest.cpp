#include <gtest/gtest.h>

#include "support/LoadingPanelWait.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Picture.h"
#include "app/RenderStats.h"
#include "app/Screenshot.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/TransformTweens.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;

/// The real game, its content and its gameplay scene, drawn the way a screenshot draws it.
class GameplayRender : public ::testing::Test {
public:
    GameplayRender() : game_(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) { game_.Start(); }

    engine::World& world() { return game_.world(); }

    /// The gameplay scene with one item of a kind picked, as the item selection leaves it.
    void Play(WeaponType kind, int gunId) {
        engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
        MS_GameManger::GunId = gunId;
        world().LoadScene(2);
        WaitOutTheLoadingPanel(world(), kFrame);
        world().Run(1.0, kFrame);
        GiveBackgroundsTheirOwnLayer();
    }

    /// The gameplay scene keeps its backgrounds in the main canvas, which draws over the world
    /// and so over the gun; behind the world, in a canvas of their own, is where they belong.
    /// Nothing is added once the scene has them there.
    void GiveBackgroundsTheirOwnLayer() {
        for (const char* path : {"Canvas/Background", "Canvas/Backgrounds"}) {
            engine::GameObject* object = world().FindPath(path);
            ASSERT_NE(object, nullptr) << path;
            if (!object->GetComponent<engine::Canvas>()) {
                object->AddComponent<engine::Canvas>().sortingOrder = -1;
            }
        }
    }

    Picture Render() {
        if (!shot_) {
            shot_ = std::make_unique<app::Screenshot>(world());
        }
        stats_ = shot_->Render();
        return Picture(shot_->surface());
    }

    /// The body of the item in the player's hand.
    engine::SpriteRenderer* GunBody() {
        for (engine::SpriteRenderer* s : world().FindObjectsOfType<engine::SpriteRenderer>()) {
            if (s->gameObject().name() == "Body" && s->gameObject().transform().parent()) {
                return s;
            }
        }
        return nullptr;
    }

    /// Where the camera shows a sprite, from the engine's own view of the world.
    engine::Rect ScreenRectOf(const engine::SpriteRenderer& sprite) {
        const engine::Camera* camera = engine::Camera::main(world());
        const engine::Vector2 size = sprite.DrawSize();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const engine::Vector3 p = camera->WorldToScreenPoint(
                    sprite.transform().TransformPoint({sx * size.x, sy * size.y, 0}));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    app::Game game_;
    std::unique_ptr<app::Screenshot> shot_;
    app::RenderStats stats_;
};

TEST_F(GameplayRender, FrameWithAGunIsFullOfColour) {
    Play(WeaponType::HandGun, 0);
    const Picture frame = Render();
    // A gradient, a gun, buttons, icons and anti-aliased labels: far from a flat fill.
    EXPECT_GT(frame.DistinctColours(), 500u);
    EXPECT_GE(stats_.sprites, 1);
    EXPECT_GE(stats_.images, 15);
    EXPECT_GE(stats_.texts, 4);
}

struct Item {
    const char* name;
    WeaponType kind;
    int gunId;
};
void PrintTo(const Item& item, std::ostream* out) {
    *out << item.name;
}

class ItemInHand : public GameplayRender, public ::testing::WithParamInterface<Item> {};

// Taking the item away must change the picture where its sprite lies and nowhere else: a gun
// hidden behind the interface or drawn somewhere else fails here.
TEST_P(ItemInHand, IsDrawnWhereItsSpriteLies) {
    Play(GetParam().kind, GetParam().gunId);
    engine::SpriteRenderer* body = GunBody();
    ASSERT_NE(body, nullptr);
    const engine::Rect where = ScreenRectOf(*body);
    const Picture with = Render();
    body->gameObject().transform().parent()->gameObject().SetActive(false);
    const Picture without = Render();

    EXPECT_GT(with.ChangedShare(without, where), 0.2) << "the item's box hardly changes";
    // Above and below the item the picture is the same with or without it.
    const engine::Rect above{0, where.y + where.height + 20, kScreenWidth,
                             kScreenHeight - (where.y + where.height + 20)};
    const engine::Rect below{0, 0, kScreenWidth, where.y - 20};
    EXPECT_EQ(with.ChangedShare(without, above, 0), 0.0);
    EXPECT_EQ(with.ChangedShare(without, below, 0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ItemInHand,
                         ::testing::Values(Item{"Pistol", WeaponType::HandGun, 0},
                                           Item{"BattleRifle", WeaponType::Rifles, 2},
                                           Item{"SniperRifle", WeaponType::Sniper, 0},
                                           Item{"Howitzer", WeaponType::Artillery, 0},
                                           Item{"IonCannon", WeaponType::SciGun, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayRender, CameraMovesTheWorldButNotTheInterface) {
    Play(WeaponType::HandGun, 0);
    engine::SpriteRenderer* body = GunBody();
    ASSERT_NE(body, nullptr);
    const engine::Rect gun = ScreenRectOf(*body);
    const Picture still = Render();

    engine::Transform& camera = engine::Camera::main(world())->transform();
    const engine::Vector3 home = camera.position();
    camera.position(home + engine::Vector3{1, 0, 0});
    const Picture moved = Render();
    // One world unit is 100 pixels: the gun is where it was, 100 pixels to the left.
    long differ = 0;
    long count = 0;
    still.ForEach(gun, [&](int x, int y) {
        if (x >= 100) {
            differ += Picture::Near(still.At(x, y), moved.At(x - 100, y), 8) ? 0 : 1;
            ++count;
        }
    });
    ASSERT_GT(count, 0);
    EXPECT_EQ(differ, 0) << "of " << count;
    EXPECT_GT(still.ChangedShare(moved, gun), 0.1);
    // The settings column does not move with the camera.
    const engine::Rect settings{900, 1000, 180, 920};
    EXPECT_EQ(still.ChangedShare(moved, settings, 0), 0.0);

    // A shake tween on the camera shakes the view, then leaves it exactly as it was.
    camera.position(home);
    engine::DOShakePosition(camera, 0.5f, 0.5f);
    world().Run(0.1, kFrame);
    EXPECT_GT(still.ChangedShare(Render(), gun), 0.05);
    world().Run(0.6, kFrame);
    EXPECT_EQ(still.ChangedShare(Render(), gun, 0), 0.0);
}

TEST_F(GameplayRender, FlashLightsTheSceneAroundTheGunWithoutHidingIt) {
    Play(WeaponType::HandGun, 0);
    engine::GameObject& flash = MS_GameManger::Instance->FlashImage->gameObject();
    ASSERT_FALSE(flash.activeSelf());
    engine::SpriteRenderer* body = GunBody();
    ASSERT_NE(body, nullptr);
    const engine::Rect gun = ScreenRectOf(*body);
    const Picture before = Render();
    flash.SetActive(true);
    const Picture lit = Render();
    body->gameObject().transform().parent()->gameObject().SetActive(false);
    const Picture litWithoutGun = Render();
    body->gameObject().transform().parent()->gameObject().SetActive(true);
    flash.SetActive(false);
    const Picture after = Render();

    // Around the gun the scene is lit, and nowhere blown out to white. The gun itself hides
    // the light, so it is the ring around its outline that brightens.
    const engine::Rect around{gun.x - 100, gun.y - 100, gun.width + 200, gun.height + 200};
    auto ringBrightness = [&](const Picture& picture) {
        double sum = 0;
        long count = 0;
        picture.ForEach(around, [&](int x, int y) {
            if (x >= gun.x && x < gun.x + gun.width && y >= gun.y && y < gun.y + gun.height) {
                return;
            }
            const std::uint32_t c = picture.At(x, y);
            sum += (Picture::Red(c) + Picture::Green(c) + Picture::Blue(c)) / (3.0 * 255);
            ++count;
        });
        return count ? sum / count : 0;
    };
    EXPECT_GT(ringBrightness(lit), ringBrightness(before) + 0.1);
    EXPECT_LT(lit.ShareNear(0xFFFFFF, lit.Whole(), 20), 0.01);
    // The gun shows as it was: the light is behind it and shows only through the soft edge of
    // its outline.
    long gunPixels = 0;
    long changed = 0;
    lit.ForEach(gun, [&](int x, int y) {
        if (!Picture::Near(lit.At(x, y), litWithoutGun.At(x, y), 0)) {
            ++gunPixels;
            changed += Picture::Near(lit.At(x, y), before.At(x, y), 0) ? 0 : 1;
        }
    });
    ASSERT_GT(gunPixels, 1000);
    EXPECT_LT(static_cast<double>(changed) / static_cast<double>(gunPixels), 0.05)
        << changed << " of " << gunPixels << " pixels of the gun";
    // A glow, not a sheet: the screen's corners stay as they were.
    for (const engine::Rect corner :
         {engine::Rect{0, 0, 100, 100}, engine::Rect{980, 0, 100, 100},
          engine::Rect{0, 1820, 100, 100}, engine::Rect{980, 1820, 100, 100}}) {
        EXPECT_EQ(lit.ChangedShare(before, corner, 0), 0.0);
    }
    EXPECT_EQ(after.ChangedShare(before, before.Whole(), 0), 0.0);
}

struct Screen {
    const char* name;
    std::function<void(GameplayRender&)> show;
};
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class EveryScreen : public GameplayRender, public ::testing::WithParamInterface<Screen> {};

// A label that does not fit is wrapped inside its rectangle; one that still reaches past the
// screen's edge has lost letters.
TEST_P(EveryScreen, KeepsItsTextsInsideTheScreen) {
    GetParam().show(*this);
    Render();
    ASSERT_GE(stats_.texts, 1);
    ASSERT_EQ(stats_.textRects.size(), static_cast<std::size_t>(stats_.texts));
    for (const engine::Rect& r : stats_.textRects) {
        EXPECT_GE(r.x, 0) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_GE(r.y, 0) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_LE(r.x + r.width, kScreenWidth) << r.x << " + " << r.width;
        EXPECT_LE(r.y + r.height, kScreenHeight) << r.y << " + " << r.height;
    }
}

void ShowReloadPanel(GameplayRender& t, WeaponType kind) {
    t.Play(WeaponType::HandGun, 0);
    MS_UIManager::inst->OpenReloadPanel(kind);
    t.world().Run(1.0, kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Game, EveryScreen,
    ::testing::Values(Screen{"MainMenu", [](GameplayRender& t) { t.world().Run(0.5, kFrame); }},
                      Screen{"ArtilleryList",
                             [](GameplayRender& t) {
                                 engine::PlayerPrefs::SetInt(
                                     "SelectedWeaponType", static_cast<int>(WeaponType::Artillery));
                                 t.world().LoadScene(1);
                                 t.world().Run(0.5, kFrame);
                             }},
                      Screen{"Gameplay", [](GameplayRender& t) { t.Play(WeaponType::Rifles, 0); }},
                      Screen{"ReloadPanel",
                             [](GameplayRender& t) { ShowReloadPanel(t, WeaponType::HandGun); }},
                      Screen{"RechargePanel",
                             [](GameplayRender& t) { ShowReloadPanel(t, WeaponType::LightSaber); }},
                      Screen{"BackgroundChooser",
                             [](GameplayRender& t) {
                                 t.Play(WeaponType::HandGun, 0);
                                 t.world()
                                     .FindPath("Canvas/Gameplay/Backgrounds")
                                     ->GetComponent<engine::Button>()
                                     ->Click();
                                 t.world().Run(1.0, kFrame);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
