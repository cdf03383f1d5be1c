/*
 * Runs one change at a time against a small UI of two canvases and checks that its answers stay
 * right. The free functions work out active state, draw order and pointer hits by walking the
 * objects again, and ExpectSameAsFromScratch compares these with what the world and the UI report.
 * That comparison is also what fills the caches, so one has to run before each change. Each entry
 * of kChanges becomes one run of FollowsTheChange.
 */
#include <functional>

#include "UiFixture.h"

// The world keeps each object's active state, and the UI keeps its draw and hit order, from
// one change to the next instead of working them out on every question. These tests make each
// kind of change to a warm cache and compare the answers with ones worked out from scratch.

namespace {

// One inactive ancestor is enough to make the object inactive, so the walk starts at the object
// itself and goes up to the root, where parent() is null.
bool ActiveFromScratch(const GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) {
            return false;
        }
    }
    return !o.IsDestroyed();
}

// Lists a layer's graphics from back to front: an object's own come before its children's, and
// children follow sibling order. An inactive or destroyed object cuts off its whole subtree. A
// canvas below the starting one also stops the walk, because OrderFromScratch collects it as a
// layer of its own; isLayerRoot keeps that rule from stopping the walk at its very start.
void CollectFromScratch(GameObject& object, bool isLayerRoot, std::vector<Graphic*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) {
        return;
    }
    if (!isLayerRoot && object.GetComponent<Canvas>()) {
        return;
    }
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyed()) {
            out.push_back(g);
        }
    }
    for (engine::Transform* child : object.transform().children()) {
        CollectFromScratch(child->gameObject(), false, out);
    }
}

std::vector<Graphic*> OrderFromScratch(World& world) {
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->enabled(); });
    // The sort is stable so that canvases with equal sortingOrder keep the order in which they
    // were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> out;
    for (Canvas* canvas : canvases) {
        CollectFromScratch(canvas->gameObject(), true, out);
    }
    return out;
}

// Goes through the draw order from the end, since the graphic drawn last lies on top. One that
// takes no pointer is passed over, and the next one below gets its chance. The result is empty
// when nothing is hit.
std::string HitFromScratch(World& world, Vector2 at) {
    const std::vector<Graphic*> order = OrderFromScratch(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget && engine::CanvasGroup::BlocksRaycastsAbove(g->gameObject()) &&
            g->ScreenRect().Contains(at)) {
            return g->gameObject().name();
        }
    }
    return "";
}

// Declared early because the fixture takes Change as its parameter type while Change's function
// takes the fixture.
struct Change;

/// Two overlapping layers of boxes, a group and a nested panel.
class CachedState : public UiFixture, public ::testing::WithParamInterface<Change> {
public:
    using UiFixture::MakeImage;
    using UiFixture::world_;

    CachedState() {
        top_ = &MakeCanvas("Top", 1);
        panel_ = &MakeBox("Panel", *canvas_, {0, 0, 600, 600});
        panel_->AddComponent<Image>();
        MakeImage("Inner", *panel_, {100, 100, 300, 300});
        MakeImage("Side", *canvas_, {500, 0, 400, 400});
        MakeImage("Badge", *top_, {200, 200, 400, 400});
        group_ = &panel_->AddComponent<engine::CanvasGroup>();
        world_.Step(0.02);
    }

    /// Everything the caches answer, against the answers worked out from scratch.
    void ExpectSameAsFromScratch() {
        // Fully faded graphics are dropped here and not in OrderFromScratch, because
        // HitFromScratch uses that order too and does not look at alpha.
        std::vector<std::string> expected;
        for (const Graphic* g : OrderFromScratch(world_)) {
            if (g->EffectiveAlpha() > 0) {
                expected.push_back(g->gameObject().name());
            }
        }
        EXPECT_EQ(DrawnNames(), expected);
        // Samples 10 columns by 7 rows, from (50, 50) to (950, 650).
        for (float x = 50; x < 1000; x += 100) {
            for (float y = 50; y < 700; y += 100) {
                EXPECT_EQ(HitName({x, y}), HitFromScratch(world_, {x, y})) << x << "," << y;
            }
        }
        // Children of inactive objects are visited too, so hidden subtrees are compared as well.
        for (GameObject* root : world_.RootObjects()) {
            std::vector<GameObject*> pending{root};
            while (!pending.empty()) {
                GameObject* o = pending.back();
                pending.pop_back();
                EXPECT_EQ(o->activeInHierarchy(), ActiveFromScratch(*o)) << o->Path();
                for (engine::Transform* t : o->transform().children()) {
                    pending.push_back(&t->gameObject());
                }
            }
        }
    }

    GameObject& At(const std::string& path) { return *world_.FindPath(path); }

    GameObject* top_ = nullptr;
    GameObject* panel_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

struct Change {
    const char* name;
    std::function<void(CachedState&, World&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

const Change kChanges[] = {
    {"DeactivateAnImage", [](CachedState& s, World&) { s.At("Canvas/Side").SetActive(false); }},
    {"DeactivateAParent", [](CachedState& s, World&) { s.At("Canvas/Panel").SetActive(false); }},
    {"ActivateAgain",
     [](CachedState& s, World& w) {
         s.At("Canvas/Panel").SetActive(false);
         // Makes the caches hold the inactive answer, so that switching the panel back on is again
         // a change to a warm cache.
         s.ExpectSameAsFromScratch();
         w.Step(0.02);
         s.At("Canvas/Panel").SetActive(true);
     }},
    {"ReparentToTheOtherLayer",
     [](CachedState& s, World&) {
         s.At("Canvas/Panel/Inner").transform().SetParent(&s.At("Top").transform(), false);
     }},
    {"ReparentUnderAnInactiveParent",
     [](CachedState& s, World&) {
         s.At("Canvas/Side").SetActive(false);
         s.At("Canvas/Panel/Inner").transform().SetParent(&s.At("Canvas/Side").transform(), false);
     }},
    {"ReparentOutOfAnInactiveParent",
     [](CachedState& s, World&) {
         // Inner itself is not switched: it has to become active just because its new parent is.
         s.At("Canvas/Panel").SetActive(false);
         s.At("Canvas/Panel/Inner").transform().SetParent(&s.At("Canvas").transform(), false);
     }},
    {"DestroyAnObject", [](CachedState& s, World& w) { w.Destroy(s.At("Canvas/Panel")); }},
    {"DestroyAComponent",
     [](CachedState& s, World& w) { w.Destroy(*s.At("Top/Badge").GetComponent<Image>()); }},
    {"ChangeASortingOrder",
     [](CachedState& s, World&) { s.At("Canvas").GetComponent<Canvas>()->sortingOrder = 5; }},
    {"DisableAGraphic",
     [](CachedState& s, World&) {
         s.At("Canvas/Panel/Inner").GetComponent<Image>()->enabled(false);
     }},
    {"DisableACanvas",
     [](CachedState& s, World&) { s.At("Top").GetComponent<Canvas>()->enabled(false); }},
    {"AGroupLetsThePointerThrough",
     [](CachedState& s, World&) { s.group_->blocksRaycasts = false; }},
    {"AGroupThatLetItThroughIsDisabled",
     [](CachedState& s, World&) {
         s.group_->blocksRaycasts = false;
         // Without a comparison here, disabling the group would follow a change the caches had not
         // yet been asked about.
         s.ExpectSameAsFromScratch();
         s.group_->enabled(false);
     }},
    {"AGroupFadesOut", [](CachedState& s, World&) { s.group_->alpha(0); }},
    {"ChangeTheSiblingOrder",
     [](CachedState& s, World&) { s.At("Canvas/Side").transform().SetAsFirstSibling(); }},
    {"AddAnImage",
     [](CachedState& s, World&) {
         s.MakeImage("New", s.At("Top"), {0, 0, 900, 100});
     }},
    {"TurnARaycastTargetOff",
     [](CachedState& s, World&) {
         s.At("Top/Badge").GetComponent<Image>()->raycastTarget = false;
     }},
};

}  // namespace

TEST_P(CachedState, FollowsTheChange) {
    ExpectSameAsFromScratch();  // warms the caches
    // The comparison after this comes before any further Step, so the change has to show within
    // the same frame.
    GetParam().apply(*this, world_);
    ExpectSameAsFromScratch();
    world_.Step(0.02);  // destroyed objects go at the end of the frame
    ExpectSameAsFromScratch();
}

INSTANTIATE_TEST_SUITE_P(Changes, CachedState, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });
