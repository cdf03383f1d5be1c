/*
 * Gives each kind of ad report a fixed text label through a plain switch.
 */
#include "platform/AdNetwork.h"

namespace platform {

const char* AdReportKindName(AdReport::Kind kind) {
    using K = AdReport::Kind;
    switch (kind) {
        case K::Initialized:
            return "initialized";
        case K::Loaded:
            return "loaded";
        case K::FailedToLoad:
            return "failedToLoad";
        case K::Opened:
            return "opened";
        case K::FailedToPresent:
            return "failedToPresent";
        case K::Closed:
            return "closed";
        case K::RewardEarned:
            return "rewardEarned";
        case K::Paid:
            return "paid";
        case K::AppStateChanged:
            return "appState";
    }
    // Reached only by a number outside the enum, such as a cast one, since every named kind
    // returns above.
    return "?";
}

}  // namespace platform
