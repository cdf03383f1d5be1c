#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Asset.h"
#include "engine/FieldTypes.h"
#include "engine/Fraction.h"
#include "engine/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
/// How a Filled image shows its fill amount: from the left, from the bottom, or as a clockwise
/// sweep from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite (or a plain colour when there is none) stretched over its rectangle. A Filled
/// image shows only the fillAmount part of it.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    Image() : Graphic(true) {}

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Keep the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void fillAmount(float value) { fillAmount_ = value; }

    static void Describe(Describer& d);

private:
    Fraction fillAmount_ = 1;
};

template <>
struct EnumNames<ImageType> {
    static constexpr bool kHasNames = true;
    static const char* Name(ImageType value);
    static std::optional<ImageType> FromName(std::string_view name);
};

template <>
struct EnumNames<FillMethod> {
    static constexpr bool kHasNames = true;
    static const char* Name(FillMethod value);
    static std::optional<FillMethod> FromName(std::string_view name);
};

}  // namespace engine
