#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Picture.h"
#include "app/RenderStats.h"
#include "app/SceneRenderer.h"
#include "app/Screenshot.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EngineSetup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBar = 0x000000;
// Packed as 0xRRGGBB like the constants above, so it compares directly with what Picture::At
// returns. It is taken from the renderer, so a new empty colour needs no change here.
constexpr std::uint32_t kEmpty = (app::SceneRenderer::kEmptyColour.r << 16) |
                                 (app::SceneRenderer::kEmptyColour.g << 8) |
                                 app::SceneRenderer::kEmptyColour.b;

// Makes a sprite whose art is a drawing held in JSON instead of a file. Sizes are in pixels at 100
// to the unit, so a width of 200 covers 2 world units.
std::shared_ptr<const engine::Sprite> Art(float width, float height, nlohmann::json shapes) {
    nlohmann::json art = {{"width", width}, {"height", height}, {"shapes", std::move(shapes)}};
    return std::make_shared<engine::Sprite>("test/art.json", width, height, 100.0f, std::move(art));
}

nlohmann::json Rect(float x, float y, float w, float h, const char* colour) {
    return {{"type", "rect"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"color", colour}};
}

// White lets a tint through unchanged: the square shows exactly the colour its renderer is given,
// which is what lets tests compare pixels with kRed or kBlue. It measures one world unit, or 100
// pixels, a side.
std::shared_ptr<const engine::Sprite> WhiteSquare() {
    return Art(100, 100, {Rect(0, 0, 100, 100, "#FFFFFF")});
}

/// A world of the engine alone with a camera as the gameplay scene has it: 100 pixels a unit,
/// the world's origin at the centre of the 1080 x 1920 screen.
class SmallScene : public ::testing::Test {
protected:
    SmallScene() {
        // Comes before the first object is made, as the objects below get engine components.
        engine::InstallEngine(world);
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.tag("MainCamera");
        camera.transform().position({0, 0, -10});
        // Half the height of the view in units: 2 x 9.6 = 19.2 units over 1920 pixels gives the
        // 100 pixels a unit that the positions in the tests rely on.
        camera.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    }

    // Inside the fixture the plain name Canvas means this method, so the component has to be
    // written engine::Canvas. Several canvases may share the name in one world; tests hold on to
    // the reference.
    engine::GameObject& Canvas(int sortingOrder = 0) {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return canvas;
    }

    /// A UI object covering `r` of the screen.
    engine::GameObject& Placed(engine::GameObject& canvas, engine::Rect r) {
        engine::GameObject& object = world.CreateObject("Part", &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors and the pivot in the lower left corner, anchoredPosition is the
        // position of that corner and sizeDelta is the full size. With anchors apart, sizeDelta
        // would be added to the distance between them.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {r.x, r.y};
        rect.sizeDelta = {r.width, r.height};
        return object;
    }

    // No sprite is set, so the image is a plain rectangle in its colour until a test gives it art.
    engine::Image& ImageAt(engine::GameObject& canvas, engine::Rect r, engine::Color colour) {
        auto& image = Placed(canvas, r).AddComponent<engine::Image>();
        image.color = colour;
        return image;
    }

    engine::Text& TextAt(engine::GameObject& canvas, engine::Rect r, std::string words,
                         int fontSize) {
        auto& text = Placed(canvas, r).AddComponent<engine::Text>();
        text.text = std::move(words);
        text.fontSize = fontSize;
        text.color = engine::Color::White();
        return text;
    }

    // Returns the renderer so that a test can still set its order, flip or transform before it
    // renders; the world keeps the object.
    engine::SpriteRenderer& SpriteAt(engine::Vector3 position,
                                     std::shared_ptr<const engine::Sprite> sprite,
                                     engine::Color colour = engine::Color::White()) {
        engine::GameObject& object = world.CreateObject("Sprite");
        object.transform().position(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.color = colour;
        return renderer;
    }

    // Draws the world as it stands, without advancing it, so two calls with no step between them
    // show the same moment. The size is that of the output; the game's screen stays 1080 x 1920
    // and is fitted into it.
    Picture Render(int width = 1080, int height = 1920) {
        app::Screenshot shot(world, width, height);
        stats = shot.Render();
        // The Screenshot ends with this call, so the surface has to be read into the Picture here,
        // after Render has filled it.
        return Picture(shot.surface());
    }

    engine::World world;
    app::RenderStats stats;
};

// ---- world sprites -------------------------------------------------------------------------

struct Stacking {
    const char* name;
    int firstOrder;
    int secondOrder;
    std::uint32_t seen;
};
// GoogleTest finds this by the type of its argument and shows the case's name in messages instead
// of the bytes of the struct.
void PrintTo(const Stacking& s, std::ostream* out) {
    *out << s.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one SmallScene already has. The other parameterised fixtures on
// SmallScene are built the same way.
class SpriteStacking : public SmallScene, public ::testing::WithParamInterface<Stacking> {};

TEST_P(SpriteStacking, HigherOrderOnTopAndLaterOnTopOfEqual) {
    // The red square is made first and the blue one second, at the same place, so the colour at
    // the centre tells which was drawn last. With orders -1 and -2 red wins although it is older.
    SpriteAt({0, 0, 0}, WhiteSquare(), {1, 0, 0, 1}).sortingOrder = GetParam().firstOrder;
    SpriteAt({0, 0, 0}, WhiteSquare(), {0, 0, 1, 1}).sortingOrder = GetParam().secondOrder;
    const Picture frame = Render();
    EXPECT_EQ(frame.At(540, 960), GetParam().seen);
    // The covered sprite counts too: the number is of sprites drawn, not of sprites that can be
    // seen.
    EXPECT_EQ(stats.sprites, 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, SpriteStacking,
                         ::testing::Values(Stacking{"EqualLaterWins", 0, 0, kBlue},
                                           Stacking{"FirstHigher", 1, 0, kRed},
                                           Stacking{"SecondHigher", 0, 1, kBlue},
                                           Stacking{"Negative", -1, -2, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pose {
    const char* name;
    float rotation;
    bool flipX;
    float scaleX;
    // Colours left and right of the sprite's centre, and above and below it.
    std::uint32_t left, right, above, below;
};
void PrintTo(const Pose& p, std::ostream* out) {
    *out << p.name;
}

class SpritePose : public SmallScene, public ::testing::WithParamInterface<Pose> {};

// A picture red on its left half and blue on its right, 2 x 1 units (200 x 100 pixels) at the
// world's origin, the screen's centre (540, 960). The probes lie 70 pixels left and right of
// it and 80 above and below: inside it when it lies, inside it when it stands.
TEST_P(SpritePose, TurnsAndMirrorsAsItsTransformSays) {
    const Pose& pose = GetParam();
    auto& sprite = SpriteAt(
        {0, 0, 0},
        Art(200, 100, {Rect(0, 0, 100, 100, "#FF0000"), Rect(100, 0, 100, 100, "#0000FF")}));
    // The flip acts within the picture, before scale and rotation. Flipped and turned by 90
    // degrees, the red half lies on the right first and then goes up; flipped and scaled by -1,
    // the two mirrorings cancel and red is on the left again.
    sprite.flipX = pose.flipX;
    sprite.transform().localRotation(pose.rotation);
    sprite.transform().localScale({pose.scaleX, 1, 1});
    const Picture frame = Render();
    // Lying, the sprite covers x 440 to 640 and y 910 to 1010; standing, x 490 to 590 and y 860 to
    // 1060. So this pair of probes is inside when it lies and the next pair when it stands. They
    // sit off the centre lines, away from the seam between the colours.
    EXPECT_EQ(frame.At(470, 950), pose.left);
    EXPECT_EQ(frame.At(610, 950), pose.right);
    EXPECT_EQ(frame.At(560, 1040), pose.above);
    EXPECT_EQ(frame.At(560, 880), pose.below);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePose,
    ::testing::Values(Pose{"Upright", 0, false, 1, kRed, kBlue, kEmpty, kEmpty},
                      Pose{"FlippedX", 0, true, 1, kBlue, kRed, kEmpty, kEmpty},
                      Pose{"MirroredByScale", 0, false, -1, kBlue, kRed, kEmpty, kEmpty},
                      Pose{"FlippedAndMirrored", 0, true, -1, kRed, kBlue, kEmpty, kEmpty},
                      Pose{"HalfTurn", 180, false, 1, kBlue, kRed, kEmpty, kEmpty},
                      // Anticlockwise, the right half goes up.
                      Pose{"QuarterTurn", 90, false, 1, kEmpty, kEmpty, kBlue, kRed},
                      Pose{"QuarterTurnFlipped", 90, true, 1, kEmpty, kEmpty, kRed, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallScene, SpriteIsTintedByItsColour) {
    // Two units to the left of the centre is 540 - 200 = 340, and two to the right is 740, which
    // are the columns probed below.
    SpriteAt({-2, 0, 0}, WhiteSquare(), {1, 0.5f, 0, 1});
    SpriteAt({2, 0, 0}, WhiteSquare(), {1, 1, 1, 0.5f});
    const Picture frame = Render();
    // Half of 255 is 127.5, which may round to 7F or 80, hence the tolerance of 1.
    EXPECT_TRUE(Picture::Near(frame.At(340, 960), 0xFF8000, 1)) << std::hex << frame.At(340, 960);
    // Half-transparent white over the empty screen.
    const std::uint32_t half = frame.At(740, 960);
    // Blending at half alpha gives the mean of the two colours. The tolerance of 2 takes up
    // rounding in the alpha and in the blend.
    EXPECT_NEAR(Picture::Red(half), (255 + Picture::Red(kEmpty)) / 2.0, 2);
    EXPECT_NEAR(Picture::Blue(half), (255 + Picture::Blue(kEmpty)) / 2.0, 2);
}

TEST_F(SmallScene, SpriteWithoutArtIsAPlainRectangleOfItsSize) {
    // A picture file stands for art the renderer cannot draw: its size still holds.
    SpriteAt({0, 0, 0}, std::make_shared<engine::Sprite>("art/photo.png", 100.0f, 100.0f, 100.0f),
             {0, 1, 0, 1});
    const Picture frame = Render();
    // The square covers 490 to 590 by 910 to 1010. The area checked leaves out a border of one
    // pixel, where edges may be blended, and the two probes below lie 10 pixels beyond the right
    // and upper edges.
    EXPECT_EQ(frame.ShareNear(kGreen, {491, 911, 98, 98}, 0), 1.0);
    EXPECT_EQ(frame.At(600, 960), kEmpty);
    EXPECT_EQ(frame.At(540, 1020), kEmpty);
    EXPECT_EQ(stats.sprites, 1);
}

TEST_F(SmallScene, SpritesNeedAnActiveEnabledRendererAndACamera) {
    // The two ways to hide a sprite are kept apart: the red one's object is inactive with its
    // renderer enabled, the blue one's object is active with its renderer disabled.
    auto& hidden = SpriteAt({0, 0, 0}, WhiteSquare(), {1, 0, 0, 1});
    hidden.gameObject().SetActive(false);
    SpriteAt({0, 0, 0}, WhiteSquare(), {0, 0, 1, 1}).enabled(false);
    EXPECT_EQ(Render().At(540, 960), kEmpty);
    EXPECT_EQ(stats.sprites, 0);

    // The blue square stays disabled. Were it drawn, it would cover the red one, as it is the
    // later of two with equal order.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Render().At(540, 960), kRed);
    // Found by the name the fixture's constructor gave it. Without an active camera the sprite
    // vanishes though nothing about the sprite has changed.
    world.FindPath("Main Camera")->SetActive(false);
    EXPECT_EQ(Render().At(540, 960), kEmpty);
}

// ---- layers --------------------------------------------------------------------------------

struct Layering {
    const char* name;
    int backgroundOrder;
    std::uint32_t centre;
};
void PrintTo(const Layering& l, std::ostream* out) {
    *out << l.name;
}

class CanvasLayers : public SmallScene, public ::testing::WithParamInterface<Layering> {};

TEST_P(CanvasLayers, NegativeOrderDrawsBehindTheWorldOthersOverIt) {
    ImageAt(Canvas(GetParam().backgroundOrder), {0, 0, 1080, 1920}, {1, 0, 0, 1});
    SpriteAt({0, 0, 0}, WhiteSquare(), {0, 1, 0, 1});
    // This canvas has order 0 in both cases. In the Overlay case it ties with the red one, and
    // blue in the corner shows that the later of two equal canvases is drawn on top.
    ImageAt(Canvas(0), {0, 0, 100, 100}, {0, 0, 1, 1});
    const Picture frame = Render();
    EXPECT_EQ(frame.At(540, 960), GetParam().centre);
    EXPECT_EQ(frame.At(50, 50), kBlue);
    // Far above the sprite, which ends at y 1010, the red image must show in both cases. This
    // tells a backdrop that is drawn behind from one that is not drawn.
    EXPECT_EQ(frame.At(540, 1500), kRed);
}

INSTANTIATE_TEST_SUITE_P(Orders, CanvasLayers,
                         ::testing::Values(Layering{"Backdrop", -1, kGreen},
                                           Layering{"Overlay", 0, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- filled images -------------------------------------------------------------------------

struct Probe {
    float u;  // across the image, 0 at its left
    float v;  // up the image, 0 at its bottom
    bool shown;
};

// withSprite runs the same fill over art as well as over a plain rectangle, since both have to be
// cut to the amount. The probes tell which part is shown, which the share alone cannot.
struct Fill {
    const char* name;
    engine::FillMethod method;
    float amount;
    bool withSprite;
    std::vector<Probe> probes;
};
void PrintTo(const Fill& f, std::ostream* out) {
    *out << f.name;
}

class FilledImage : public SmallScene, public ::testing::WithParamInterface<Fill> {};

TEST_P(FilledImage, ShowsOnlyItsFillAmount) {
    const Fill& fill = GetParam();
    // A square of 600 around the screen's centre, so a sweep turns about (540, 960). Horizontally,
    // an amount of 0.375 shows 225 pixels and ends at x 465: the probe at 0.36 falls on 456,
    // inside, and the one at 0.39 on 474, outside.
    const engine::Rect where{240, 660, 600, 600};
    engine::Image& image = ImageAt(Canvas(), where, engine::Color::White());
    if (fill.withSprite) {
        image.sprite = WhiteSquare();
    }
    image.type = engine::ImageType::Filled;
    // A sweep starts at the top and runs clockwise. An amount of 0.625 is 225 degrees: the right
    // half and the lower left as far as the diagonal. The probe at (0.4, 0.1) lies at about 194
    // degrees and shows; the one at (0.1, 0.45) lies at about 263 and does not.
    image.fillMethod = fill.method;
    image.fillAmount(fill.amount);
    const Picture frame = Render();

    // The share of the square shown is the fill amount: every amount here is a whole number of
    // eighths, where a sweep's share of a square is exact too.
    EXPECT_NEAR(frame.ShareNear(kWhite, where, 8), fill.amount, 0.01);
    for (const Probe& p : fill.probes) {
        const int x = static_cast<int>(where.x + p.u * where.width);
        const int y = static_cast<int>(where.y + p.v * where.height);
        EXPECT_EQ(frame.At(x, y) == kWhite, p.shown) << "at " << p.u << ", " << p.v;
    }
    // Nothing of it outside its rectangle.
    EXPECT_EQ(frame.At(230, 960), kEmpty);
    EXPECT_EQ(frame.At(850, 960), kEmpty);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FilledImage,
    ::testing::Values(
        Fill{"FromTheLeft",
             engine::FillMethod::Horizontal,
             0.375f,
             false,
             {{0.1f, 0.5f, true}, {0.36f, 0.9f, true}, {0.39f, 0.1f, false}, {0.9f, 0.5f, false}}},
        Fill{"FromTheLeftWithArt",
             engine::FillMethod::Horizontal,
             0.5f,
             true,
             {{0.45f, 0.5f, true}, {0.55f, 0.5f, false}}},
        Fill{"FromTheBottom",
             engine::FillMethod::Vertical,
             0.25f,
             false,
             {{0.5f, 0.1f, true}, {0.1f, 0.24f, true}, {0.9f, 0.26f, false}, {0.5f, 0.9f, false}}},
        Fill{"QuarterSweep",
             engine::FillMethod::Radial360,
             0.25f,
             false,
             {{0.75f, 0.75f, true},
              {0.25f, 0.75f, false},
              {0.75f, 0.25f, false},
              {0.25f, 0.25f, false}}},
        Fill{"SweepPastHalfWithArt",
             engine::FillMethod::Radial360,
             0.625f,
             true,
             {{0.75f, 0.75f, true},
              {0.75f, 0.25f, true},
              {0.4f, 0.1f, true},
              {0.1f, 0.45f, false},
              {0.25f, 0.75f, false}}},
        Fill{"Full",
             engine::FillMethod::Radial360,
             1.0f,
             false,
             {{0.05f, 0.95f, true}, {0.45f, 0.95f, true}}},
        Fill{"Empty", engine::FillMethod::Horizontal, 0.0f, false, {{0.05f, 0.5f, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallScene, ImageAlphaFadesIt) {
    engine::Image& image = ImageAt(Canvas(), {0, 0, 1080, 1920}, {1, 1, 1, 0.5f});
    const std::uint32_t half = Render().At(540, 960);
    EXPECT_NEAR(Picture::Green(half), (255 + Picture::Green(kEmpty)) / 2.0, 2);
    // At alpha 0 the image is left out altogether, so it is missing from the count as well as from
    // the picture.
    image.color.a = 0;
    EXPECT_EQ(Render().At(540, 960), kEmpty);
    EXPECT_EQ(stats.images, 0);
}

// ---- texts ---------------------------------------------------------------------------------

TEST_F(SmallScene, TextWiderThanItsRectangleWrapsInsideIt) {
    engine::GameObject& canvas = Canvas();
    TextAt(canvas, {100, 1200, 1000, 300}, "PRESS TO FIRE AGAIN", 40);
    TextAt(canvas, {100, 400, 300, 600}, "PRESS TO FIRE AGAIN", 40);
    Render();
    // The boxes come in the order the texts were made, and they measure the drawn words, not the
    // rectangles the words were given.
    ASSERT_EQ(stats.textRects.size(), 2u);
    const engine::Rect line = stats.textRects[0];
    const engine::Rect wrapped = stats.textRects[1];
    EXPECT_GT(line.width, 300);  // else the narrow one had no need to wrap
    EXPECT_LE(wrapped.width, 300);
    // Two lines ought to be about twice as high as one; 1.8 leaves room for line spacing that
    // differs from the height of a single line.
    EXPECT_GE(wrapped.height, 1.8f * line.height);
}

struct Placement {
    const char* name;
    engine::TextAnchor anchor;
    // Which edges of the text's box sit on the rectangle's: -1 low, 0 centred, +1 high.
    int across;
    int up;
};
void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

class TextAlignment : public SmallScene, public ::testing::WithParamInterface<Placement> {};

TEST_P(TextAlignment, PlacesTheTextInItsRectangle) {
    const engine::Rect area{100, 100, 800, 300};
    TextAt(Canvas(), area, "READY", 48).alignment = GetParam().anchor;
    Render();
    ASSERT_EQ(stats.textRects.size(), 1u);
    const engine::Rect r = stats.textRects[0];
    // The text's lower left corner for each alignment, worked out from its measured size so that
    // the test does not depend on the font. Shifted by one, -1, 0 and +1 become indices:
    // MiddleRight has across 1, takes left[2], and x must be 900 minus the text's width.
    const float left[] = {area.x, area.x + (area.width - r.width) / 2,
                          area.x + area.width - r.width};
    const float bottom[] = {area.y, area.y + (area.height - r.height) / 2,
                            area.y + area.height - r.height};
    EXPECT_NEAR(r.x, left[GetParam().across + 1], 1.0f);
    EXPECT_NEAR(r.y, bottom[GetParam().up + 1], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    ::testing::Values(Placement{"UpperLeft", engine::TextAnchor::UpperLeft, -1, 1},
                      Placement{"MiddleCenter", engine::TextAnchor::MiddleCenter, 0, 0},
                      Placement{"LowerRight", engine::TextAnchor::LowerRight, 1, -1},
                      Placement{"MiddleRight", engine::TextAnchor::MiddleRight, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallScene, FontSizeFollowsTheOutput) {
    TextAt(Canvas(), {0, 800, 1080, 300}, "READY", 60);
    Render(1080, 1920);
    // A copy, not a reference: the next Render replaces the stats it comes from.
    const engine::Rect full = stats.textRects.at(0);
    Render(540, 960);
    const engine::Rect half = stats.textRects.at(0);
    // In screen pixels the text is as big whatever the output.
    EXPECT_NEAR(half.width, full.width, full.width * 0.06f);
    EXPECT_NEAR(half.height, full.height, full.height * 0.06f);
}

// The output is wider than the game: bars of 100 pixels each side. A text that runs past the
// screen's right edge must stop there.
TEST_F(SmallScene, NothingIsDrawnOnTheBarsBesideTheScreen) {
    engine::GameObject& canvas = Canvas();
    TextAt(canvas, {900, 900, 400, 200}, "EDGE", 120).alignment = engine::TextAnchor::UpperLeft;
    // Centred 550 pixels left of the middle, at screen x -10, the square reaches from -60 to 40.
    // On the output, shifted by the bar, that is 40 to 140, so it crosses the bar's inner edge at
    // 100.
    SpriteAt({-5.5f, 0, 0}, WhiteSquare(), {1, 0, 0, 1});
    const Picture frame = Render(1280, 1920);
    ASSERT_EQ(stats.textRects.size(), 1u);
    const engine::Rect text = stats.textRects[0];
    // Text boxes are in screen pixels without the bar, so the right edge is 1080 here and 1180 on
    // the output. A text that ended before it would prove nothing about the cut.
    ASSERT_GT(text.x + text.width, 1080) << "the text does not reach past the edge";

    const engine::Rect leftBar{0, 0, 100, 1920};
    const engine::Rect rightBar{1180, 0, 100, 1920};
    EXPECT_EQ(frame.ShareNear(kBar, leftBar, 0), 1.0);
    EXPECT_EQ(frame.ShareNear(kBar, rightBar, 0), 1.0);
    // Inside the screen, the part of the text and of the sprite that lie there are drawn.
    const engine::Rect textInside{900 + 100, text.y, 180, text.height};
    // Letters fill a small part of their box and have blended edges, so a twentieth of nearly
    // white pixels is enough.
    EXPECT_GT(frame.ShareNear(kWhite, textInside, 40), 0.05);
    EXPECT_EQ(frame.At(100 + 5, 960), kRed);
    EXPECT_EQ(frame.At(100 + 540, 960), kEmpty);
}

// ---- particles -----------------------------------------------------------------------------

class Particles : public SmallScene {
protected:
    // Runs after the constructor of SmallScene, so the engine is installed and the camera is in
    // place. The effect is set up but not started here.
    Particles() {
        engine::GameObject& object = world.CreateObject("Sparks");
        object.transform().position({2, 3, 0});
        effect = &object.AddComponent<engine::ParticleSystem>();
        effect->startColor = {0, 1, 0, 1};
        // At 20 particles a second that live half a second, about 10 are alive once the first ones
        // have begun to die. The tests therefore run a full second first.
        effect->emissionRate = 20;
        effect->startLifetime = 0.5f;
    }

    /// Green pixels inside and outside the burst's reach around the effect at (740, 1260).
    std::pair<long, long> GreenInAndOut(const Picture& frame) {
        long in = 0;
        long out = 0;
        frame.ForEach(frame.Whole(), [&](int x, int y) {
            const std::uint32_t c = frame.At(x, y);
            // The wide limits count particles that have partly faded, while the low red and blue
            // leave out pale or grey pixels.
            if (Picture::Green(c) > 120 && Picture::Red(c) < 60 && Picture::Blue(c) < 60) {
                (std::hypot(x - 740, y - 1260) <= 120 ? in : out) += 1;
            }
        });
        return {in, out};
    }

    // Points into the world, which owns the component; valid as long as the object is not
    // destroyed.
    engine::ParticleSystem* effect = nullptr;
};

TEST_F(Particles, PlayingEffectDrawsItsParticlesAroundItsObject) {
    world.Run(1.0, kFrame);
    // No test calls Play: the effect has to start by itself as the world runs.
    ASSERT_TRUE(effect->isPlaying());
    const Picture frame = Render();
    EXPECT_EQ(stats.particles, effect->ParticleCount());
    // One below the expected 10, as a birth and a death may fall on either side of the last frame.
    EXPECT_GE(stats.particles, 9);
    const auto [in, out] = GreenInAndOut(frame);
    EXPECT_GT(in, 100);
    EXPECT_EQ(out, 0);
}

TEST_F(Particles, BurstIsTheSameForTheSameFrameAndMovesWithTheFrames) {
    world.Run(1.0, kFrame);
    const Picture first = Render();
    const Picture again = Render();
    // Drawing must not move the particles or depend on chance, or pictures of one frame would
    // differ.
    EXPECT_EQ(first.ChangedShare(again, first.Whole(), 0), 0.0);
    world.Step(kFrame);
    // The square encloses the circle of 120 pixels around (740, 1260). A share of 0.001 of its
    // 57600 pixels asks for at least 58 changed ones.
    EXPECT_GT(first.ChangedShare(Render(), {620, 1140, 240, 240}, 0), 0.001);
}

TEST_F(Particles, StoppedEffectIsGoneOnceItsParticlesHaveLived) {
    world.Run(1.0, kFrame);
    effect->Stop();
    // Stop ends the emission but lets living particles finish. 0.6 seconds is longer than their
    // life of 0.5, so even one born in the last frame before the stop is gone.
    world.Run(0.6, kFrame);
    const Picture frame = Render();
    EXPECT_EQ(stats.particles, 0);
    EXPECT_EQ(GreenInAndOut(frame).first, 0);
}

// ---- what cannot be seen is not drawn ---------------------------------------------------

/// A panel over a scene of one sprite and one image: whether what lies under it is drawn.
struct Cover {
    const char* name;
    engine::Rect rect;  // screen pixels
    float alpha;
    bool solidArt;  // a picture of opaque art rather than a plain rectangle
    bool hidesBelow;
};
void PrintTo(const Cover& c, std::ostream* out) {
    *out << c.name;
}

class Covering : public SmallScene, public ::testing::WithParamInterface<Cover> {};

TEST_P(Covering, AnOpaquePanelOverTheWholeScreenHidesWhatLiesUnder) {
    const Cover& c = GetParam();
    SpriteAt({0, 0, 0}, WhiteSquare(), {1, 0, 0, 1});
    engine::GameObject& canvas = Canvas();
    ImageAt(canvas, {100, 100, 200, 200}, {0, 0, 1, 1});
    engine::Image& panel = ImageAt(canvas, c.rect, {0, 1, 0, c.alpha});
    if (c.solidArt) {
        panel.sprite = WhiteSquare();
    }
    const Picture frame = Render();
    EXPECT_EQ(stats.sprites, c.hidesBelow ? 0 : 1);
    EXPECT_EQ(stats.images, c.hidesBelow ? 1 : 2);
    // What a player sees is the same either way: the panel, and what it lets through.
    if (c.hidesBelow) {
        EXPECT_EQ(frame.ShareNear(kGreen, frame.Whole(), 0), 1.0);
    } else if (c.alpha == 1) {
        // The image under the strip still shows beside it; the short panel covers it.
        EXPECT_EQ(frame.At(200, 200), c.rect.y == 0 ? kGreen : kBlue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, Covering,
    ::testing::Values(Cover{"PlainAndOpaque", {0, 0, 1080, 1920}, 1, false, true},
                      Cover{"LargerThanTheScreen", {-50, -50, 1200, 2100}, 1, false, true},
                      Cover{"OfOpaqueArt", {0, 0, 1080, 1920}, 1, true, true},
                      Cover{"SeenThrough", {0, 0, 1080, 1920}, 0.98f, false, false},
                      Cover{"APixelShort", {0, 0, 1080, 1919}, 1, false, false},
                      Cover{"AStripAcross", {0, 900, 1080, 200}, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallScene, ArtWithClearPixelsHidesNothing) {
    SpriteAt({0, 0, 0}, WhiteSquare(), {1, 0, 0, 1});
    ImageAt(Canvas(), {0, 0, 1080, 1920}, engine::Color::White()).sprite =
        Art(100, 100, {Rect(0, 0, 100, 50, "#00FF00")});
    const Picture frame = Render();
    EXPECT_EQ(stats.sprites, 1);
    EXPECT_EQ(frame.At(540, 960), kRed);
}

TEST_F(SmallScene, AnImageFadedOutAllTheWayIsNotDrawn) {
    engine::GameObject& canvas = Canvas();
    ImageAt(canvas, {0, 0, 1080, 1920}, {0, 0, 1, 1});
    // Faded nearly all the way: less than a step of the screen's 256 levels of opacity.
    ImageAt(canvas, {0, 0, 1080, 1920}, {1, 1, 1, 0.001f});
    TextAt(canvas, {0, 0, 1080, 400}, "GONE", 80).color = {1, 1, 1, 0.001f};
    const Picture frame = Render();
    EXPECT_EQ(stats.images, 1);
    EXPECT_EQ(stats.texts, 0);
    EXPECT_EQ(frame.ShareNear(kBlue, frame.Whole(), 0), 1.0);
}

TEST_F(SmallScene, APlainImageIsFilledInItsColourBlendedOnlyWhereSeenThrough) {
    engine::GameObject& canvas = Canvas();
    ImageAt(canvas, {0, 0, 1080, 1920}, {0, 0, 1, 1});
    ImageAt(canvas, {100, 100, 200, 200}, {1, 0, 0, 1});
    ImageAt(canvas, {500, 100, 200, 200}, {1, 0, 0, 0.5f});
    auto& half = ImageAt(canvas, {100, 1000, 400, 200}, {0, 1, 0, 1});
    half.type = engine::ImageType::Filled;
    half.fillMethod = engine::FillMethod::Horizontal;
    half.fillAmount(0.5f);
    const Picture frame = Render();
    EXPECT_EQ(frame.At(200, 200), kRed);
    const std::uint32_t blended = frame.At(600, 200);
    EXPECT_NEAR(Picture::Red(blended), 128, 1);
    EXPECT_NEAR(Picture::Blue(blended), 127, 1);
    EXPECT_EQ(frame.At(150, 1100), kGreen);
    EXPECT_EQ(frame.At(450, 1100), kBlue);
}

TEST_F(Particles, ACloudOfGrowingPuffsNeedsOnlyAFewSizesOfPuff) {
    effect->startSize = 0.4f;
    effect->endSize = 3;
    effect->startLifetime = 2;
    effect->emissionRate = 30;
    app::Screenshot shot(world, 1080, 1920);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(kFrame);
        shot.Render();
    }
    ASSERT_GT(shot.scene().stats().particles, 30);
    // Puffs from 40 to 300 pixels across, each copied from a texture of its own size rather
    // than stretched from one small one: a few dozen textures, not one a pixel of growth.
    EXPECT_GT(shot.scene().art().TextureCount(), 8u);
    EXPECT_LE(shot.scene().art().TextureCount(), 64u);
}

}  // namespace

// ---- button states ------------------------------------------------------------------------

namespace {

// A button's state lays its colour over its graphic's own, and the frame shows the product.
TEST_F(SmallScene, AButtonsStateTintsItsImageAsDrawn) {
    engine::GameObject& canvas = Canvas();
    engine::Image& face = ImageAt(canvas, {340, 860, 400, 200}, {1, 1, 0, 1});
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.disabledColor = {1, 0.5f, 1, 0.5f};
    world.Step(kFrame);
    EXPECT_EQ(Render().At(540, 960), 0xFFFF00u);

    button.interactable = false;
    button.fadeDuration = 0;
    world.Step(kFrame);
    // Yellow times (1, 0.5, 1) at half alpha over the empty screen.
    const std::uint32_t seen = Render().At(540, 960);
    const auto half = [](int over, float c) {
        return static_cast<std::uint32_t>(std::lround((c * 255 + over) / 2));
    };
    const std::uint32_t expected = (half(app::SceneRenderer::kEmptyColour.r, 1) << 16) |
                                   (half(app::SceneRenderer::kEmptyColour.g, 0.5f) << 8) |
                                   half(app::SceneRenderer::kEmptyColour.b, 0);
    EXPECT_TRUE(Picture::Near(seen, expected, 2)) << std::hex << seen << " not " << expected;
}

}  // namespace

// ---- tints that hold ----------------------------------------------------------------------

namespace {

struct HeldTint {
    const char* name;
    engine::Color colour;
};
void PrintTo(const HeldTint& t, std::ostream* out) {
    *out << t.name;
}

class SteadyTint : public SmallScene, public ::testing::WithParamInterface<HeldTint> {};

// A tint that holds from one frame to the next is laid in by the game's own blend: the frame it
// gives is byte for byte the one the renderer's own tinting gave the frame before, over a scene
// of pictures, translucent and not, and past the screen's edge.
TEST_P(SteadyTint, AHeldTintDrawsTheRenderersOwnPicture) {
    engine::GameObject& canvas = Canvas();
    ImageAt(canvas, {0, 0, 1080, 1920}, {0.2f, 0.5f, 0.9f, 1});
    engine::Image& under = ImageAt(canvas, {100, 600, 500, 300}, {1, 1, 1, 0.6f});
    under.sprite = Art(40, 40, {Rect(0, 0, 40, 20, "#20FF6080"), Rect(0, 20, 40, 20, "#FFFFFF")});
    engine::Image& glow = ImageAt(canvas, {-110, 560, 1300, 1300}, GetParam().colour);
    glow.sprite = Art(80, 80,
                      {Rect(0, 0, 80, 40, "#FF804080"), Rect(0, 40, 40, 40, "#40C0FFFF"),
                       Rect(40, 40, 40, 40, "#FFFFFF30")});
    app::Screenshot shot(world, 1080, 1920);
    shot.Render();
    const SDL_Surface& s = *shot.surface();
    const std::size_t size = static_cast<std::size_t>(s.pitch) * s.h;
    const std::vector<std::uint8_t> byRenderer(static_cast<const std::uint8_t*>(s.pixels),
                                               static_cast<const std::uint8_t*>(s.pixels) + size);
    EXPECT_EQ(shot.scene().steadyTintBytes(), 0u);
    shot.Render();
    // The second frame laid both tinted pictures in itself, each from a picture of its own.
    EXPECT_EQ(shot.scene().steadyTintBytes(), std::size_t{1300} * 1300 * 4 + 500 * 300 * 4);
    EXPECT_TRUE(std::equal(byRenderer.begin(), byRenderer.end(),
                           static_cast<const std::uint8_t*>(s.pixels)));
    // A tint that changes (a fade) is the renderer's again, and looks as it would.
    glow.color = {GetParam().colour.r, GetParam().colour.g, GetParam().colour.b, 0.4f};
    shot.Render();
    const std::vector<std::uint8_t> fading(static_cast<const std::uint8_t*>(s.pixels),
                                           static_cast<const std::uint8_t*>(s.pixels) + size);
    shot.Render();
    EXPECT_TRUE(
        std::equal(fading.begin(), fading.end(), static_cast<const std::uint8_t*>(s.pixels)));
    EXPECT_FALSE(std::equal(fading.begin(), fading.end(), byRenderer.begin()));
}

INSTANTIATE_TEST_SUITE_P(Tints, SteadyTint,
                         ::testing::Values(HeldTint{"Opacity", {1, 1, 1, 0.85f}},
                                           HeldTint{"Colour", {1, 0.4f, 0.7f, 1}},
                                           HeldTint{"Both", {0.3f, 1, 0.6f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- a still scene under a veil -----------------------------------------------------------

namespace {

class UnderAVeil : public SmallScene {
protected:
    static std::vector<std::uint8_t> Pixels(const app::Screenshot& shot) {
        const SDL_Surface& s = *shot.surface();
        const auto* p = static_cast<const std::uint8_t*>(s.pixels);
        return {p, p + static_cast<std::size_t>(s.pitch) * s.h};
    }
    /// The frame as a renderer that has drawn nothing before draws it.
    std::vector<std::uint8_t> Fresh() {
        app::Screenshot fresh(world, 1080, 1920);
        fresh.Render();
        return Pixels(fresh);
    }
};

// The scene under a panel's veil is drawn once and copied back while it stands still; a change
// under the veil or over it shows on the very frame it is made, exactly as drawn afresh.
TEST_F(UnderAVeil, AStillSceneIsCopiedBackAndEveryChangeShowsAtOnce) {
    engine::GameObject& backdrop = Canvas(-1);
    ImageAt(backdrop, {0, 0, 1080, 1920}, {0.2f, 0.5f, 0.9f, 1});
    engine::GameObject& canvas = Canvas();
    engine::Image& card = ImageAt(canvas, {100, 300, 600, 400}, {1, 1, 1, 0.7f});
    card.sprite = Art(40, 40, {Rect(0, 0, 40, 20, "#20FF6080"), Rect(0, 20, 40, 20, "#FFFFFF")});
    ImageAt(canvas, {0, 0, 1080, 1920}, {0, 0, 0, 0.6f});  // the veil
    engine::Image& panel = ImageAt(canvas, {140, 700, 800, 500}, {0.9f, 0.8f, 0.2f, 1});

    app::Screenshot shot(world, 1080, 1920);
    shot.Render();
    const std::vector<std::uint8_t> first = Pixels(shot);
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 0u);
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 1u);
    EXPECT_TRUE(Pixels(shot) == first);

    card.color = {1, 0.3f, 0.3f, 0.7f};  // under the veil
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 1u);
    EXPECT_FALSE(Pixels(shot) == first);
    EXPECT_TRUE(Pixels(shot) == Fresh());

    shot.Render();
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 2u);
    panel.color = {0.3f, 0.9f, 0.4f, 1};  // over it
    const std::vector<std::uint8_t> before = Pixels(shot);
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 3u);
    EXPECT_FALSE(Pixels(shot) == before);
    EXPECT_TRUE(Pixels(shot) == Fresh());
}

// A backdrop with a glow laid over its picture is drawn once and copied back while it stands
// still, the sprites and buttons over it drawn on every frame; a change to the backdrop, or to
// anything over it, shows on the very frame it is made, exactly as drawn afresh.
TEST_F(UnderAVeil, AStillBackdropWithAGlowIsCopiedBackUnderAMovingScene) {
    engine::GameObject& backdrop = Canvas(-1);
    ImageAt(backdrop, {0, 0, 1080, 1920}, {0.2f, 0.5f, 0.9f, 1});
    engine::Image& glow = ImageAt(backdrop, {-260, 160, 1600, 1600}, {1, 1, 1, 0.85f});
    glow.sprite = Art(64, 64, {Rect(8, 8, 48, 48, "#FFFFFF90"), Rect(24, 24, 16, 16, "#FFF0C0")});
    engine::SpriteRenderer& item = SpriteAt({0, 0, 0}, WhiteSquare(), {0.9f, 0.3f, 0.2f, 1});
    engine::GameObject& canvas = Canvas();
    engine::Image& button = ImageAt(canvas, {800, 1600, 200, 200}, {0.9f, 0.8f, 0.2f, 1});

    app::Screenshot shot(world, 1080, 1920);
    shot.Render();
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 0u);
    const std::vector<std::uint8_t> still = Pixels(shot);
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 1u);
    EXPECT_TRUE(Pixels(shot) == still);

    item.transform().position({1.5f, -2, 0});  // over the backdrop
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 2u);
    EXPECT_FALSE(Pixels(shot) == still);
    EXPECT_TRUE(Pixels(shot) == Fresh());

    button.color = {0.3f, 0.9f, 0.4f, 1};
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 3u);
    EXPECT_TRUE(Pixels(shot) == Fresh());

    glow.color = {1, 0.4f, 0.4f, 0.85f};  // the backdrop itself
    const std::vector<std::uint8_t> before = Pixels(shot);
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 3u);
    EXPECT_FALSE(Pixels(shot) == before);
    EXPECT_TRUE(Pixels(shot) == Fresh());
    shot.Render();
    shot.Render();
    EXPECT_EQ(shot.scene().veilLayerHits(), 4u);
    EXPECT_TRUE(Pixels(shot) == Fresh());
}

}  // namespace
