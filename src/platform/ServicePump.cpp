/*
 * Passes one clock reading to all services each frame and later tells them the frame has ended; a
 * service must not call Add meanwhile, as growing the vector would break the loops.
 */
#include "platform/ServicePump.h"

#include "engine/Clock.h"

namespace platform {

void ServicePump::Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    const double now = clock_.realtimeSinceStartup();
    for (const auto& service : services_) {
        service->Advance(now);
    }
}

void ServicePump::Render() {
    for (const auto& service : services_) {
        service->EndFrame();
    }
}

}  // namespace platform
