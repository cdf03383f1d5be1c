#pragma once

#include "platform/Reachability.h"

namespace engine {
class Trace;
}  // namespace engine

namespace platform {

/// Reachability a test or a scenario sets. Each change is recorded as "reachability"
/// {"state"} with the state's name; setting the state it already has records nothing.
class HeadlessReachability : public Reachability {
public:
    explicit HeadlessReachability(
        engine::Trace& trace,
        NetworkReachability initial = NetworkReachability::ReachableViaLocalAreaNetwork)
        : trace_(trace), state_(initial) {}

    NetworkReachability Current() const override { return state_; }
    void Set(NetworkReachability state);

private:
    engine::Trace& trace_;
    NetworkReachability state_;
};

}  // namespace platform
