#pragma once

#include <string>
#include <utility>

#include "ads/AdScreenPosition.h"

/// The ad unit last asked for in one format, with the format: what a paid impression of that
/// format is reported against.
class ImpressionData {
public:
    ImpressionData() = default;
    ImpressionData(std::string adUnit, AdFormat format)
        : adUnit_(std::move(adUnit)), format_(format) {}

    const std::string& adUnit() const { return adUnit_; }
    AdFormat format() const { return format_; }

private:
    std::string adUnit_;
    AdFormat format_ = AdFormat::Banner;
};
