/*
 * Checks the UI system from layout to input: where rectangles land on the screen, which graphic a
 * point hits, when a press becomes a click, what is drawn and how fields are read and copied. Many
 * tests walk a table whose rows hold a small change or a list of steps and the expected outcome,
 * with SCOPED_TRACE naming the row that fails. Pointer events are fed to the input first and take
 * effect in the next world step, so tests read the result after Step. Direct calls such as Click
 * and RaycastUi need no step. The layout, collider and install tests build a World of their own
 * instead of using the fixture.
 */
#include "UiFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/EngineSetup.h"
#include "engine/FieldCodec.h"
#include "engine/Trace.h"
#include "support/FieldsOf.h"

namespace {

// Compares within a thousandth of a pixel, since anchors and scales go through float arithmetic.
// The label shows which rectangle was wrong.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    SCOPED_TRACE(label);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// ---- layout -------------------------------------------------------------------------------

struct Level {
    // The defaults describe an unscaled box of 100 by 100 centred in its parent. The builder
    // functions below replace only what a case needs.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 scale{1, 1};
    bool plain = false;  // an object without a RectTransform
};

struct LayoutCase {
    const char* name;
    std::vector<Level> chain;  // from the canvas's child down
    Rect expected;             // of the last level
    // Stands last with a default so that rows can leave it out. It is also the parent size for the
    // first level, so changing the default would move nearly all expected rectangles.
    Vector2 screen{1080, 1920};
};

// Both anchors are the same point, so the parent's size adds nothing to the box and sizeDelta is
// its full size.
Level Fixed(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Level l;
    l.anchorMin = l.anchorMax = anchor;
    l.pivot = pivot;
    l.anchoredPosition = position;
    l.sizeDelta = size;
    return l;
}
// The anchors span a part of the parent and sizeDelta is added to that span: -40 on a 1080 wide
// screen gives 1040, with 20 free on each side. The pivot keeps its default in the middle, which
// is what splits the margin evenly.
Level Stretch(Vector2 min, Vector2 max, Vector2 sizeDelta, Vector2 position = {}) {
    Level l;
    l.anchorMin = min;
    l.anchorMax = max;
    l.anchoredPosition = position;
    l.sizeDelta = sizeDelta;
    return l;
}
// Takes the level by value, so scaling kPanel for one row leaves the shared constant as it is.
Level Scaled(Level l, Vector2 scale) {
    l.scale = scale;
    return l;
}
// Only the scale of such a level reaches the object; the rectangle members are ignored.
Level Plain() {
    Level l;
    l.plain = true;
    return l;
}

// kCenter, kPanel and the table are initialised in the order they are written, and each uses the
// ones before it, so this order must stay.
const Vector2 kCenter{0.5f, 0.5f};
const Level kPanel = Fixed(kCenter, kCenter, {0, 0}, {400, 400});  // (340, 760) - (740, 1160)

// A box is placed by its pivot: the anchor point plus the position, less the pivot's share of the
// scaled size. "moved from the anchor" gives x = 540 + 100 - 100 = 540 and y = 960 - 50 - 50 =
// 860. Parent scales multiply in: in "scaled child of a scaled panel" the panel shrinks to (440,
// 860) - (640, 1060), the child is 100 * 2 * 0.5 = 100 wide, and hanging from the top-right corner
// it starts at (540, 960). A negative scale still yields a positive width, as "mirrored" shows.
const LayoutCase kLayoutCases[] = {
    {"centred", {Fixed(kCenter, kCenter, {0, 0}, {200, 100})}, {440, 910, 200, 100}},
    {"moved from the anchor",
     {Fixed(kCenter, kCenter, {100, -50}, {200, 100})},
     {540, 860, 200, 100}},
    {"bottom-left corner", {Fixed({0, 0}, {0, 0}, {10, 20}, {100, 50})}, {10, 20, 100, 50}},
    {"top-right corner", {Fixed({1, 1}, {1, 1}, {-10, -10}, {100, 50})}, {970, 1860, 100, 50}},
    {"pivot apart from the anchor",
     {Fixed({0, 0}, {1, 1}, {0, 0}, {100, 50})},
     {-100, -50, 100, 50}},
    {"stretched over the screen", {Stretch({0, 0}, {1, 1}, {0, 0})}, {0, 0, 1080, 1920}},
    {"stretched with margins", {Stretch({0, 0}, {1, 1}, {-40, -40})}, {20, 20, 1040, 1880}},
    {"stretched and moved", {Stretch({0, 0}, {1, 1}, {0, 0}, {10, -5})}, {10, -5, 1080, 1920}},
    {"top bar",
     {[] {
         // The anchors meet at the top edge, so the height is sizeDelta.y alone. With the pivot at
         // the top the bar hangs down from 1920 and starts at 1920 - 200 = 1720.
         Level l = Stretch({0, 1}, {1, 1}, {0, 200});
         l.pivot = {0.5f, 1};
         return l;
     }()},
     {0, 1720, 1080, 200}},
    {"other screen size", {Stretch({0, 0}, {1, 0.5f}, {0, 0})}, {0, 0, 720, 640}, {720, 1280}},
    {"inside a panel", {kPanel, Fixed({0, 0}, {0, 0}, {10, 10}, {50, 50})}, {350, 770, 50, 50}},
    {"stretched inside a panel",
     {kPanel, Stretch({0, 0}, {1, 1}, {-20, -20})},
     {350, 770, 380, 380}},
    {"half of a panel", {kPanel, Stretch({0.5f, 0}, {1, 1}, {0, 0})}, {540, 760, 200, 400}},
    {"scaled about a centred pivot",
     {Scaled(Fixed(kCenter, kCenter, {0, 0}, {200, 100}), {0.5f, 0.5f})},
     {490, 935, 100, 50}},
    {"scaled about its corner",
     {Scaled(Fixed({0, 0}, {0, 0}, {100, 100}, {200, 100}), {2, 2})},
     {100, 100, 400, 200}},
    {"mirrored",
     {Scaled(Fixed({0, 0}, {0, 0}, {100, 0}, {200, 100}), {-1, 1})},
     {-100, 0, 200, 100}},
    {"child of a scaled panel",
     {Scaled(kPanel, {0.5f, 0.5f}), Fixed({0, 0}, {0, 0}, {0, 0}, {100, 100})},
     {440, 860, 50, 50}},
    {"scaled child of a scaled panel",
     {Scaled(kPanel, {0.5f, 0.5f}), Scaled(Fixed({1, 1}, {1, 1}, {0, 0}, {100, 100}), {2, 2})},
     {540, 960, 100, 100}},
    {"through an object without a rectangle",
     {kPanel, Plain(), Stretch({0, 0}, {1, 1}, {0, 0})},
     {340, 760, 400, 400}},
};

// Uses no UiFixture, because each case needs a world with its own screen size and a bare canvas.
class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, ScreenRectFollowsAnchorsPivotsParentsAndScale) {
    const LayoutCase& c = GetParam();
    World world;
    world.screenSize(c.screen);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject* parent = &canvas;
    // Builds one object per level, each the child of the one before, so parent ends on the
    // innermost object, the one whose rectangle is checked.
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
        const Level& l = c.chain[i];
        GameObject& o = world.CreateObject("L" + std::to_string(i), &parent->transform());
        // Set for plain levels too. The z scale stays 1, as the layout is flat.
        o.transform().localScale({l.scale.x, l.scale.y, 1});
        if (!l.plain) {
            auto& r = o.AddComponent<RectTransform>();
            r.anchorMin = l.anchorMin;
            r.anchorMax = l.anchorMax;
            r.pivot = l.pivot;
            r.anchoredPosition = l.anchoredPosition;
            r.sizeDelta = l.sizeDelta;
        }
        parent = &o;
    }
    ExpectRect(RectTransform::ScreenRectOf(*parent), c.expected, c.name);
    // The canvas has no RectTransform, yet it must report the whole screen whatever hangs below
    // it.
    ExpectRect(RectTransform::ScreenRectOf(canvas), {0, 0, c.screen.x, c.screen.y}, "canvas");
}

// GoogleTest accepts only letters, digits and underscores in these names, so "bottom-left corner"
// becomes "bottom_left_corner". Two rows whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Ui, RectLayout, ::testing::ValuesIn(kLayoutCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
});

// The rectangle runs from x = 10 up to but not including 40, and from y = 20 up to but not
// including 60. Neighbours that share an edge therefore never both claim a point on it. An empty
// rectangle does not even contain its own corner.
TEST(UiRect, ContainsTakesLeftAndBottomEdgesOnly) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
    EXPECT_FALSE((Rect{5, 5, 0, 0}).Contains({5, 5}));
}

// ---- raycasts -----------------------------------------------------------------------------

TEST_F(UiFixture, RaycastPicksTheTopMostGraphicUnderThePoint) {
    // Back covers 0 to 500 and Front 200 to 700, so (300, 300) lies in both and (690, 690) in
    // Front alone. Inner is made last but covers only 50 to 150, inside Back.
    GameObject& back = MakeImage("Back", *canvas_, {0, 0, 500, 500}).gameObject();
    MakeImage("Front", *canvas_, {200, 200, 500, 500});
    MakeImage("Inner", back, {50, 50, 100, 100});  // a child, drawn over its parent

    EXPECT_EQ(HitName({300, 300}), "Front");
    EXPECT_EQ(HitName({100, 100}), "Inner");
    EXPECT_EQ(HitName({10, 10}), "Back");
    EXPECT_EQ(HitName({690, 690}), "Front");
    EXPECT_EQ(HitName({800, 800}), "");

    // Sibling order, not the order of making, decides.
    world_.FindPath("Canvas/Front")->transform().SetAsFirstSibling();
    EXPECT_EQ(HitName({300, 300}), "Back");
}

TEST_F(UiFixture, CanvasesStackBySortingOrderThenByCreation) {
    // Fills the whole default screen on the canvas of order 0, so a point that misses the other
    // canvases still hits something.
    MakeImage("Base", *canvas_, {0, 0, 1080, 1920});
    GameObject& popup = MakeCanvas("Popup", 5);
    MakeImage("Dialog", popup, {0, 0, 1080, 1920});
    GameObject& hud = MakeCanvas("Hud", 5);  // same order, made later: on top
    MakeImage("Bar", hud, {0, 1800, 1080, 120});

    EXPECT_EQ(HitName({500, 1850}), "Bar");
    EXPECT_EQ(HitName({500, 500}), "Dialog");
    // Hud drops below Popup (5) but stays above the first canvas (0), so it comes back to the top
    // once Popup is disabled.
    hud.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(HitName({500, 1850}), "Dialog");
    popup.GetComponent<Canvas>()->enabled(false);
    EXPECT_EQ(HitName({500, 1850}), "Bar");
    popup.GetComponent<Canvas>()->enabled(true);
    // 10 now beats both Popup (5) and Hud (1), although this canvas was made first.
    canvas_->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(HitName({500, 1850}), "Base");
}

TEST_F(UiFixture, NestedCanvasIsALayerOfItsOwn) {
    GameObject& inner = MakeCanvas("Inner", -1);
    // Being a child of the first canvas does not tie the inner one to its order: -1 puts it
    // beneath the parent's own graphics, and 1 puts it above them.
    inner.transform().SetParent(&canvas_->transform());
    MakeImage("Deep", inner, {0, 0, 100, 100});
    MakeImage("Cover", *canvas_, {0, 0, 100, 100});  // later sibling, but a higher layer
    EXPECT_EQ(HitName({50, 50}), "Cover");
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Deep", "Cover"}));
    inner.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(HitName({50, 50}), "Deep");
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Cover", "Deep"}));
}

struct SkipCase {
    const char* name;
    // Applied to the top image before the raycast. It may reach the image's parent as well, so it
    // relies on the nesting the test builds.
    std::function<void(Image& top)> change;
    // When false, the ray must go on to the image behind rather than hit nothing.
    bool topStillHit;
};

// A group lets the pointer through because of blocksRaycasts alone. Alpha has no say here, so a
// fully faded group still blocks although its graphics are no longer drawn.
const SkipCase kSkipCases[] = {
    {"untouched", [](Image&) {}, true},
    {"raycastTarget off", [](Image& top) { top.raycastTarget = false; }, false},
    {"own group lets the pointer through",
     [](Image& top) { top.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; },
     false},
    {"parent group lets the pointer through",
     [](Image& top) {
         // The parent is TopHolder, which does not contain Bottom, so the group or inactive state
         // set there leaves the lower image reachable.
         top.transform().parent()->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
     },
     false},
    {"disabled group counts for nothing",
     [](Image& top) {
         auto& g = top.gameObject().AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         // Switched off after blocksRaycasts was cleared, so the image takes the pointer as if the
         // group were not there.
         g.enabled(false);
     },
     true},
    {"transparent group still blocks",
     [](Image& top) { top.gameObject().AddComponent<CanvasGroup>().alpha(0); }, true},
    {"object inactive", [](Image& top) { top.gameObject().SetActive(false); }, false},
    {"parent inactive", [](Image& top) { top.transform().parent()->gameObject().SetActive(false); },
     false},
    {"image disabled", [](Image& top) { top.enabled(false); }, false},
    {"scaled to nothing",
     [](Image& top) {
         // The rectangle shrinks to zero width and height, and an empty rectangle contains no
         // point.
         top.transform().localScale({0, 0, 1});
     },
     false},
    {"object destroyed", [](Image& top) { top.gameObject().world().Destroy(top.gameObject()); },
     false},
};

TEST_F(UiFixture, RaycastSkipsGraphicsThatDoNotTakeThePointer) {
    for (const SkipCase& c : kSkipCases) {
        SCOPED_TRACE(c.name);
        // Objects are made anew for each row, because the changes are not undone.
        GameObject& holder = MakeBox("Holder", *canvas_, {0, 0, 200, 200});
        Image& bottom = MakeImage("Bottom", holder, {0, 0, 200, 200});
        GameObject& topHolder = MakeBox("TopHolder", holder, {0, 0, 200, 200});
        Image& top = MakeImage("Top", topHolder, {0, 0, 200, 200});
        c.change(top);
        EXPECT_EQ(ui_.RaycastUi({100, 100}),
                  c.topStillHit ? static_cast<Graphic*>(&top) : static_cast<Graphic*>(&bottom));
        world_.Destroy(holder);
    }
}

TEST_F(UiFixture, LabelsLetThePressThroughToTheirButton) {
    Button& play = MakeButton("Play", {100, 100, 300, 100});
    Text& label = MakeBox("Label", play.gameObject(), {0, 0, 300, 100}).AddComponent<Text>();
    label.text = "PLAY";

    // Text does not take the pointer unless told to, so the hit falls on the button's image.
    EXPECT_EQ(HitName({200, 150}), "Play");
    label.raycastTarget = true;
    EXPECT_EQ(ui_.RaycastUi({200, 150}), &label);
    EXPECT_EQ(ui_.ButtonAt({200, 150}), &play);  // through the label's parent
    // Neither graphic takes the pointer now. ButtonAt starts from a hit graphic, so without one it
    // finds no button, even though Play itself is still active and interactable.
    play.gameObject().GetComponent<Image>()->raycastTarget = false;
    label.raycastTarget = false;
    EXPECT_EQ(ui_.ButtonAt({200, 150}), nullptr);
}

TEST_F(UiFixture, InputReportsThePointerOverUiForTheWholeOfAPressThatBeganThere) {
    // The panel covers 0 to 500 and the caption (600, 600) - (800, 700). (900, 900) lies outside
    // both.
    MakeImage("Panel", *canvas_, {0, 0, 500, 500});
    Text& caption = MakeBox("Caption", *canvas_, {600, 600, 200, 100}).AddComponent<Text>();
    caption.text = "just words";
    engine::Input& input = world_.input();

    struct Step {
        Vector2 at;
        bool down;  // the finger goes down here (else it moves here, held)
        bool over;
    };
    // The answer is true if the press began on a control or if the pointer is on one now. That is
    // why the second press, begun on the empty screen, counts while it crosses the panel and stops
    // counting when it leaves.
    const Step steps[] = {
        {{100, 100}, true, true},    // pressed on the panel
        {{700, 650}, false, true},   // dragged onto the caption: still the panel's press
        {{900, 900}, false, true},   // onto the empty screen
        {{900, 900}, true, false},   // a new press on the empty screen
        {{700, 650}, false, false},  // dragged onto the caption: words are no control
        {{400, 400}, false, true},   // onto the panel
        {{900, 900}, false, false},  // and off it again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.at.x << "," << s.at.y);
        if (s.down) {
            // A new press needs the old one released first, and the release gets a frame of its
            // own so that its effect can be checked. It happens at (900, 900), off the panel, so
            // only the start of the press makes the answer true.
            if (input.GetMouseButton()) {
                input.FeedPointerUp(s.at);
                world_.Step(0.02);
                EXPECT_TRUE(input.IsPointerOverUI());  // the frame of the release still counts
            }
            input.FeedPointerDown(s.at);
        } else {
            input.FeedPointerMove(s.at);
        }
        world_.Step(0.02);
        EXPECT_EQ(input.IsPointerOverUI(), s.over);
    }
    // This press began on the empty screen and ends there, so unlike the first one its release
    // frame does not count.
    input.FeedPointerUp({900, 900});
    world_.Step(0.02);
    EXPECT_FALSE(input.IsPointerOverUI());
    world_.Step(0.02);
    EXPECT_FALSE(input.IsPointerOverUI());  // no pointer, nothing over anything
}

TEST_F(UiFixture, ATapOverUiCountsOnItsFrameAndIsForgottenAfter) {
    MakeImage("Panel", *canvas_, {0, 0, 500, 500});
    engine::Input& input = world_.input();
    // Down and up arrive before one step, so the pointer is no longer held when the frame runs,
    // yet the tap must not be missed.
    input.FeedPointerDown({100, 100});
    input.FeedPointerUp({100, 100});
    world_.Step(0.02);
    EXPECT_TRUE(input.IsPointerOverUI());
    // If the start of the earlier tap were kept, this press on the empty screen would count as
    // well.
    input.FeedPointerDown({900, 900});
    world_.Step(0.02);
    EXPECT_FALSE(input.IsPointerOverUI());
}

// Without a camera a world point is its screen point, so the boxes below sit at screen pixels.
TEST(WorldControls, OnlyAColliderMarkedAsAControlIsUiForThePointer) {
    World world;
    engine::InstallEngine(world);
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and try to copy it.
    auto box = [&](const char* name, Vector2 at, bool control) -> GameObject& {
        GameObject& object = world.CreateObject(name);
        // The position is the middle of the 100 by 100 box, so Strip covers 150 to 250 both ways
        // and (220, 180) lies inside it.
        object.transform().position({at.x, at.y, 0});
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.size = {100, 100};
        collider.isControl = control;
        return object;
    };
    GameObject& strip = box("Strip", {200, 200}, true);
    box("Target", {600, 600}, false);
    engine::Input& input = world.input();
    // Reads the answer while the pointer is held, then releases it and steps again so that the
    // next call starts with the pointer up.
    auto overAt = [&](Vector2 at) {
        input.FeedPointerDown(at);
        world.Step(0.02);
        const bool over = input.IsPointerOverUI();
        input.FeedPointerUp(at);
        world.Step(0.02);
        return over;
    };
    // The four calls cover a control, a plain collider, a spot with no collider and a control
    // whose object is inactive. Only the first is UI.
    EXPECT_TRUE(overAt({220, 180}));
    EXPECT_FALSE(overAt({600, 600}));  // a collider of the scene is no control
    EXPECT_FALSE(overAt({400, 400}));
    strip.SetActive(false);
    EXPECT_FALSE(overAt({220, 180}));
}

// ---- pointer clicks -----------------------------------------------------------------------

enum class Act { Down, Move, Up, Frame, LockA };
// at is used by Down, Move and Up; Frame and LockA ignore it, which lets rows leave it out.
struct Action {
    Act act;
    Vector2 at{};
};

struct PointerCase {
    const char* name;
    std::vector<Action> actions;
    int clicksA;
    int clicksB;
};

// A covers (100, 100) - (300, 200) and B (600, 100) - (800, 200) in the test below. These points
// must move along with the buttons.
const Vector2 kOnA{150, 150};
const Vector2 kOnB{650, 150};
const Vector2 kOnNothing{500, 1500};

// What counts is the button under the press and the one under the release, not the way between
// them. Events fed before one Frame are handled in order and none is lost: in "released and
// pressed again within one frame" the first release and the second one each complete a click,
// giving 2. In "locked while held" the button could be used when pressed, but no longer at the
// release, so nothing is clicked.
const PointerCase kPointerCases[] = {
    {"down and up on A", {{Act::Down, kOnA}, {Act::Frame}, {Act::Up, kOnA}, {Act::Frame}}, 1, 0},
    {"down and up within one frame", {{Act::Down, kOnA}, {Act::Up, kOnA}, {Act::Frame}}, 1, 0},
    {"down on A, up on B", {{Act::Down, kOnA}, {Act::Frame}, {Act::Up, kOnB}, {Act::Frame}}, 0, 0},
    {"down on A, up on nothing",
     {{Act::Down, kOnA}, {Act::Frame}, {Act::Up, kOnNothing}, {Act::Frame}},
     0,
     0},
    {"down on nothing, up on A",
     {{Act::Down, kOnNothing}, {Act::Frame}, {Act::Up, kOnA}, {Act::Frame}},
     0,
     0},
    {"away and back before the release",
     {{Act::Down, kOnA},
      {Act::Frame},
      {Act::Move, kOnB},
      {Act::Frame},
      {Act::Move, kOnA},
      {Act::Frame},
      {Act::Up, kOnA},
      {Act::Frame}},
     1,
     0},
    {"two taps on B",
     {{Act::Down, kOnB},
      {Act::Up, kOnB},
      {Act::Frame},
      {Act::Down, kOnB},
      {Act::Up, kOnB},
      {Act::Frame}},
     0,
     2},
    {"released and pressed again within one frame",
     {{Act::Down, kOnA},
      {Act::Frame},
      {Act::Up, kOnA},
      {Act::Down, kOnA},
      {Act::Frame},
      {Act::Up, kOnA},
      {Act::Frame}},
     2,
     0},
    {"held across frames", {{Act::Down, kOnA}, {Act::Frame}, {Act::Frame}, {Act::Frame}}, 0, 0},
    {"locked while held",
     {{Act::Down, kOnA}, {Act::Frame}, {Act::LockA}, {Act::Up, kOnA}, {Act::Frame}},
     0,
     0},
};

TEST_F(UiFixture, PressAndReleaseOverTheSameButtonClicksIt) {
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(c.name);
        Button& a = MakeButton("A", {100, 100, 200, 100});
        Button& b = MakeButton("B", {600, 100, 200, 100});
        int clicksA = 0;
        int clicksB = 0;
        a.AddListener([&] { ++clicksA; });
        b.AddListener([&] { ++clicksB; });
        // The trace belongs to the world and outlives a row, so it is emptied to count the clicks
        // of this row alone.
        world_.trace().Clear();
        for (const Action& step : c.actions) {
            switch (step.act) {
                case Act::Down:
                    world_.input().FeedPointerDown(step.at);
                    break;
                case Act::Move:
                    world_.input().FeedPointerMove(step.at);
                    break;
                case Act::Up:
                    world_.input().FeedPointerUp(step.at);
                    break;
                case Act::Frame:
                    world_.Step(0.02);
                    break;
                case Act::LockA:
                    // Locks the button between press and release, without a frame of its own.
                    a.interactable = false;
                    break;
            }
        }
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
        // Counted apart from the listeners, so a click that ran without being traced, or was
        // traced without running, would be noticed.
        EXPECT_EQ(world_.trace().Count("ui.click"),
                  static_cast<std::size_t>(c.clicksA + c.clicksB));
        // Leave the pointer up for the next case.
        if (world_.input().GetMouseButton()) {
            world_.input().FeedPointerUp(kOnNothing);
            world_.Step(0.02);
        }
        world_.Destroy(a.gameObject());
        world_.Destroy(b.gameObject());
        world_.Step(0.02);
    }
}

TEST_F(UiFixture, PressOnALabelClicksTheButtonBelowIt) {
    Button& play = MakeButton("Play", {100, 100, 300, 100});
    Text& label = MakeBox("Label", play.gameObject(), {0, 0, 300, 100}).AddComponent<Text>();
    // Now the label itself is the graphic hit, so the click reaches Play only through the label's
    // parent.
    label.raycastTarget = true;
    world_.input().FeedPointerDown({200, 150});
    world_.input().FeedPointerUp({200, 150});
    world_.Step(0.02);
    const auto clicks = world_.trace().Named("ui.click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].data, (nlohmann::json{{"object", "Canvas/Play"}}));
}

TEST_F(UiFixture, ButtonCoveredByAnotherGraphicIsNotPressed) {
    Button& play = MakeButton("Play", {100, 100, 300, 100});
    int clicks = 0;
    play.AddListener([&] { ++clicks; });
    // Made after Play and therefore drawn over it. The shade has no button, but it still takes the
    // press, which does not fall through to what is behind.
    MakeImage("Shade", *canvas_, {0, 0, 1080, 1920});
    world_.input().FeedPointerDown({200, 150});
    world_.input().FeedPointerUp({200, 150});
    world_.Step(0.02);
    EXPECT_EQ(clicks, 0);
}

// ---- Click --------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    // Works on a button whose parent is Panel and whose grandparent is Screen; some rows climb
    // that far.
    std::function<void(Button&)> change;
    bool clicks;
};

// Locks work downwards: an inactive parent or a locked group two levels up stops the click. A
// disabled group does not count, and neither does alpha, so a button that is not visible can still
// be clicked from code.
const ClickCase kClickCases[] = {
    {"as made", [](Button&) {}, true},
    {"not interactable", [](Button& b) { b.interactable = false; }, false},
    {"disabled", [](Button& b) { b.enabled(false); }, false},
    {"inactive", [](Button& b) { b.gameObject().SetActive(false); }, false},
    {"parent inactive", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
     false},
    {"own group locked",
     [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
    {"grandparent group locked",
     [](Button& b) {
         b.transform().parent()->parent()->gameObject().AddComponent<CanvasGroup>().interactable =
             false;
     },
     false},
    {"locked group disabled",
     [](Button& b) {
         // The group is locked first and then disabled, so the row shows that enabled outweighs
         // interactable.
         auto& g = b.transform().parent()->gameObject().AddComponent<CanvasGroup>();
         g.interactable = false;
         g.enabled(false);
     },
     true},
    {"faded out but interactable",
     [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().alpha(0); }, true},
    {"destroyed", [](Button& b) { b.gameObject().world().Destroy(b.gameObject()); }, false},
};

TEST_F(UiFixture, ClickRunsOnlyWhenTheButtonCanBeUsed) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        GameObject& screen = MakeBox("Screen", *canvas_, {0, 0, 1080, 1920});
        GameObject& panel = MakeBox("Panel", screen, {0, 0, 1080, 1920});
        GameObject& o = MakeBox("Ok", panel, {0, 0, 100, 100});
        // No image is needed, because Click is called directly and no raycast looks for the
        // button.
        Button& button = o.AddComponent<Button>();
        int heard = 0;
        button.AddListener([&] { ++heard; });
        world_.trace().Clear();
        c.change(button);
        // The return value, the listener and the trace must agree. A refused click leaves no trace
        // entry, not even for a button whose object was just destroyed.
        EXPECT_EQ(button.Click(), c.clicks);
        EXPECT_EQ(heard, c.clicks ? 1 : 0);
        EXPECT_EQ(world_.trace().Count("ui.click"), c.clicks ? 1u : 0u);
        world_.Destroy(screen);
        world_.Step(0.02);
    }
}

// ---- drawing ------------------------------------------------------------------------------

TEST_F(UiFixture, DrawOrderIsBackToFrontWithTransparentAndHiddenLeftOut) {
    // Made before the images of the first canvas, yet Toast comes last because the sorting order
    // of 2 outweighs creation.
    GameObject& overlay = MakeCanvas("Overlay", 2);
    MakeImage("Toast", overlay, {0, 0, 10, 10});
    GameObject& panel = MakeImage("Panel", *canvas_, {0, 0, 10, 10}).gameObject();
    // A child follows its parent and comes before the parent's next sibling, hence Title between
    // Panel and Footer. The other three children are left out for being inactive, having a colour
    // alpha of 0 and being disabled.
    MakeBox("Title", panel, {0, 0, 10, 10}).AddComponent<Text>();
    MakeImage("Hidden", panel, {0, 0, 10, 10}).gameObject().SetActive(false);
    MakeImage("Clear", panel, {0, 0, 10, 10}).color.a = 0;
    MakeImage("Off", panel, {0, 0, 10, 10}).enabled(false);
    MakeImage("Footer", *canvas_, {0, 0, 10, 10});
    GameObject& faded = MakeImage("Faded", *canvas_, {0, 0, 10, 10}).gameObject();
    // The image's own colour is untouched; the group alone brings its effective alpha to 0 and
    // keeps it out of the list.
    faded.AddComponent<CanvasGroup>().alpha(0);

    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Title", "Footer", "Toast"}));
}

TEST_F(UiFixture, EffectiveAlphaMultipliesColourAndEveryGroupAbove) {
    GameObject& screen = MakeBox("Screen", *canvas_, {0, 0, 100, 100});
    GameObject& panel = MakeBox("Panel", screen, {0, 0, 100, 100});
    Image& icon = MakeImage("Icon", panel, {0, 0, 10, 10});
    icon.color.a = 0.8f;
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.8f);

    auto& outer = screen.AddComponent<CanvasGroup>();
    auto& inner = panel.AddComponent<CanvasGroup>();
    outer.alpha(0.5f);
    inner.alpha(0.25f);
    // 0.8 * 0.5 * 0.25 = 0.1. Disabling the inner group takes its factor out and gives 0.4, the
    // same as if that group had an alpha of 1.
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.8f * 0.5f * 0.25f);
    inner.enabled(false);
    EXPECT_FLOAT_EQ(icon.EffectiveAlpha(), 0.8f * 0.5f);
}

// ---- fields -------------------------------------------------------------------------------

TEST_F(UiFixture, FractionsStayWithinZeroAndOneFromCodeAndContent) {
    SceneContext context(world_);
    GameObject& o = MakeBox("Bar", *canvas_, {0, 0, 10, 10});
    Image& bar = o.AddComponent<Image>();
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    FieldsOf imageFields(bar);
    FieldsOf groupFields(group);

    // Values outside the range are pulled to the nearer end, so 1.5 is kept as 1 and -0.5 as 0.
    // The ends themselves pass unchanged.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        bar.fillAmount(c.given);
        group.alpha(c.given);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.kept);
        EXPECT_FLOAT_EQ(group.alpha(), c.kept);

        // Moves the fill away from the expected value. Otherwise a Read that did nothing would
        // pass, since the setter has just stored that very number.
        bar.fillAmount(0.5f);
        imageFields.Find("fillAmount")->Read(c.given, context);
        groupFields.Find("alpha")->Read(c.given, context);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.kept);
        EXPECT_FLOAT_EQ(group.alpha(), c.kept);
        // The clamped value is written, not the one given: after reading 1.5 the field writes 1.
        EXPECT_EQ(imageFields.Find("fillAmount")->Write(), nlohmann::json(c.kept));
    }
}

TEST_F(UiFixture, EnumerationsReadByName) {
    SceneContext context(world_);
    GameObject& o = MakeBox("Gauge", *canvas_, {0, 0, 10, 10});
    Image& gauge = o.AddComponent<Image>();
    Text& caption = MakeBox("Caption", o, {0, 0, 10, 10}).AddComponent<Text>();
    FieldsOf imageFields(gauge);
    FieldsOf textFields(caption);

    // Content carries the enumerator's name as text, and Write gives the same name back, so a
    // renamed enumerator would no longer match existing content.
    imageFields.Find("type")->Read("Filled", context);
    imageFields.Find("fillMethod")->Read("Radial360", context);
    textFields.Find("alignment")->Read("LowerRight", context);
    EXPECT_EQ(gauge.type, engine::ImageType::Filled);
    EXPECT_EQ(gauge.fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(caption.alignment, engine::TextAnchor::LowerRight);
    EXPECT_EQ(textFields.Find("alignment")->Write(), "LowerRight");
    EXPECT_EQ(imageFields.Find("fillMethod")->Write(), "Radial360");

    // Neither name belongs to its enumeration. The read throws instead of falling back to a
    // default.
    EXPECT_THROW(imageFields.Find("type")->Read("Sliced", context), engine::FieldError);
    EXPECT_THROW(textFields.Find("alignment")->Read("Middle", context), engine::FieldError);
    EXPECT_EQ(gauge.type, engine::ImageType::Filled);  // a refused value changes nothing
}

TEST_F(UiFixture, CopiesKeepEveryDesignerFieldOfTheUiTypes) {
    // The rectangle gives an anchoredPosition of (5, 6) and a sizeDelta of (70, 80). Distinct
    // numbers are used here and for the anchors so that swapped members would be noticed.
    GameObject& hud = MakeBox("Hud", *canvas_, {5, 6, 70, 80});
    auto& rect = *hud.GetComponent<RectTransform>();
    rect.anchorMin = {0.1f, 0.2f};
    rect.anchorMax = {0.3f, 0.4f};
    rect.pivot = {0, 1};
    hud.AddComponent<CanvasGroup>().alpha(0.3f);
    hud.GetComponent<CanvasGroup>()->interactable = false;
    Image& image = hud.AddComponent<Image>();
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Vertical;
    image.fillAmount(0.6f);
    image.color = {1, 0, 0, 0.5f};
    image.raycastTarget = false;
    image.preserveAspect = true;
    GameObject& label = MakeBox("Label", hud, {0, 0, 10, 10});
    Text& text = label.AddComponent<Text>();
    text.text = "ready";
    text.fontSize = 72;
    text.alignment = engine::TextAnchor::UpperLeft;
    // A nested canvas and a label hang below Hud, so the copy has to carry the fields of children
    // as well as those of the object itself.
    GameObject& layer = world_.CreateObject("Layer", &hud.transform());
    layer.AddComponent<Canvas>().sortingOrder = 4;

    GameObject& copy = world_.Instantiate(hud, &canvas_->transform());
    const auto* r = copy.GetComponent<RectTransform>();
    const auto* g = copy.GetComponent<CanvasGroup>();
    const auto* i = copy.GetComponent<Image>();
    const auto* t = copy.transform().Find("Label")->gameObject().GetComponent<Text>();
    const auto* c = copy.transform().Find("Layer")->gameObject().GetComponent<Canvas>();
    // Stops the test if a component was not copied, before the checks below follow the pointers.
    ASSERT_TRUE(r && g && i && t && c);
    EXPECT_EQ(r->anchorMin, rect.anchorMin);
    EXPECT_EQ(r->anchorMax, rect.anchorMax);
    EXPECT_EQ(r->pivot, rect.pivot);
    EXPECT_EQ(r->anchoredPosition, rect.anchoredPosition);
    EXPECT_EQ(r->sizeDelta, rect.sizeDelta);
    EXPECT_FLOAT_EQ(g->alpha(), 0.3f);
    EXPECT_FALSE(g->interactable);
    EXPECT_EQ(i->type, engine::ImageType::Filled);
    EXPECT_EQ(i->fillMethod, engine::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(i->fillAmount(), 0.6f);
    EXPECT_EQ(i->color, image.color);
    EXPECT_FALSE(i->raycastTarget);
    EXPECT_TRUE(i->preserveAspect);
    EXPECT_EQ(t->text, "ready");
    EXPECT_EQ(t->fontSize, 72);
    EXPECT_EQ(t->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(c->sortingOrder, 4);
    // The copy must also succeed quietly, without an error logged on the way.
    EXPECT_TRUE(world_.log().Errors().empty());
}

TEST(UiInstall, InstallsOnceAndAnswersThePointerQuery) {
    World world;
    engine::UiSystem& first = engine::InstallUi(world);
    // A second install returns the system already there, so the reference taken first stays the
    // one in use.
    EXPECT_EQ(&engine::InstallUi(world), &first);
    EXPECT_EQ(world.System<engine::UiSystem>(), &first);

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& back = world.CreateObject("Back", &canvas.transform());
    // Stretched over the whole canvas with no margin, so the press at (10, 10) is sure to land on
    // it.
    auto& r = back.AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    back.AddComponent<Image>();
    world.input().FeedPointerDown({10, 10});
    world.Step(0.02);
    // InstallUi alone is enough for the input to answer this; the test makes no other setup call
    // on the world.
    EXPECT_TRUE(world.input().IsPointerOverUI());
}

}  // namespace
