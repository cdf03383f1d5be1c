/*
 * Checks the path from an SDL event to what the game reads: a window point goes through the
 * Letterbox to a game point, and the InputMapper turns mouse, finger and key events into pointer,
 * tilt, shake and back requests. The first tests feed points straight to a Letterbox. The event
 * tests build SDL events by hand, give them to one mapper, then step a frame and look at the
 * engine input behind it. State carries over from one event to the next, so the order of calls
 * within a test matters. The last tests convert raw accelerometer readings without a mapper
 * object.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <ostream>

#include "app/Letterbox.h"
#include "app/sdl/InputMapper.h"
#include "engine/Input.h"
#include "support/CaseNames.h"

using app::InputMapper;
using app::Letterbox;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kGame{1080, 1920};

struct WindowCase {
    const char* name;
    int windowW, windowH, drawableW, drawableH;
    float x, y;                   // a window point
    std::optional<Vector2> game;  // where it lands on the game's screen
};

class LetterboxMapping : public ::testing::TestWithParam<WindowCase> {};

// Both sides must agree on whether there is a point at all before the coordinates are compared;
// the ASSERT stops the test there, so c.game holds a value wherever got does. A nullopt stands for
// a point on a bar. The 0.6 tolerance stays under one game pixel.
TEST_P(LetterboxMapping, WindowPointLandsOnTheGamePoint) {
    const WindowCase c = GetParam();
    const Letterbox box(kGame, c.windowW, c.windowH, c.drawableW, c.drawableH);
    const std::optional<Vector2> got = box.ToGame(c.x, c.y);
    ASSERT_EQ(got.has_value(), c.game.has_value()) << c.name;
    if (got) {
        EXPECT_NEAR(got->x, c.game->x, 0.6f) << c.name;
        EXPECT_NEAR(got->y, c.game->y, 0.6f) << c.name;
    }
}

// Each expected point follows from the scale and the bars. For the lower third, 540 / 1080 gives a
// scale of 0.5, so x is 135 / 0.5 = 270 and y is 1920 - 640 / 0.5 = 640. In the last case window
// point 500, 240 is drawable pixel 1000, 480; the picture starts at 460, which gives 540, 1440.
// The case names hold spaces and commas, which GoogleTest does not accept in a test name, so they
// pass through TestNameOf.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxMapping,
    ::testing::Values(
        // Half size, no bars: the top-left corner is the game's top-left, y grows upwards.
        WindowCase{"fit top-left", 540, 960, 540, 960, 0, 0, Vector2{0, 1920}},
        WindowCase{"fit centre", 540, 960, 540, 960, 270, 480, Vector2{540, 960}},
        WindowCase{"fit bottom-right", 540, 960, 540, 960, 540, 960, Vector2{1080, 0}},
        WindowCase{"fit lower third", 540, 960, 540, 960, 135, 640, Vector2{270, 640}},
        // Wide window: bars left and right of a 540 x 960 picture starting at x 230.
        WindowCase{"wide, picture's left edge", 1000, 960, 1000, 960, 230, 0, Vector2{0, 1920}},
        WindowCase{"wide, centre", 1000, 960, 1000, 960, 500, 480, Vector2{540, 960}},
        WindowCase{"wide, left bar", 1000, 960, 1000, 960, 100, 480, std::nullopt},
        WindowCase{"wide, right bar", 1000, 960, 1000, 960, 900, 480, std::nullopt},
        // Tall window: bars above and below, the picture starts at y 120.
        WindowCase{"tall, picture's top", 540, 1200, 540, 1200, 270, 120, Vector2{540, 1920}},
        WindowCase{"tall, top bar", 540, 1200, 540, 1200, 270, 50, std::nullopt},
        WindowCase{"tall, bottom bar", 540, 1200, 540, 1200, 270, 1150, std::nullopt},
        // A high-density screen: points are half the drawable pixels.
        WindowCase{"high density centre", 540, 960, 1080, 1920, 270, 480, Vector2{540, 960}},
        WindowCase{"high density corner", 540, 960, 1080, 1920, 54, 96, Vector2{108, 1728}},
        WindowCase{"high density, wide", 1000, 960, 2000, 1920, 500, 240, Vector2{540, 1440}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return TestNameOf(info.param.name); });

// The area is in drawable pixels, not window points: at scale 1 the 1080 wide picture leaves 2000
// - 1080 = 920, so 460 on each side.
TEST(LetterboxTest, DrawnAreaIsCentredAndPointsOffItAreHeldToTheEdge) {
    const Letterbox box(kGame, 1000, 960, 2000, 1920);
    EXPECT_EQ(box.area().x, 460);
    EXPECT_EQ(box.area().y, 0);
    EXPECT_EQ(box.area().width, 1080);
    EXPECT_EQ(box.area().height, 1920);
    EXPECT_FLOAT_EQ(box.scale(), 1.0f);
    // Window point 10, 1200 is left of the picture and below the window, so both coordinates are
    // held to 0 where ToGame would give no point for a bar.
    const Vector2 held = box.ToGameClamped(10, 1200);
    EXPECT_FLOAT_EQ(held.x, 0);
    EXPECT_FLOAT_EQ(held.y, 0);
    // The way back adds the bar and flips y again: 460 + 540 = 1000 and 1920 - 960 = 960.
    const Vector2 back = box.ToDrawable({540, 960});
    EXPECT_FLOAT_EQ(back.x, 1000);
    EXPECT_FLOAT_EQ(back.y, 960);
}

// ---- events ----

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, as SDL reports
// touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A repeat other than 0 marks the key-downs that SDL sends while a key stays held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

/// The mapper over a 1000 x 960 window (bars left and right) feeding one engine input; a frame
/// is the mapper's BeginFrame then the input's.
class InputMapperTest : public ::testing::Test {
protected:
    // The scale is 0.5 and the picture covers window x 230 to 770, so a point maps to ((x - 230) *
    // 2, 1920 - y * 2).
    InputMapperTest() { mapper.SetLetterbox(Letterbox(kGame, 1000, 960, 1000, 960)); }
    // Tests hand over their events first and call this afterwards, since the pressed and released
    // flags are read for the frame just begun.
    void Frame() {
        mapper.BeginFrame();
        input.BeginFrame();
    }
    void ExpectAt(Vector2 game) {
        EXPECT_NEAR(input.mousePosition().x, game.x, 0.6f);
        EXPECT_NEAR(input.mousePosition().y, game.y, 0.6f);
    }

    // Declared before the mapper, which is constructed with it; members are initialised in the
    // order of declaration.
    engine::Input input;
    InputMapper mapper{input};
};

// A press that began on the picture keeps the pointer even when dragged off it. The release
// carries its own position: 400, 240 becomes (400 - 230) * 2 = 340 and 1920 - 480 = 1440.
TEST_F(InputMapperTest, MousePressDragAndReleaseMoveThePrimaryPointer) {
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    ExpectAt({540, 960});

    // Dragged off the picture onto the right bar and below the window: held to the corner.
    mapper.Handle(MouseMove(990, 1100));
    Frame();
    EXPECT_TRUE(input.GetMouseButton());
    ExpectAt({1080, 0});

    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 400, 240));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    ExpectAt({340, 1440});
}

// At x 100 the press lies left of the picture, which starts at 230. Moving onto the picture with
// the button held must not start a press halfway, and the release there must not show up as one
// without a press.
TEST_F(InputMapperTest, PressOnABarIsIgnoredWithItsRelease) {
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 480));
    mapper.Handle(MouseMove(500, 480));
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 500, 480));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());
}

// The first button down owns the pointer until it comes up itself. The left button's whole click
// falls inside the right button's hold and leaves no trace.
TEST_F(InputMapperTest, OnlyTheButtonThatPressedReleases) {
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT));
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT));
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_LEFT));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FALSE(input.GetMouseButtonUp()) << "the right button still holds the finger down";
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
}

// The first finger owns the pointer by its id, 7, until it is lifted.
TEST_F(InputMapperTest, TouchDrivesThePointerAndItsMouseEchoIsIgnored) {
    // Fractions of the window: 0.5, 0.25 is window point 500, 240.
    mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 900, 900, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    ExpectAt({540, 1440});

    // A second finger does not take the pointer over.
    mapper.Handle(Finger(SDL_FINGERDOWN, 8, 0.3f, 0.9f));
    // Finger 8 at 0.3, 0.9 would be window point 300, 864 and so game point 140, 192; the pointer
    // staying at 540, 1440 shows that none of its three events got through.
    mapper.Handle(Finger(SDL_FINGERMOTION, 8, 0.4f, 0.9f));
    mapper.Handle(Finger(SDL_FINGERUP, 8, 0.4f, 0.9f));
    Frame();
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());
    ExpectAt({540, 1440});

    // The move and the release arrive in the same frame, and the release is seen at the new place,
    // 540, 960.
    mapper.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    mapper.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    ExpectAt({540, 960});
}

TEST_F(InputMapperTest, CancelLetsGoOfAHeldPointer) {
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480));
    Frame();
    // Cancel has no event to take a position from, so the pointer is released where it last was.
    mapper.Cancel();
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    ExpectAt({540, 960});
    // The button's own release, later, changes nothing.
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 600, 480));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());
}

// The jolt lasts a single frame, after which the reading falls back to rest, one g along -y.
// Repeats count for nothing, both in the frame of the press and in a later one.
TEST_F(InputMapperTest, ShakeKeysJoltForOneFrame) {
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_s}) {
        mapper.Handle(Key(SDL_KEYDOWN, key));
        // Held, the key repeats; one press is one shake.
        mapper.Handle(Key(SDL_KEYDOWN, key, 1));
        Frame();
        EXPECT_FLOAT_EQ(input.acceleration().Length(), InputMapper::kShakeG) << key;
        mapper.Handle(Key(SDL_KEYDOWN, key, 1));
        Frame();
        EXPECT_FLOAT_EQ(input.acceleration().y, -1) << key;
        EXPECT_FLOAT_EQ(input.acceleration().Length(), 1) << key;
        // Lets the key go before the next one is tried, so each key starts from rest.
        mapper.Handle(Key(SDL_KEYUP, key));
    }
}

// The steps build on each other: the second finds Left still held, the third leaves only Right. A
// tilt turns gravity without lengthening it, so with x at 0.7 the rest lies on the other axes, as
// 0.7 squared plus 0.714 squared is about 1.
TEST_F(InputMapperTest, ArrowsTiltWhileHeld) {
    struct Step {
        SDL_Event event;
        float x;
    };
    const Step steps[] = {{Key(SDL_KEYDOWN, SDLK_LEFT), -0.7f},
                          {Key(SDL_KEYDOWN, SDLK_RIGHT), 0.0f},  // both held: level
                          {Key(SDL_KEYUP, SDLK_LEFT), 0.7f},
                          {Key(SDL_KEYUP, SDLK_RIGHT), 0.0f}};
    for (const Step& s : steps) {
        mapper.Handle(s.event);
        Frame();
        Frame();  // and it stays while held
        EXPECT_FLOAT_EQ(input.acceleration().x, s.x);
        EXPECT_NEAR(input.acceleration().Length(), 1, 1e-6) << "a tilt is no shake";
    }
}

// TakeBack hands the request over and clears it, so a second call finds nothing. The repeated
// key-down must not leave another request behind.
TEST_F(InputMapperTest, EscapeAsksForBackOnce) {
    EXPECT_FALSE(mapper.TakeBack());
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    EXPECT_TRUE(mapper.TakeBack());
    EXPECT_FALSE(mapper.TakeBack());
}

}  // namespace

namespace {

struct SensorCase {
    const char* name;
    float sdl[3];  // what SDL's accelerometer reports, m/s^2
    Vector3 game;  // what the game reads, g
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const SensorCase& c, std::ostream* out) {
    *out << c.name;
}

class SensorReading : public ::testing::TestWithParam<SensorCase> {};

// A resting sensor reports the push that holds the phone up, while the game reads the pull of
// gravity, so the sign flips as m/s^2 becomes g. Upright, 9.80665 on y reads as -1.
TEST_P(SensorReading, ReadsAsTheGamesAccelerometerInG) {
    const SensorCase& c = GetParam();
    const Vector3 g = InputMapper::FromSensor(c.sdl);
    EXPECT_NEAR(g.x, c.game.x, 1e-5);
    EXPECT_NEAR(g.y, c.game.y, 1e-5);
    EXPECT_NEAR(g.z, c.game.z, 1e-5);
}

// A phone's right side going down reads as the Right arrow's tilt: gravity pulls to +x.
INSTANTIATE_TEST_SUITE_P(
    Poses, SensorReading,
    ::testing::Values(
        SensorCase{"upright at rest", {0, 9.80665f, 0}, {0, -1, 0}},
        SensorCase{"lying face up", {0, 0, 9.80665f}, {0, 0, -1}},
        SensorCase{"right side down", {-9.80665f * 0.7f, 9.80665f * 0.714f, 0}, {0.7f, -0.714f, 0}},
        SensorCase{"jolted upwards", {0, 3.5f * 9.80665f, 0}, {0, -3.5f, 0}}),
    NamedAsPrinted());

}  // namespace
