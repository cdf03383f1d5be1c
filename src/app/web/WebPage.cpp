/*
 * Carries the host's requests from C++ to the browser page and brings any answers back. Each
 * function in app::web calls small EM_JS stubs, which pass the request to Module.page or straight
 * to the browser; FirstFrame goes to a JavaScript library function instead. Nothing is stored
 * here, and booleans cross as 0 or 1.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

// In page/library.js, with what SDL's sound driver needs from JavaScript.
extern "C" void prank_js_first_frame();

namespace app::web {

namespace {

// The page's side of each call lives on Module.page (page/pre.js); these only cross over.
EM_JS(int, js_vibrate, (double ms), { return Module.page.vibrate(ms) ? 1 : 0; });
EM_JS(int, js_torch, (int lit), { return Module.page.torch(!!lit) ? 1 : 0; });
// UTF8ToString copies the text into a JavaScript string during the call, so the pointer from
// c_str() need not outlive it.
EM_JS(void, js_toast, (const char* text, int longDuration),
      { Module.page.toast(UTF8ToString(text), !!longDuration); });
EM_JS(void, js_keep_awake, (), { Module.page.keepAwake(); });
EM_JS(void, js_settings_written, (), { Module.page.settingsWritten(); });
EM_JS(void, js_events_written, (), { Module.page.eventsWritten(); });
EM_JS(void, js_leave, (), { Module.page.leave(); });
EM_JS(void, js_console, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(int, js_flag, (const char* name), { return Module.page.flag(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, js_has_storage, (), { return Module.page.storage ? 1 : 0; });
// The int result drops any fraction: a width of 412.6 arrives as 412.
EM_JS(int, js_css_width, (), { return Module.page.size().width; });
EM_JS(int, js_css_height, (), { return Module.page.size().height; });
// Falls back to 1 where the ratio is missing or zero.
EM_JS(double, js_pixel_ratio, (), { return window.devicePixelRatio || 1; });

}  // namespace

bool Vibrate(long milliseconds) {
    // Crosses as a double, JavaScript's own number type, whatever the width of long.
    return js_vibrate(static_cast<double>(milliseconds)) != 0;
}

bool CameraTorch(bool lit) {
    return js_torch(lit ? 1 : 0) != 0;
}

void ShowToast(const std::string& text, bool longDuration) {
    js_toast(text.c_str(), longDuration ? 1 : 0);
}

void KeepAwake() {
    js_keep_awake();
}

void SettingsWritten() {
    js_settings_written();
}

void EventsWritten() {
    js_events_written();
}

void Leave() {
    js_leave();
}

void FirstFrame() {
    prank_js_first_frame();
}

void PageSize(int& width, int& height, double& pixelRatio) {
    width = js_css_width();
    height = js_css_height();
    pixelRatio = js_pixel_ratio();
}

void ConsoleLine(const std::string& line) {
    js_console(line.c_str());
}

bool SteppedByHand() {
    return js_flag("step") != 0;
}

bool TraceToConsole() {
    return js_flag("trace") != 0;
}

bool HasStorage() {
    return js_has_storage() != 0;
}

}  // namespace app::web
