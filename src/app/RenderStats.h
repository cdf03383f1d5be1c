#pragma once

#include <vector>

#include "engine/Rect.h"

namespace app {

/// What one frame drew, for tests and for a glance at how busy a screen is.
struct RenderStats {
    int sprites = 0;    // world sprites, a plain rectangle for one without art included
    int images = 0;     // UI images
    int texts = 0;      // UI texts that had something to show
    int particles = 0;  // particle dots
    /// Where each text's lines were laid out, in screen pixels from the bottom-left, before
    /// cutting to the screen: a rectangle reaching outside means part of the text is lost.
    std::vector<engine::Rect> textRects;
};

}  // namespace app
