/*
 * Turns the GameAnalytics enums for ad actions, ad types and progression statuses into text. Each
 * function returns a string literal, which lives for the whole run and must not be freed.
 */
#include "platform/Analytics.h"

namespace platform {

const char* GAAdActionName(GAAdAction action) {
    // There is no default case, so compilers can warn when a new action is left out.
    switch (action) {
        case GAAdAction::Undefined:
            return "Undefined";
        case GAAdAction::Clicked:
            return "Clicked";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Request:
            return "Request";
        case GAAdAction::Loaded:
            return "Loaded";
    }
    // A value outside the enumerators gets the same text as Undefined, so a caller cannot tell the
    // two apart by name.
    return "Undefined";
}

const char* GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::Undefined:
            return "Undefined";
        case GAAdType::Video:
            return "Video";
        case GAAdType::RewardedVideo:
            return "RewardedVideo";
        case GAAdType::Playable:
            return "Playable";
        case GAAdType::Interstitial:
            return "Interstitial";
        case GAAdType::OfferWall:
            return "OfferWall";
        case GAAdType::Banner:
            return "Banner";
        case GAAdType::AppOpen:
            return "AppOpen";
        // The text matches the enumerator's spelling, unlike AdKindName, which calls its medium
        // rectangle "mrec".
        case GAAdType::MrecBanner:
            return "MrecBanner";
    }
    return "Undefined";
}

const char* GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Undefined:
            return "Undefined";
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    // Keeps the function returning a valid string even for a status made by a cast from an
    // unlisted number.
    return "Undefined";
}

}  // namespace platform
