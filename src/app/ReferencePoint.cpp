/*
 * Maps a touch on the reference screen to the current one by looking twice: with the world briefly
 * set to the reference size, to learn which graphic or world spot lies under the point, then at
 * the real size, to find where that same thing is now.
 */
#include "app/ReferencePoint.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace app {

namespace {

/// Runs `look` with the world's screen at the reference size, then puts the screen back.
template <class F>
auto AtReference(engine::World& world, F look) {
    const engine::Vector2 real = world.screenSize();
    world.screenSize(engine::WorldSettings::kReferenceScreen);
    auto seen = look();
    world.screenSize(real);
    return seen;
}

}  // namespace

engine::Vector2 ReferencePoint::OnScreen(engine::World& world, engine::Vector2 reference) {
    const engine::Vector2 screen = world.screenSize();
    const engine::Vector2 ref = engine::WorldSettings::kReferenceScreen;
    if (screen.x == ref.x && screen.y == ref.y) {
        return reference;
    }
    struct Seen {
        const engine::GameObject* ui = nullptr;
        engine::Rect rect;
        bool world = false;
        engine::Vector3 spot;
    };
    const auto* ui = world.System<engine::UiSystem>();
    engine::Camera* camera = engine::Camera::main(world);
    const Seen seen = AtReference(world, [&] {
        Seen s;
        if (const engine::Graphic* g = ui ? ui->RaycastUi(reference) : nullptr) {
            s.ui = &g->gameObject();
            s.rect = engine::RectTransform::ScreenRectOf(g->gameObject());
        } else if (camera) {
            s.world = true;
            s.spot = camera->ScreenToWorldPoint({reference.x, reference.y, 0});
        }
        return s;
    });
    // A graphic without area would mean dividing by zero; such a hit falls through to the plain
    // share of the screen.
    if (seen.ui && seen.rect.width > 0 && seen.rect.height > 0) {
        // Keeps the touch's share of the graphic: 50 pixels into one 200 wide is a quarter, so if
        // it now starts at 300 and is 400 wide, x becomes 300 + 0.25 * 400 = 400.
        const engine::Rect now = engine::RectTransform::ScreenRectOf(*seen.ui);
        return {now.x + (reference.x - seen.rect.x) / seen.rect.width * now.width,
                now.y + (reference.y - seen.rect.y) / seen.rect.height * now.height};
    }
    if (seen.world) {
        return camera->WorldToScreenPoint(seen.spot).XY();
    }
    return {reference.x / ref.x * screen.x, reference.y / ref.y * screen.y};
}

}  // namespace app
