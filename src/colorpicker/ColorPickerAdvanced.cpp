/*
 * Keeps one current colour in step with a hue strip, a saturation and brightness square and a
 * swatch. Update passes presses to the strip through ControlManager; the strip's submit callback
 * then shows the square of the new hue and turns the current colour to it. A press that began on
 * the square sets the colour to the pure hue instead. Squares are cached per key, yet their
 * sprites share one texture, so the pixels in it must be switched along with the sprite. SetUp has
 * to run before the parts are used, so ShowColor and SetStartingColor call it themselves.
 */
#include "colorpicker/ColorPickerAdvanced.h"

#include <cmath>

#include "colorpicker/HSBSquare.h"
#include "colorpicker/SquareSelection.h"
#include "colorpicker/TouchPoint.h"
#include "core/GameplayLink.h"
#include "core/WeaponType.h"
#include "engine/Asset.h"
#include "engine/Describer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

// The square's sprite hangs from its top-left corner.
constexpr engine::Vector2 kTopLeft{0, 1};
// The pick takes the pixel of this column and row: full saturation and brightness.
constexpr int kPureHuePixel = 255;

// SquareColors returns a reference, so with no square shown it needs an empty list that outlives
// the call.
const std::vector<engine::Color>& NoColours() {
    static const std::vector<engine::Color> none;
    return none;
}

// Gives nullptr both when the path leads nowhere and when the child lacks the component, so
// callers need a single check.
template <class T>
T* Part(engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* Object(engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

ColorPickerAdvanced::ColorPickerAdvanced() : TextureCache(kCachedSquares), HitsBuffer(1) {}

void ColorPickerAdvanced::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("H", &ColorPickerAdvanced::H)
        .Field("S", &ColorPickerAdvanced::S)
        .Field("B", &ColorPickerAdvanced::B)
        .Field("Color", &ColorPickerAdvanced::Color)
        .Field("Hex", &ColorPickerAdvanced::Hex);
    d.Method("SpectrumSlider_OnSubmit", &ColorPickerAdvanced::SpectrumSlider_OnSubmit);
}

void ColorPickerAdvanced::Awake() {
    SetUp();
}

void ColorPickerAdvanced::OnEnable() {
    ShowColor();
}

void ColorPickerAdvanced::SetUp() {
    if (_setUp) {
        return;
    }
    // Set before the work, because ShowColor at the end calls SetUp again and would otherwise
    // recurse without end.
    _setUp = true;
    Camera = engine::Camera::main(world());
    ControlManager = std::make_unique<::ControlManager>(world());
    SelectedColor = Part<ColorSwatch>(transform(), "Extras/SelectedColor");
    TextureBuffer = std::make_shared<engine::Texture>(TextureSize, TextureSize, true);
    ColorPicker = Object(transform(), "Extras/ColorPicker");
    SpriteRenderer = Part<engine::SpriteRenderer>(transform(), "Extras/ColorPicker");
    SpectrumSlider = Part<Slider>(transform(), "Spectrum");
    if (SpectrumSlider) {
        // The strip sleeps as long as the closed palette does; it is measured now, so its
        // value and its knob mean something before the palette first opens.
        SpectrumSlider->SetUp();
        // The callback is stored in the strip, so it holds a Ref that it tests at each call rather
        // than a bare this.
        engine::Ref<ColorPickerAdvanced> self(this);
        _submitSubscription = SpectrumSlider->AddOnSubmit([self] {
            if (self) {
                self->SpectrumSlider_OnSubmit();
            }
        });
    }
    Selector = Object(transform(), "Extras/Selector");
    Collider = Part<engine::BoxCollider2D>(transform(), "Extras/ColorPicker");
    // The first square is the one of the strip's hue (its middle, 0.5, until it is dragged).
    ShowColor();
}

void ColorPickerAdvanced::ShowColor() {
    // On a first call SetUp runs ShowColor itself; the rest of this call then finds that square in
    // the cache and its colours already in the texture.
    SetUp();
    UpdateColor(Color);
    // The square follows the strip, never the other way round: the strip is the hue the player
    // chose, and a white or grey colour has no hue of its own to put it at (it reads 0).
    // Without a strip the square is the one of the colour's hue.
    CreateHSBTexture(HSBColor(SpectrumSlider ? SpectrumSlider->Value : H, 1, 1, 1));
}

// Takes the callback back from the strip; a subscription of 0 means there is none to remove.
void ColorPickerAdvanced::OnDestroy() {
    if (SpectrumSlider && _submitSubscription != 0) {
        SpectrumSlider->RemoveOnSubmit(_submitSubscription);
    }
    _submitSubscription = 0;
}

int ColorPickerAdvanced::Width() const {
    if (!SpriteRenderer || !SpriteRenderer->sprite || !SpriteRenderer->sprite->texture()) {
        return 0;
    }
    return SpriteRenderer->sprite->texture()->width();
}

int ColorPickerAdvanced::Height() const {
    if (!SpriteRenderer || !SpriteRenderer->sprite || !SpriteRenderer->sprite->texture()) {
        return 0;
    }
    return SpriteRenderer->sprite->texture()->height();
}

const std::vector<engine::Color>& ColorPickerAdvanced::SquareColors() const {
    return Data ? *Data : NoColours();
}

void ColorPickerAdvanced::SetStartingColor(engine::Color StartingColor) {
    // Before SetUp the swatch and strip references are empty, so the colour would not be shown and
    // the knob would not be hidden.
    SetUp();
    Color = StartingColor;
    UpdateColor(StartingColor);
    if (SpectrumSlider) {
        SpectrumSlider->SetKnobSprite(0);
    }
}

// Hex, H, S and B are derived here from the colour, so they agree with it. White gives S = 0, and
// since a strip move keeps S and B, white stays white whatever the hue.
void ColorPickerAdvanced::UpdateColor(engine::Color color) {
    Color = color;
    Hex = ColorToHex(engine::Color32::FromColor(color));
    const HSBColor hsb = HSBColor::FromColor(color);
    H = hsb.h;
    S = hsb.s;
    B = hsb.b;
    if (SelectedColor) {
        SelectedColor->Color(Color);
    }
}

void ColorPickerAdvanced::UpdateColor(const HSBColor& color) {
    UpdateColor(HSBColor::ToColor(color));
}

void ColorPickerAdvanced::ShowOnSquare(const TextureData& square) {
    // Compares buffer addresses, not contents: the upload is skipped when the texture already
    // holds this very buffer.
    if (TextureBuffer && square.ColorData && _inTexture != square.ColorData.get()) {
        TextureBuffer->SetPixels(*square.ColorData);
        TextureBuffer->Apply();
        _inTexture = square.ColorData.get();
    }
    if (SpriteRenderer) {
        SpriteRenderer->sprite = square.Sprite;
    }
    // Sharing ownership keeps the shown colours alive if the cache drops their square, and keeps
    // MakeRoom from handing that buffer out to be overwritten.
    Data = square.ColorData;
}

void ColorPickerAdvanced::CreateHSBTexture(const HSBColor& color) {
    if (const TextureData* cached = TextureCache.Find(color)) {
        ShowOnSquare(*cached);
        return;
    }
    // A key with saturation or brightness 0 comes back with hue 0.
    const HSBColor normal = HSBColor::FromColor(HSBColor::ToColor(color));
    // Must come before Add, which needs a free place for a new key. The buffer is a dropped
    // square's, or null when none can be reused.
    std::shared_ptr<std::vector<engine::Color>> colours = TextureCache.MakeRoom();
    if (!colours) {
        colours = std::make_shared<std::vector<engine::Color>>();
    }
    if (!TextureBuffer) {
        TextureBuffer = std::make_shared<engine::Texture>(TextureSize, TextureSize, true);
    }
    HSBSquare::Fill(normal, TextureSize, *colours, TextureBuffer->MutablePixels());
    TextureBuffer->Apply();
    // Fill has already written the texture's pixels, so recording the buffer here spares
    // ShowOnSquare a second copy. It also matters for a reused buffer, whose address may be the
    // same while its colours are new.
    _inTexture = colours.get();
    TextureData square{colours, engine::Sprite::FromTexture(
                                    TextureBuffer, static_cast<float>(TextureSize), kTopLeft)};
    ShowOnSquare(square);
    // Stored under the key as asked for, not under its normalised form, since Find looks it up by
    // the former. The move comes last because ShowOnSquare still reads the square.
    TextureCache.Add(color, std::move(square));
}

engine::Color ColorPickerAdvanced::SampleSelector() const {
    if (!Selector || !ColorPicker || !Data) {
        return engine::Color::White();
    }
    // The offset runs from the square's top-left corner, with one world unit as the full side. In
    // a 256-pixel square, a marker 0.5 right and 0.25 down gives column 128 and row 256 - 64 =
    // 192, so index 128 + 192 * 256 = 49280.
    const engine::Vector3 d =
        Selector->transform().position() - ColorPicker->transform().position();
    const int width = Width();
    const int height = Height();
    const float across = d.x * static_cast<float>(width);
    const float up = static_cast<float>(height) + d.y * static_cast<float>(height);
    // Written as a negated "less than" so that NaN is caught too; converting NaN or a huge float
    // to int is undefined.
    if (!(std::fabs(across) < 1e9f) || !(std::fabs(up) < 1e9f)) {
        return engine::Color::White();
    }
    const int column = static_cast<int>(across);
    const int row = static_cast<int>(up);
    // The casts cut towards zero, so -0.5 becomes 0; starting at 1 rejects such places along with
    // the first column and row. A marker exactly on the top edge gives row = height and reads
    // white.
    if (column >= 1 && row >= 1 && column < width && row < height) {
        const std::size_t index = static_cast<std::size_t>(column) +
                                  static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        if (index < Data->size()) {
            return (*Data)[index];
        }
    }
    return engine::Color::White();
}

HSBColor ColorPickerAdvanced::SliderValueToHSBColor(bool init) const {
    const float hue = SpectrumSlider ? SpectrumSlider->Value : 0.0f;
    if (init) {
        return HSBColor(hue, 1, 1, 1);
    }
    // The sampled colour's green and blue serve as saturation and brightness.
    const engine::Color c = SampleSelector();
    return HSBColor(hue, c.g, c.b, c.a);
}

// The strip submits on each frame of a drag and once more after release. The sampled saturation
// and brightness go only into the square's key; the current colour keeps its own S and B and takes
// the new hue and the sampled alpha.
void ColorPickerAdvanced::SpectrumSlider_OnSubmit() {
    const HSBColor k = SliderValueToHSBColor(false);
    CreateHSBTexture(k);
    UpdateColor(HSBColor(k.h, S, B, k.a));
}

// Each channel gives its high four bits, then its low four: 200 is 12 * 16 + 8, so "C8". Alpha is
// left out.
std::string ColorPickerAdvanced::ColorToHex(engine::Color32 color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (std::uint8_t channel : {color.r, color.g, color.b}) {
        hex += kDigits[channel >> 4];
        hex += kDigits[channel & 0xF];
    }
    return hex;
}

void ColorPickerAdvanced::Update() {
    if (ControlManager) {
        ControlManager->Update();
    }
    const engine::Input& input = world().input();
    const engine::Vector2 point = TouchPoint::World(world(), Camera);
    SquareSelection::TrackPress(world(), point, Collider.Get(), HitsBuffer, Selected);
    if (!Selected || !input.GetMouseButton(0) || !Selector || !ColorPicker) {
        return;
    }
    // The cell serves only as a sign that the point gave a place on the square; which cell it is
    // does not affect the colour.
    const std::optional<SquareSelection::Cell> cell =
        SquareSelection::MoveSelector(transform(), Selector->transform(), ColorPicker->transform(),
                                      point, TextureSize, TextureSize, Width(), Height());
    if (!cell) {
        return;
    }
    // A light saber's colour changes only through the hue strip.
    if (GameplayLink::Get().Plays(WeaponType::LightSaber)) {
        return;
    }
    // With a width of 256 this is 255 * 256 + 255 = 65535, the last pixel, at the top right. The
    // size check below skips the pick when the shown data is smaller.
    const std::size_t pure =
        static_cast<std::size_t>(kPureHuePixel) * static_cast<std::size_t>(Width()) +
        static_cast<std::size_t>(kPureHuePixel);
    if (Data && pure < Data->size()) {
        UpdateColor((*Data)[pure]);
    }
}
