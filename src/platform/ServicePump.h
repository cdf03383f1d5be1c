#pragma once

#include <memory>
#include <vector>

#include "engine/WorldSystem.h"

namespace engine {
class Clock;
}

namespace platform {

/// A device service that lives by the world's clock: the simulated ad network delivers what is
/// due, the analytics services finish their checks and write their log.
class TimedService {
public:
    virtual ~TimedService() = default;
    /// The frame has reached `realNow` seconds of real time. Called after the waiting routines
    /// and tweens, just before the frame runs the work posted from other threads, so a report
    /// delivered here is handled in this same frame.
    virtual void Advance(double realNow) = 0;
    /// The frame is over.
    virtual void EndFrame() {}
};

/// Steps the timed device services with the world's real time, once a frame, in the order they
/// were added.
class ServicePump : public engine::WorldSystem {
public:
    explicit ServicePump(const engine::Clock& clock) : clock_(clock) {}

    void Add(std::shared_ptr<TimedService> service) { services_.push_back(std::move(service)); }

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void Render() override;

private:
    const engine::Clock& clock_;
    std::vector<std::shared_ptr<TimedService>> services_;
};

}  // namespace platform
