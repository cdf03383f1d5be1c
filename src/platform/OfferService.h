#pragma once

#include <memory>
#include <utility>

#include "engine/World.h"

namespace platform {

/// Puts one service object in the world under two names: the interface the game asks for and
/// the type it is also found by (the headless stand-in's, which tests and the window look up).
template <class Interface, class As, class Service>
void OfferService(engine::World& world, std::shared_ptr<Service> service) {
    world.SetService<Interface>(service);
    world.SetService<As>(std::move(service));
}

}  // namespace platform
