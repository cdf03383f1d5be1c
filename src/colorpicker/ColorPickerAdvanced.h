#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "colorpicker/ColorSwatch.h"
#include "colorpicker/ControlManager.h"
#include "colorpicker/HSBColor.h"
#include "colorpicker/HSBTextureCache.h"
#include "colorpicker/Slider.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Color32.h"
#include "engine/Component.h"
#include "engine/FieldTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

/// The colour picker of the gameplay screen, built from sprites: a hue strip (the child
/// "Spectrum", a Slider), and under "Extras" a square of every saturation and brightness of the
/// chosen hue ("ColorPicker"), a marker on it ("Selector") and a swatch of the current colour
/// ("SelectedColor"). `Color` is what it gives the game: the flash, the saber's blade and the
/// taser's sparks take it.
class ColorPickerAdvanced : public engine::Component {
    ENGINE_COMPONENT(ColorPickerAdvanced)
public:
    /// Squares kept for hues already seen. Each holds a megabyte of colours: enough to go back
    /// and forth over a stretch of the strip, and a phone's share of memory.
    static constexpr std::size_t kCachedSquares = 16;

    float H = 0;
    float S = 0;
    float B = 1;
    engine::Color Color = engine::Color::White();
    /// "#" and red, green, blue as two upper-case hexadecimal digits each.
    std::string Hex = "#FFFFFF";

    ColorPickerAdvanced();

    static void Describe(engine::Describer& d);
    void Awake() override;
    /// Each time the palette opens it shows the current colour in the swatch, and the square
    /// of the hue the strip is at: the strip keeps the hue the player left it at.
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// Finds the parts, makes the texture and shows the current colour, once: when the picker
    /// is created, or earlier when it is used while the palette has never been open (the
    /// palette starts closed, and a light saber hands it its colour before it first opens).
    void SetUp();
    /// The swatch and the hexadecimal and HSB fields brought to `Color`, and the square to the
    /// strip's hue; the strip and its knob stay as they are.
    void ShowColor();

    /// Pixel width and height of the texture behind the square's sprite; 0 without one.
    int Width() const;
    int Height() const;

    /// A light saber's own colour becomes the current one, shown in the swatch; the strip and
    /// the square stay where they are, and the strip's knob hides until it is next dragged.
    void SetStartingColor(engine::Color StartingColor);
    void UpdateColor(engine::Color color);
    void UpdateColor(const HSBColor& color);
    /// Shows the square for the key's hue: the one made before for this very key, or a new one.
    void CreateHSBTexture(const HSBColor& color);
    /// The colour of the square under the marker; white off the square.
    engine::Color SampleSelector() const;
    HSBColor SliderValueToHSBColor(bool init = false) const;
    /// The strip moved (or was let go): a square for the new hue, and the current colour
    /// turned to that hue.
    void SpectrumSlider_OnSubmit();
    static std::string ColorToHex(engine::Color32 color);

    /// The colours of the square shown: pixel (x, y) at x + y * Width(), row 0 at the bottom.
    const std::vector<engine::Color>& SquareColors() const;
    /// The press now under way began on the square.
    bool IsSelected() const { return Selected; }
    const HSBTextureCache& textureCache() const { return TextureCache; }
    const std::shared_ptr<engine::Texture>& textureBuffer() const { return TextureBuffer; }

private:
    /// The colours of a key's square go into the texture the square's sprites show.
    void ShowOnSquare(const TextureData& square);

    std::shared_ptr<const std::vector<engine::Color>> Data;
    engine::Ref<ColorSwatch> SelectedColor;
    bool Selected = false;
    std::unique_ptr<::ControlManager> ControlManager;
    engine::Ref<Slider> SpectrumSlider;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::Ref<engine::GameObject> ColorPicker;
    engine::Ref<engine::GameObject> Selector;
    engine::Ref<engine::BoxCollider2D> Collider;
    HSBTextureCache TextureCache;
    std::shared_ptr<engine::Texture> TextureBuffer;
    std::vector<engine::RaycastHit2D> HitsBuffer;
    engine::Ref<engine::Camera> Camera;
    int TextureSize = 256;

    int _submitSubscription = 0;
    bool _setUp = false;
    // The square whose colours TextureBuffer holds, so showing it again costs nothing.
    const std::vector<engine::Color>* _inTexture = nullptr;
};
