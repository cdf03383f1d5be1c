#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/AdOverlay.h"
#include "app/Game.h"
#include "core/PrefManager.h"
#include "core/WeaponType.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/UiSystem.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "gameplay/MS_UIManager.h"
#include "menus/WeaponTypeSelectionManger.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/CaseNames.h"

// Every screen of the shipped game walked as a player walks it, with the banner and the medium
// rectangle wherever the game puts them on that screen: no control and no text may lie under
// an ad, off the screen, or (for controls) on another control.

namespace {

struct ScreenSize {
    float width;
    float height;
};

/// One way through the game; each names the screens it passes as it watches them.
enum class Route { Menus, ItemLists, Gameplay, BombModule, SmokingModule };

struct Walk {
    const char* name;
    Route route;
    WeaponType kind = WeaponType::HandGun;  // the gameplay route's kind
};

using Case = std::tuple<ScreenSize, Walk>;

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const ScreenSize size = std::get<0>(info.param);
    return TestNameOf(std::get<1>(info.param).name) + "On" +
           std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.5f;  // rectangles that only share an edge do not overlap
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kTouch &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kTouch;
}

bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string Spans(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "x " + n(r.x) + ".." + n(r.x + r.width) + ", y " + n(r.y) + ".." + n(r.y + r.height);
}

/// An ad view on the screen, as the player sees it.
struct AdView {
    std::string name;  // "banner at Bottom"
    engine::Rect area;
    bool operator<(const AdView& o) const {
        return std::tie(name, area.x, area.y, area.width, area.height) <
               std::tie(o.name, o.area.x, o.area.y, o.area.width, o.area.height);
    }
};

/// Something a player reads or touches, each place it took while a screen was watched.
struct Seen {
    std::string what;  // "button", "text", "slider"
    std::vector<engine::Rect> places;
    void Add(const engine::Rect& r) {
        if (std::find(places.begin(), places.end(), r) == places.end()) {
            places.push_back(r);
        }
    }
};

const char* AnchorName(int anchor) {
    static const char* const kNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                         "BottomLeft", "BottomRight", "Center"};
    return anchor >= 0 && anchor < 7 ? kNames[anchor] : "?";
}

class AdClearance : public ::testing::TestWithParam<Case> {
protected:
    static constexpr double kFrame = 1.0 / 60;

    AdClearance() : game_(app::GameOptions{PRANK_CONTENT_DIR, {}, true}) {
        // What a fresh process starts with; a test binary runs many games in one.
        WeaponTypeSelectionManger::IsFirstTime = false;
        MS_GameManger::GunId = 0;
        MS_GameManger::GameMode = false;
        MS_GameManger::LoadingMode = false;
        const ScreenSize size = std::get<0>(GetParam());
        screen_ = {size.width, size.height};
        game_.Resize(screen_);
        game_.Start();
    }

    engine::World& world() { return game_.world(); }
    const Walk& walk() const { return std::get<1>(GetParam()); }

    // ---- the way through the game ----
    /// Runs one frame; a full-screen ad that came up is closed as a player closes it.
    void Frame() {
        world().Step(kFrame);
        auto* network = world().Service<platform::SimulatedAdNetwork>();
        if (network && network->showing()) {
            network->CloseShown();
        }
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - kFrame / 2; t += kFrame) {
            Frame();
        }
    }
    bool Shown(const std::string& path) {
        engine::GameObject* found = world().FindPath(path);
        return found && found->activeInHierarchy();
    }
    /// A tap in the middle of a control, as a finger gives it.
    void TapOn(const std::string& path) {
        engine::GameObject* found = world().FindPath(path);
        ASSERT_NE(found, nullptr) << "the scene has no " << path;
        const engine::Vector2 at = engine::RectTransform::ScreenRectOf(*found).center();
        world().input().FeedPointerDown(at);
        world().input().FeedPointerUp(at);
        Frame();
    }
    /// Clicks a button wherever it is, for the ones a full-screen panel leaves no finger for.
    void Click(const std::string& path) {
        engine::GameObject* found = world().FindPath(path);
        ASSERT_NE(found, nullptr) << "the scene has no " << path;
        auto* button = found->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path << " is no button";
        world().RunBetweenFrames([button] { button->Click(); });
        Frame();
    }
    /// Runs frames until the object shows (a new scene shows its panels on its first frames).
    void WaitFor(const std::string& path) {
        for (int i = 0; i < 30 && !Shown(path); ++i) {
            Frame();
        }
    }
    void SetActive(engine::Ref<engine::GameObject> object, bool active) {
        ASSERT_TRUE(object);
        object->SetActive(active);
    }

    // ---- watching a screen ----
    /// Watches the screen for `seconds`, or for as long as `path` is shown when one is given
    /// (at most `seconds`), then checks what it saw.
    void Watch(const std::string& screen, double seconds, const std::string& whileShown = {}) {
        ads_.clear();
        seen_.clear();
        overlapping_.clear();
        int looked = 0;
        for (double t = 0; t < seconds - kFrame / 2; t += kFrame) {
            if (!whileShown.empty() && !Shown(whileShown)) {
                break;
            }
            Look();
            Frame();
            ++looked;
        }
        EXPECT_GT(looked, 0) << screen << " never showed";
        Check(screen);
    }

    /// One frame's ads, controls and texts.
    void Look() {
        auto* network = world().Service<platform::SimulatedAdNetwork>();
        ASSERT_NE(network, nullptr);
        if (network->showing()) {
            return;  // a full-screen ad covers the game
        }
        network->ForEachVisibleView([&](const platform::SimulatedAdNetwork::Ad& ad) {
            const app::AdOverlay::Area a =
                app::AdOverlay::ViewArea(ad.anchor, static_cast<float>(ad.size.width),
                                         static_cast<float>(ad.size.height), screen_);
            const std::string kind =
                ad.format == platform::AdFormat::Banner ? "banner" : "medium rectangle";
            ads_.insert({kind + " at " + AnchorName(ad.anchor), {a.x, a.y, a.w, a.h}});
        });

        const auto* ui = world().System<engine::UiSystem>();
        ASSERT_NE(ui, nullptr);
        std::vector<std::pair<const engine::Button*, engine::Rect>> buttons;
        for (engine::Button* button : world().FindObjectsOfType<engine::Button>()) {
            if (!button->IsInteractable()) {
                continue;
            }
            const engine::Rect r = engine::RectTransform::ScreenRectOf(button->gameObject());
            // A button counts where a finger reaches it: a panel over it takes the press.
            if (r.width < 1 || r.height < 1 || ui->ButtonAt(r.center()) != button) {
                continue;
            }
            if (Note(button->gameObject(), "button", r)) {
                buttons.emplace_back(button, r);
            }
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::GameObject& a = buttons[i].first->gameObject();
                const engine::GameObject& b = buttons[j].first->gameObject();
                if (!IsBelow(a, b) && !IsBelow(b, a) &&
                    Overlap(buttons[i].second, buttons[j].second)) {
                    overlapping_.insert(a.Path() + " (" + Spans(buttons[i].second) + ") and " +
                                        b.Path() + " (" + Spans(buttons[j].second) + ")");
                }
            }
        }

        const std::vector<const engine::Graphic*> order = ui->DrawOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto* text = dynamic_cast<const engine::Text*>(order[i]);
            if (!text || text->text.empty()) {
                continue;
            }
            // A button's own label goes with its button, which is checked as a control.
            if (InsideAButton(text->gameObject())) {
                continue;
            }
            const engine::Rect r = engine::RectTransform::ScreenRectOf(text->gameObject());
            if (r.width < 1 || r.height < 1 || Hidden(order, i, r.center())) {
                continue;
            }
            Note(text->gameObject(), "text", r);
        }

        // Controls drawn in the world (the colour picker's slider and square) through the
        // main camera.
        engine::Camera* camera = engine::Camera::main(world());
        for (engine::BoxCollider2D* box : world().FindObjectsOfType<engine::BoxCollider2D>()) {
            if (!box->isControl || !box->isActiveAndEnabled() || !camera) {
                continue;
            }
            const engine::ColliderShape2D shape = box->Shape();
            const engine::Vector3 at = box->gameObject().transform().position();
            const engine::Vector3 low =
                camera->WorldToScreenPoint({at.x + shape.center.x - shape.halfSize.x,
                                            at.y + shape.center.y - shape.halfSize.y, at.z});
            const engine::Vector3 high =
                camera->WorldToScreenPoint({at.x + shape.center.x + shape.halfSize.x,
                                            at.y + shape.center.y + shape.halfSize.y, at.z});
            Note(box->gameObject(), "slider",
                 {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                  std::abs(high.y - low.y)});
        }
    }

    static bool InsideAButton(const engine::GameObject& object) {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
            if (t->gameObject().GetComponent<engine::Button>()) {
                return true;
            }
        }
        return false;
    }

    /// A text is hidden when an image drawn after it, and not inside it, covers its middle and
    /// is mostly opaque or takes the touch there: a panel, or the veil of a pop-up, over the
    /// screen behind it.
    static bool Hidden(const std::vector<const engine::Graphic*>& order, std::size_t index,
                       engine::Vector2 middle) {
        for (std::size_t j = index + 1; j < order.size(); ++j) {
            const auto* image = dynamic_cast<const engine::Image*>(order[j]);
            if (image && (image->EffectiveAlpha() >= 0.5f || image->raycastTarget) &&
                !IsBelow(image->gameObject(), order[index]->gameObject()) &&
                engine::RectTransform::ScreenRectOf(image->gameObject()).Contains(middle)) {
                return true;
            }
        }
        return false;
    }

    /// Counts a place once the object rests there: a list sliding in passes under the
    /// banner on its way, but the places a screen asks for are where things come to rest.
    bool Note(const engine::GameObject& object, const char* what, const engine::Rect& r) {
        const std::string path = object.Path();
        const auto last = lastPlace_.find(path);
        const bool resting = last != lastPlace_.end() && last->second == r;
        lastPlace_[path] = r;
        if (!resting) {
            return false;
        }
        Seen& seen = seen_[path];
        seen.what = what;
        seen.Add(r);
        return true;
    }

    void Check(const std::string& screen) {
        ++watched_;
        const engine::Rect whole{0, 0, screen_.x, screen_.y};
        for (const auto& [path, seen] : seen_) {
            for (const AdView& ad : ads_) {
                for (const engine::Rect& place : seen.places) {
                    if (Overlap(place, ad.area)) {
                        ADD_FAILURE() << screen << ": the " << seen.what << " " << path << " ("
                                      << Spans(place) << ") lies under the " << ad.name << " ("
                                      << Spans(ad.area) << ")";
                        break;
                    }
                }
            }
            if (seen.what == std::string("text")) {
                continue;
            }
            for (const engine::Rect& place : seen.places) {
                // A control parked wholly off the screen (a list before it slides in) can be
                // neither seen nor touched; one cut by the screen's edge can be half seen.
                constexpr float kSlack = 0.5f;
                const bool cut = place.x < -kSlack || place.y < -kSlack ||
                                 place.x + place.width > whole.width + kSlack ||
                                 place.y + place.height > whole.height + kSlack;
                if (cut && Overlap(place, whole)) {
                    ADD_FAILURE() << screen << ": the " << seen.what << " " << path << " ("
                                  << Spans(place) << ") reaches off the screen";
                    break;
                }
            }
        }
        for (const std::string& pair : overlapping_) {
            ADD_FAILURE() << screen << ": the buttons " << pair << " overlap";
        }
        seenAny_ = seenAny_ || !seen_.empty();
        adsAny_ = adsAny_ || !ads_.empty();
    }

    // ---- the routes ----
    void ToMainMenu() {
        Watch("the splash", 7.0, "SplashCanvas");
        // The first loading screen of a run plays out under the splash.
        if (Shown("Canvas/Loading")) {
            Watch("the main menu's loading screen", 4.0, "Canvas/Loading");
        }
        ASSERT_TRUE(Shown("Canvas/Selection")) << "the main menu never showed";
    }
    /// From the main menu to a kind's item list.
    void ToItemList(WeaponType kind) {
        const std::string name = WeaponTypeName(kind);
        TapOn("Canvas/Selection/Kinds/" + name);
        Seconds(0.5);
        ASSERT_EQ(world().activeSceneName(), "WeaponsSelection");
        WaitFor("Canvas/LoadingBar");
        Watch("the item list's loading screen", 4.0, "Canvas/LoadingBar");
        ASSERT_TRUE(Shown("Canvas/Panels/" + name)) << "the " << name << " list never showed";
    }
    /// From the main menu into the gameplay scene with the kind's first item.
    void ToGameplay(WeaponType kind) {
        PrefManager::UnlockWeapon(kind, 0);
        ToItemList(kind);
        TapOn("Canvas/Panels/" + std::string(WeaponTypeName(kind)) + "/Items/Item0");
        for (int i = 0; i < 600 && world().activeSceneIndex() != app::Game::kGameplayIndex; ++i) {
            Frame();
        }
        ASSERT_EQ(world().activeSceneIndex(), app::Game::kGameplayIndex);
    }

    void Menus() {
        ToMainMenu();
        Watch("the main menu", 5.0);
        // Back from a list: the main menu's loading screen again, now with the medium
        // rectangle.
        ToItemList(WeaponType::HandGun);
        Click("Canvas/Back");
        WaitFor("Canvas/Loading");
        Watch("the main menu's loading screen, shown again", 4.0, "Canvas/Loading");
        Watch("the main menu, come back to", 5.0);
    }

    void ItemLists() {
        ToMainMenu();
        for (int k = 0; k < kWeaponTypeCount; ++k) {
            const auto kind = static_cast<WeaponType>(k);
            ToItemList(kind);
            Watch(std::string("the ") + WeaponTypeName(kind) + " list", 3.0);
            Click("Canvas/Back");
            WaitFor("Canvas/Loading");
            Watch("the main menu's loading screen", 4.0, "Canvas/Loading");
        }
    }

    void Gameplay() {
        const WeaponType kind = walk().kind;
        const std::string name = WeaponTypeName(kind);
        ToMainMenu();
        ToGameplay(kind);
        Watch("the gameplay loading panel with " + name, 6.0, "Canvas/LoadingPanel");
        Watch("gameplay with " + name, 3.0);
        MS_UIManager* ui = MS_UIManager::inst.Get();
        ASSERT_NE(ui, nullptr);
        // The panel or button each kind offers when spent, brought up as the item does.
        switch (kind) {
            case WeaponType::Ciggrates:
                SetActive(ui->reloadCigarette, true);
                Watch("gameplay with a burnt-out cigarette", 4.0);
                Click("Canvas/Gameplay/Smoking/ReloadCigarette");
                break;
            case WeaponType::Pipes:
            case WeaponType::Vapes:
                SetActive(ui->reloadPipe, true);
                Watch("gameplay with a flat " + name, 4.0);
                Click("Canvas/Gameplay/Smoking/ReloadPipe");
                break;
            case WeaponType::Lighters:
                SetActive(ui->reloadLighter, true);
                Watch("gameplay with a dry lighter", 4.0);
                Click("Canvas/Gameplay/Smoking/ReloadLighter");
                break;
            case WeaponType::Garnade:
                SetActive(ui->reloadBomb, true);
                Watch("gameplay with a blown grenade", 4.0);
                break;
            case WeaponType::TimeBomb:
                SetActive(ui->reloadTimeBomb, true);
                Watch("gameplay with a blown time bomb", 4.0);
                break;
            default:
                ui->OpenReloadPanel(kind);
                Watch("the reload panel of " + name, 4.0);
                Click("Canvas/ReloadPanel/Body/Reload");
                break;
        }
        Watch("gameplay with " + name + ", again", 3.0);
        if (Shown("Canvas/Gameplay/Backgrounds")) {
            TapOn("Canvas/Gameplay/Backgrounds");
            Watch("the background panel over " + name, 3.0);
            Click("Canvas/BGPanel/Body/Close");
            Seconds(1.0);
        }
        if (Shown("Canvas/Gameplay/Palette")) {
            TapOn("Canvas/Gameplay/Palette");
            Watch("the colour palette over " + name, 3.0);
        }
    }

    void BombModule() {
        ToMainMenu();
        TapOn("Canvas/Selection/Modules/BombModule");
        for (int i = 0; i < 600 && world().activeSceneName() != "BombModule"; ++i) {
            Frame();
        }
        ASSERT_EQ(world().activeSceneName(), "BombModule");
        WaitFor("Canvas/Loading");
        Watch("the bomb module's loading panel", 4.0, "Canvas/Loading");
        Watch("the bomb module's menu", 4.0);
        for (const std::string list : {"TimeBombList", "GrenadeList"}) {
            const bool timeBombs = list == "TimeBombList";
            TapOn(timeBombs ? "Canvas/MainMenu/TimeBombs" : "Canvas/MainMenu/Grenades");
            Watch("the bomb module's " + list, 4.0);
            Click("Canvas/" + list + "/Content/Item0");
            WaitFor("Canvas/Loading");
            Watch("the bomb module's loading panel", 4.0, "Canvas/Loading");
            const std::string play =
                timeBombs ? "Canvas/Play/TimeBombPlay" : "Canvas/Play/GrenadePlay";
            Watch("the bomb module's " + std::string(timeBombs ? "time bomb" : "grenade"), 3.0);
            SetActive(engine::Ref<engine::GameObject>(world().FindPath(play + "/Reload")), true);
            Watch("the bomb module's blown " + std::string(timeBombs ? "time bomb" : "grenade"),
                  3.0);
            Click(play + "/TopBar/Back");
            Seconds(1.0);
            if (Shown("Canvas/" + list)) {
                Click("Canvas/" + list + "/TopBar/Back");
                Seconds(1.0);
            }
            ASSERT_TRUE(Shown("Canvas/MainMenu")) << "back twice did not reach the module's menu";
            Watch("the bomb module's menu, come back to", 3.0);
        }
    }

    void SmokingModule() {
        ToMainMenu();
        TapOn("Canvas/Selection/Modules/SmokingModule");
        for (int i = 0; i < 600 && world().activeSceneName() != "SmokingModule"; ++i) {
            Frame();
        }
        ASSERT_EQ(world().activeSceneName(), "SmokingModule");
        WaitFor("Canvas/Loading");
        Watch("the smoking module's loading panel", 4.0, "Canvas/Loading");
        static const char* const kTabs[] = {"Cigarettes", "Cigars", "Pipes", "Vapes", "Lighters"};
        for (int tab = 0; tab < 5; ++tab) {
            const std::string name = kTabs[tab];
            TapOn("Canvas/Module/Tabs/Tab" + std::to_string(tab));
            Watch("the smoking module's " + name + " list", 3.0);
            TapOn("Canvas/Module/Lists/" + name + "/Content/Item0");
            Watch("the smoking module with its first of " + name, 3.0);
            MS_UIManager* ui = MS_UIManager::inst.Get();
            ASSERT_NE(ui, nullptr);
            engine::Ref<engine::GameObject> reload = tab < 2   ? ui->reloadCigarette
                                                     : tab < 4 ? ui->reloadPipe
                                                               : ui->reloadLighter;
            SetActive(reload, true);
            Watch("the smoking module's spent " + name, 4.0);
            Click(reload->Path());
            Seconds(0.5);
        }
    }

    void Run() {
        switch (walk().route) {
            case Route::Menus:
                Menus();
                break;
            case Route::ItemLists:
                ItemLists();
                break;
            case Route::Gameplay:
                Gameplay();
                break;
            case Route::BombModule:
                BombModule();
                break;
            case Route::SmokingModule:
                SmokingModule();
                break;
        }
    }

    app::Game game_;
    engine::Vector2 screen_;
    std::set<AdView> ads_;
    std::map<std::string, Seen> seen_;
    std::map<std::string, engine::Rect> lastPlace_;
    std::set<std::string> overlapping_;
    int watched_ = 0;
    bool seenAny_ = false;
    bool adsAny_ = false;
};

TEST_P(AdClearance, NoControlOrTextLiesUnderAnAdOffTheScreenOrOnAnotherControl) {
    Run();
    // A walk that saw nothing, or never an ad, would pass whatever the content says.
    EXPECT_GT(watched_, 0);
    EXPECT_TRUE(seenAny_) << "no control or text was seen";
    EXPECT_TRUE(adsAny_) << "no ad was on the screen";
}

const ScreenSize kScreens[] = {{1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}};

const Walk kWalks[] = {
    {"menus", Route::Menus},
    {"item lists", Route::ItemLists},
    {"bomb module", Route::BombModule},
    {"smoking module", Route::SmokingModule},
    {"hand gun", Route::Gameplay, WeaponType::HandGun},
    {"rifle", Route::Gameplay, WeaponType::Rifles},
    {"sniper rifle", Route::Gameplay, WeaponType::Sniper},
    {"sci-fi gun", Route::Gameplay, WeaponType::SciGun},
    {"artillery", Route::Gameplay, WeaponType::Artillery},
    {"light saber", Route::Gameplay, WeaponType::LightSaber},
    {"taser", Route::Gameplay, WeaponType::Taser},
    {"trimmer", Route::Gameplay, WeaponType::Trimmer},
    {"grenade", Route::Gameplay, WeaponType::Garnade},
    {"time bomb", Route::Gameplay, WeaponType::TimeBomb},
    {"cigarette", Route::Gameplay, WeaponType::Ciggrates},
    {"lighter", Route::Gameplay, WeaponType::Lighters},
    {"pipe", Route::Gameplay, WeaponType::Pipes},
    {"vape", Route::Gameplay, WeaponType::Vapes},
};

INSTANTIATE_TEST_SUITE_P(ShippedScreens, AdClearance,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(kWalks)),
                         CaseName);

}  // namespace
