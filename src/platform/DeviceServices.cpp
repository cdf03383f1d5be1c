#include "platform/DeviceServices.h"

#include <memory>

#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/HeadlessFlashlightBridge.h"
#include "platform/HeadlessReachability.h"
#include "platform/HeadlessToast.h"
#include "platform/HeadlessVibrator.h"

namespace platform {

namespace {

template <class Interface, class Headless>
void Offer(engine::World& world, std::shared_ptr<Headless> device) {
    world.SetService<Interface>(device);
    world.SetService<Headless>(std::move(device));
}

}  // namespace

void InstallHeadlessDevices(engine::World& world) {
    Offer<Vibrator>(world, std::make_shared<HeadlessVibrator>(world.trace(), world.log()));
    Offer<FlashlightBridge>(world,
                            std::make_shared<HeadlessFlashlightBridge>(world.trace(), world.log()));
    Offer<Toast>(world, std::make_shared<HeadlessToast>(world.trace()));
    Offer<Reachability>(world, std::make_shared<HeadlessReachability>(world.trace()));
}

}  // namespace platform
