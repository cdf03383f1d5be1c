/*
 * Wires one set of local ad and analytics services into a world. The same shared objects are
 * offered as services and, where they need stepping, handed to the pump that runs on the world's
 * clock.
 */
#include "platform/AdServices.h"

#include <memory>

#include "engine/Trace.h"
#include "engine/World.h"
#include "platform/EventLog.h"
#include "platform/HeadlessScreenSettings.h"
#include "platform/LocalFirebaseAnalytics.h"
#include "platform/OfferService.h"
#include "platform/ServicePump.h"
#include "platform/SimulatedAdNetwork.h"

namespace platform {

void InstallAdServices(engine::World& world, const AdServicesOptions& options) {
    // Created first because both analytics services are built on it; if this throws, none of the
    // services has been offered to the world yet.
    auto log =
        std::make_shared<EventLog>(options.eventLogFile, world.time(), world.trace(), &world.log());
    auto network = std::make_shared<SimulatedAdNetwork>(world.time(), world.trace(), options.seed);
    auto firebase = std::make_shared<LocalFirebaseAnalytics>(world.time(), *log);
    auto gameAnalytics = std::make_shared<LocalGameAnalytics>(*log);
    OfferService<AdNetwork, SimulatedAdNetwork>(world, network);
    // A full-screen ad takes the phone's touches and motion, as it does on a phone.
    world.input().SetCoveredQuery([shown = std::weak_ptr<SimulatedAdNetwork>(network)] {
        // The query holds the network weakly, so it does not keep it alive; once the network is
        // gone, input counts as uncovered.
        const auto now = shown.lock();
        return now && now->showing().has_value();
    });
    OfferService<FirebaseAnalytics, LocalFirebaseAnalytics>(world, firebase);
    OfferService<GameAnalytics, LocalGameAnalytics>(world, gameAnalytics);
    world.SetService<EventLog>(log);
    OfferService<ScreenSettings, HeadlessScreenSettings>(
        world, std::make_shared<HeadlessScreenSettings>(world.trace()));

    ServicePump& pump = world.AddSystem<ServicePump>(world.time());
    pump.Add(network);
    pump.Add(firebase);
    pump.Add(log);
}

// A bare file name has an empty parent path, so the result is then just "events.db", relative to
// the working directory.
std::filesystem::path EventLogBeside(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "events.db";
}

}  // namespace platform
