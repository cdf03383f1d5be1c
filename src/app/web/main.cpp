#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/WebApp.h"

namespace {

std::unique_ptr<app::WebApp> host;

void AnimationFrame() {
    if (!host || host->finished()) {
        emscripten_cancel_main_loop();
        return;
    }
    host->AnimationFrame(emscripten_get_now());
}

}  // namespace

// What the page (page/pre.js) and the tests call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void prank_step(int frames, int drawEach) {
    if (host) {
        host->Step(frames, drawEach != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void prank_reset_frame_stats() {
    if (host) {
        host->ResetFrameStats();
    }
}

EMSCRIPTEN_KEEPALIVE void prank_back() {
    if (host) {
        host->Back();
    }
}

EMSCRIPTEN_KEEPALIVE void prank_set_paused(int paused) {
    if (host) {
        host->SetPaused(paused != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void prank_set_online(int online) {
    if (host) {
        host->SetOnline(online != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void prank_motion(float x, float y, float z) {
    if (host) {
        host->Motion(x, y, z);
    }
}

EMSCRIPTEN_KEEPALIVE void prank_torch_is_camera(int found) {
    if (host) {
        host->CameraTorchFound(found != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void prank_print_trace() {
    if (host) {
        host->PrintTrace();
    }
}

/// The frame costs as JSON; the text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* prank_frame_stats() {
    static std::string text;
    text = host ? host->FrameStats() : "{}";
    return text.c_str();
}

/// The page point of an object's centre or of a game point, as JSON; the text lasts until the
/// next call.
EMSCRIPTEN_KEEPALIVE const char* prank_where(const char* path) {
    static std::string text;
    text = host ? host->Where(path) : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* prank_full_screen_ad() {
    static std::string text;
    text = host ? host->FullScreenAd() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* prank_page_point(float x, float y) {
    static std::string text;
    text = host ? host->PagePoint({x, y}) : "{}";
    return text.c_str();
}

}  // extern "C"

int main() {
    host = std::make_unique<app::WebApp>();
    if (!host->Start()) {
        host.reset();
        EM_ASM({ Module.page.failed(); });
        return 2;
    }
    EM_ASM({ Module.page.started(); });
    // The browser calls each frame from its animation frames; main returns and the page lives.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    return 0;
}
