#pragma once

#include <iosfwd>

#include "engine/WorldSystem.h"

namespace app {

/// Reports the start-up time (StartupTimer) when the world finishes its first frame, for
/// runs that draw nothing.
class FirstFrameReport : public engine::WorldSystem {
public:
    explicit FirstFrameReport(std::ostream& out) : out_(out) {}

    void Render() override;

private:
    std::ostream& out_;
    bool done_ = false;
};

}  // namespace app
