/*
 * Files one shared object per device under two types, so what a test sets through the headless
 * type is what the game reads through the interface.
 */
#include "platform/DeviceServices.h"

#include <memory>

#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/HeadlessFlashlightBridge.h"
#include "platform/HeadlessReachability.h"
#include "platform/HeadlessToast.h"
#include "platform/HeadlessVibrator.h"
#include "platform/OfferService.h"

namespace platform {

// The services keep references to the world's trace and log, so both must outlive them.
void InstallHeadlessDevices(engine::World& world) {
    OfferService<Vibrator, HeadlessVibrator>(
        world, std::make_shared<HeadlessVibrator>(world.trace(), world.log()));
    OfferService<FlashlightBridge, HeadlessFlashlightBridge>(
        world, std::make_shared<HeadlessFlashlightBridge>(world.trace(), world.log()));
    OfferService<Toast, HeadlessToast>(world, std::make_shared<HeadlessToast>(world.trace()));
    OfferService<Reachability, HeadlessReachability>(
        world, std::make_shared<HeadlessReachability>(world.trace()));
}

}  // namespace platform
