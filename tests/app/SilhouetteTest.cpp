/*
 * Draws each shipped item as the game shows it at rest and checks that no two items of one kind
 * have outlines that nearly coincide. A Kind lists the items to compare, and for each one
 * ItemAtRest brings a fresh game to the point where the item stands still. Silhouette then reduces
 * the item's sprites to a grid of opaque cells, which outlives the game it came from. Once a kind
 * has all its masks, Shared rates every pair. Masks are compared where they lie on the screen,
 * without being aligned first, so position and size count as well as shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ArtRasterizer.h"
#include "app/Game.h"
#include "core/WeaponType.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameplay/MS_GameManger.h"
#include "smoking/SS_CigarHandler.h"
#include "smoking/SS_GameManager.h"
#include "support/LoadingPanelWait.h"

// Items of one kind must read as different things at a glance: the outlines a player sees of
// any two of them at rest, drawn at the same scale where the game puts them, may share at most
// 85 % of their opaque pixels (intersection over union).

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMostShared = 0.85;
// The masks are drawn at a quarter of the screen's pixels in each direction: outlines stay
// plain and each item's art is rasterised at a fraction of its cost.
constexpr int kShrink = 4;
// 1080 / 4 by 1920 / 4 gives a grid of 270 x 480, or 129600 cells.
constexpr int kMaskWidth = 1080 / kShrink;
constexpr int kMaskHeight = 1920 / kShrink;

// How to reach one item. A pick with a moduleButton goes through the smoking module and its gunId
// is not read; the others are chosen by gunId within their kind.
struct Pick {
    const char* name;
    int gunId;
    // Cigars are offered by the smoking module's lists alone: its tab and the list's button.
    const char* moduleTab = nullptr;
    // Set together with moduleTab: this one selects the module route, which then walks both paths.
    const char* moduleButton = nullptr;
};

struct Kind {
    const char* name;
    WeaponType kind;
    std::vector<Pick> items;
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Kind& k, std::ostream* out) {
    *out << k.name;
}

/// Where the item is opaque on the screen: a pixel at least half covered by any of its
/// sprites that show at rest.
using Mask = std::vector<bool>;

// Returns an object that belongs to the game's world, so the pointer is good only while the game
// lives. On failure it records why and returns null, which the caller has to check.
engine::GameObject* ItemAtRest(app::Game& game, WeaponType kind, const Pick& pick) {
    engine::World& world = game.world();
    game.Start();
    if (pick.moduleButton) {
        world.LoadScene("SmokingModule");
        world.Run(3.2, kFrame);
        // The tab is clicked before the list's button, and each click gets 1.5 of running time
        // before the next path is looked up.
        for (const char* path : {pick.moduleTab, pick.moduleButton}) {
            engine::GameObject* object = world.FindPath(path);
            if (!object || !object->GetComponent<engine::Button>()) {
                ADD_FAILURE() << "no button " << path;
                return nullptr;
            }
            auto* button = object->GetComponent<engine::Button>();
            // A refused click is recorded as a failure but does not stop the walk; the check for a
            // current cigar below then decides whether there is anything to return.
            world.RunBetweenFrames([button] { EXPECT_TRUE(button->Click()); });
            world.Run(1.5, kFrame);
        }
        const SS_GameManager* module = SS_GameManager::Inst.Get();
        if (!module || !module->currentCigar().Get()) {
            ADD_FAILURE() << "the module holds no cigar";
            return nullptr;
        }
        return &module->currentCigar().Get()->gameObject();
    }
    // The kind travels through the prefs and the index through a static, and both are set before
    // the scene loads so that its controller finds this pick and not an earlier one.
    engine::PlayerPrefs::SetInt("SelectedWeaponType", static_cast<int>(kind));
    MS_GameManger::GunId = pick.gunId;
    world.LoadScene(2);
    world.Step(kFrame);
    MS_GameManger* controller = MS_GameManger::Instance.Get();
    if (!controller || !controller->currentItem()) {
        ADD_FAILURE() << "the catalogue has nothing for this pick";
        return nullptr;
    }
    // The item is taken before the waits, so it must stay the same object while the loading panel
    // goes and the scene settles.
    engine::GameObject* item = &controller->currentItem()->gameObject();
    WaitOutTheLoadingPanel(world, kFrame);
    world.Run(1.5, kFrame);
    return item;
}

// Adds up the item's visible sprites in one mask: each is projected to a box on the screen,
// rasterised at the mask's scale and stamped in where its art is opaque. Overlapping sprites
// merge, since a cell is only ever set.
Mask Silhouette(engine::World& world, const engine::GameObject& item) {
    Mask mask(static_cast<std::size_t>(kMaskWidth) * kMaskHeight, false);
    const engine::Camera* camera = engine::Camera::main(world);
    int drawn = 0;
    for (engine::SpriteRenderer* sprite : world.FindObjectsOfType<engine::SpriteRenderer>()) {
        // The slash keeps out neighbours whose names merely begin alike: for an item at A/Gun,
        // A/Gun/Body counts but A/Gun2/Body does not. A sprite tinted below half opacity is left
        // out whole.
        if (!sprite->isActiveAndEnabled() || !sprite->sprite || sprite->sprite->art().is_null() ||
            sprite->color.a < 0.5f || !sprite->gameObject().Path().starts_with(item.Path() + "/")) {
            continue;
        }
        const engine::Vector2 size = sprite->DrawSize();
        const engine::Vector2 pivot = sprite->sprite->pivot();
        // The box starts inside out, far beyond any screen, so the first corner replaces all four
        // values.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Corners are offsets from the pivot as shares of the size: a pivot of 0.5 on a sprite 2
        // wide gives x from -1 to 1.
        for (float sx : {-pivot.x, 1 - pivot.x}) {
            for (float sy : {-pivot.y, 1 - pivot.y}) {
                const engine::Vector3 p = camera->WorldToScreenPoint(
                    sprite->transform().TransformPoint({sx * size.x, sy * size.y, 0}));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
        const int left = static_cast<int>(std::lround(x0 / kShrink));
        // Screen y grows upwards while mask rows grow downwards, so the upper edge is subtracted:
        // y1 = 1200 becomes row 480 - 300 = 180.
        const int top = kMaskHeight - static_cast<int>(std::lround(y1 / kShrink));
        // A sprite thinner than one cell still gets one, so the rasteriser is not asked for an
        // empty image.
        const int w = std::max(1, static_cast<int>(std::lround((x1 - x0) / kShrink)));
        const int h = std::max(1, static_cast<int>(std::lround((y1 - y0) / kShrink)));
        const app::RgbaImage image = app::ArtRasterizer::Rasterize(sprite->sprite->art(), w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A flip mirrors the cell within the sprite's own box: with w = 10, column 0 lands
                // at left + 9.
                const int mx = left + (sprite->flipX ? w - 1 - x : x);
                const int my = top + (sprite->flipY ? h - 1 - y : y);
                // Without the column check, a cell past the right edge would land in the next row
                // of the flat array. An alpha of 128 out of 255 is the half cover that Mask asks
                // for.
                if (mx >= 0 && mx < kMaskWidth && my >= 0 && my < kMaskHeight &&
                    image.At(x, y)[3] >= 128) {
                    mask[static_cast<std::size_t>(my) * kMaskWidth + mx] = true;
                }
            }
        }
        ++drawn;
    }
    EXPECT_GT(drawn, 0) << item.name() << " shows nothing at rest";
    return mask;
}

// Intersection over union: 60 cells in common out of 80 set in either give 0.75. Both masks must
// have the same size. Two empty ones count as identical, 1.0, and so fail the limit.
double Shared(const Mask& a, const Mask& b) {
    std::size_t both = 0;
    std::size_t either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

class Silhouettes : public ::testing::TestWithParam<Kind> {};

TEST_P(Silhouettes, NoTwoItemsOfAKindShareMostOfTheirOutline) {
    const Kind& kind = GetParam();
    std::vector<Mask> masks;
    for (const Pick& pick : kind.items) {
        SCOPED_TRACE(pick.name);
        app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
        engine::GameObject* item = ItemAtRest(game, kind.kind, pick);
        // Leaves the whole test on null, so the pair loop below runs only when masks and
        // kind.items match index for index.
        ASSERT_NE(item, nullptr);
        masks.push_back(Silhouette(game.world(), *item));
        // The limit below is 129600 / 200 = 648 cells, and an item has to cover more than that.
        std::size_t opaque = 0;
        for (bool m : masks.back()) {
            opaque += m;
        }
        // An item too small to see would pass any overlap: each must cover a real share.
        EXPECT_GT(opaque, masks.back().size() / 200) << "hardly anything of it shows";
    }
    // Starting j after i takes each pair once: four items make six comparisons.
    for (std::size_t i = 0; i < masks.size(); ++i) {
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            const double shared = Shared(masks[i], masks[j]);
            // Printed for passing pairs too, so that one creeping towards the limit can be
            // noticed.
            std::printf("[ outline  ] %s and %s share %.1f %%\n", kind.items[i].name,
                        kind.items[j].name, 100 * shared);
            EXPECT_LE(shared, kMostShared) << kind.items[i].name << " and " << kind.items[j].name;
        }
    }
}

// Each kind becomes one test named after it, so names must be unique and hold only letters, digits
// and underscores. The two cigars sit among the cigarettes and are compared with them, although
// they are shown in another scene.
INSTANTIATE_TEST_SUITE_P(
    ShippedItems, Silhouettes,
    ::testing::Values(
        Kind{"HandGuns",
             WeaponType::HandGun,
             {{"Pistol", 0}, {"Revolver", 1}, {"DesertEagle", 2}, {"MachinePistol", 3}}},
        Kind{"Rifles",
             WeaponType::Rifles,
             {{"AssaultRifle", 0}, {"Carbine", 1}, {"BattleRifle", 2}}},
        Kind{"SniperRifles",
             WeaponType::Sniper,
             {{"SniperRifle", 0}, {"MarksmanRifle", 1}, {"AntiMaterielRifle", 2}}},
        Kind{"Artillery", WeaponType::Artillery, {{"Howitzer", 0}, {"RocketLauncher", 1}}},
        Kind{"SciFiGuns",
             WeaponType::SciGun,
             {{"PlasmaBlaster", 0}, {"LaserRifle", 1}, {"IonCannon", 2}}},
        Kind{"LightSabers",
             WeaponType::LightSaber,
             {{"JediBlue", 0}, {"SithRed", 1}, {"Emerald", 2}, {"Amethyst", 3}}},
        Kind{"Tasers", WeaponType::Taser, {{"StunGun", 0}, {"NightStick", 1}, {"VoltBlaster", 2}}},
        Kind{"Trimmers", WeaponType::Trimmer, {{"BarberPro", 0}, {"BuzzCut", 1}, {"RedShaver", 2}}},
        Kind{
            "Grenades",
            WeaponType::Garnade,
            {{"FragGrenade", 0}, {"StickGrenade", 1}, {"SmokeGrenade", 2}, {"BaseballGrenade", 3}}},
        Kind{"TimeBombs",
             WeaponType::TimeBomb,
             {{"C4Charge", 0}, {"DynamiteBundle", 1}, {"AlarmClock", 2}, {"PipeBomb", 3}}},
        Kind{"Cigarettes",
             WeaponType::Ciggrates,
             {{"ClassicRed", 0},
              {"MentholBreeze", 1},
              {"SlimGold", 2},
              {"BlackClove", 3},
              {"HavanaRobusto", 0, "Canvas/Module/Tabs/Tab1",
               "Canvas/Module/Lists/Cigars/Content/Item0"},
              {"Cheroot", 1, "Canvas/Module/Tabs/Tab1",
               "Canvas/Module/Lists/Cigars/Content/Item1"}}},
        Kind{
            "Pipes", WeaponType::Pipes, {{"Churchwarden", 0}, {"BriarBent", 1}, {"Meerschaum", 2}}},
        Kind{"Vapes", WeaponType::Vapes, {{"PodMini", 0}, {"BoxMod", 1}, {"PenStick", 2}}},
        Kind{"Lighters",
             WeaponType::Lighters,
             {{"ChromeFlip", 0}, {"BrassClassic", 1}, {"BlackMatte", 2}, {"JetTorch", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
