/*
 * Stores a new network state and traces the change, leaving repeated states out of the trace.
 */
#include "platform/HeadlessReachability.h"

#include "engine/Trace.h"

namespace platform {

void HeadlessReachability::Set(NetworkReachability state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    trace_.Record("reachability", {{"state", NetworkReachabilityName(state)}});
}

}  // namespace platform
