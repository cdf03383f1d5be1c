/*
 * Builds the "coming soon" text and passes toasts to the platform service; without that service
 * the text is dropped silently.
 */
#include "menus/MenuToast.h"

#include "engine/World.h"
#include "platform/Toast.h"

namespace MenuToast {

std::string ComingSoon(const std::string& title) {
    return title + " coming soon!";
}

void Show(engine::World& world, const std::string& text) {
    if (auto* toast = world.Service<platform::Toast>()) {
        toast->Show(text, false);
    }
}

}  // namespace MenuToast
