/*
 * Lists an image's fields and turns its two enumerations into names and back, using one table per
 * enumeration so both directions share the same spelling.
 */
#include "engine/Image.h"

#include "engine/Describer.h"
#include "engine/EnumTable.h"

namespace engine {

namespace {

// A new ImageType value needs a row here to be found by either lookup.
constexpr std::pair<ImageType, const char*> kImageTypes[] = {
    {ImageType::Simple, "Simple"},
    {ImageType::Filled, "Filled"},
};

constexpr std::pair<FillMethod, const char*> kFillMethods[] = {
    {FillMethod::Horizontal, "Horizontal"},
    {FillMethod::Vertical, "Vertical"},
    {FillMethod::Radial360, "Radial360"},
};

}  // namespace

void Image::Describe(Describer& d) {
    Graphic::Describe(d);
    d.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod);
    // Bound to the Fraction member rather than the float accessors, so a float stored through it
    // is still clamped: 1.5 is held as 1.
    d.Field("fillAmount", &Image::fillAmount_).Field("preserveAspect", &Image::preserveAspect);
}

const char* EnumNames<ImageType>::Name(ImageType value) {
    return EnumTableName(kImageTypes, value);
}
std::optional<ImageType> EnumNames<ImageType>::FromName(std::string_view name) {
    return EnumTableValue(kImageTypes, name);
}

const char* EnumNames<FillMethod>::Name(FillMethod value) {
    return EnumTableName(kFillMethods, value);
}
std::optional<FillMethod> EnumNames<FillMethod>::FromName(std::string_view name) {
    return EnumTableValue(kFillMethods, name);
}

}  // namespace engine
