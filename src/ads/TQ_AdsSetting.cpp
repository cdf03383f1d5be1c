/*
 * Ties each ad setting to its name in the settings file and turns bad values away in two stages.
 * While fields are read, the setters built by IdList, Seconds and the appID accessor throw
 * engine::FieldError for a value they refuse, before touching the record. Check then looks at the
 * finished record for what a setter cannot see, such as a time that was left out. Both id tests
 * share IsNetworkId and differ only in the separator they pass.
 */
#include "ads/TQ_AdsSetting.h"

#include <cctype>
#include <functional>

namespace {

using Setting = TQ_AdsSetting;

// The prefix is 11 characters long, so a full id has 11 + 16 + 1 + 10 = 38 characters and its
// separator sits at index 27. The length is compared first, which keeps every index used below
// inside the string.
bool IsNetworkId(const std::string& id, char separator) {
    static const std::string prefix = "ca-app-pub-";
    if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        // The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte
        // can be.
        const bool digit = std::isdigit(static_cast<unsigned char>(id[i])) != 0;
        // Index 27 must hold the separator and the other positions a digit, so an id with '~'
        // there fails when '/' is asked for.
        if (i == prefix.size() + 16 ? id[i] != separator : !digit) {
            return false;
        }
    }
    return true;
}

/// A list of ad-unit ids; an empty entry stays allowed (that request is simply not made).
void IdList(engine::BasicDescriber<Setting>& d, const char* name,
            std::vector<std::string> Setting::*member) {
    // The setter takes its own copy of the list, and the message names the entry by its zero-based
    // index: a bad second id is reported as "[1]".
    d.Accessor<std::vector<std::string>>(
        name, [member](const Setting& s) { return s.*member; },
        [member](Setting& s, std::vector<std::string> ids) {
            for (std::size_t i = 0; i < ids.size(); ++i) {
                if (!ids[i].empty() && !Setting::IsAdUnitId(ids[i])) {
                    throw engine::FieldError("[" + std::to_string(i) + "]: \"" + ids[i] +
                                             "\" is no ad-unit id (ca-app-pub-<16 digits>/<10 "
                                             "digits>)");
                }
            }
            // Reached only when all entries passed, so one bad id leaves the old list whole.
            s.*member = std::move(ids);
        });
}

// Both ends of the range are allowed: with `lowest` 1, the values 1 and 3600 are stored while 0
// and 3601 are refused. `member` and `lowest` are captured by value, since they are locals of this
// call.
void Seconds(engine::BasicDescriber<Setting>& d, const char* name, std::int32_t Setting::*member,
             int lowest) {
    d.Accessor<int>(
        name, [member](const Setting& s) { return static_cast<int>(s.*member); },
        [member, lowest](Setting& s, int value) {
            if (value < lowest || value > Setting::kLongestSeconds) {
                throw engine::FieldError("must be from " + std::to_string(lowest) + " to " +
                                         std::to_string(Setting::kLongestSeconds) +
                                         " seconds, not " + std::to_string(value));
            }
            s.*member = value;
        });
}

// Center is taken as the highest position; an enumerator with a larger value would be refused
// until this bound is moved.
bool IsPosition(AdScreenPosition p) {
    const int v = static_cast<int>(p);
    return v >= 0 && v <= static_cast<int>(AdScreenPosition::Center);
}

}  // namespace

bool TQ_AdsSetting::IsAdUnitId(const std::string& id) {
    return IsNetworkId(id, '/');
}

bool TQ_AdsSetting::IsAppId(const std::string& id) {
    return IsNetworkId(id, '~');
}

void TQ_AdsSetting::Describe(engine::BasicDescriber<TQ_AdsSetting>& d) {
    d.Accessor<std::string>(
        "appID", [](const Setting& s) { return s.appID; },
        [](Setting& s, std::string id) {
            // An empty id passes, so the application id may be left blank.
            if (!id.empty() && !IsAppId(id)) {
                throw engine::FieldError("\"" + id +
                                         "\" is no application id (ca-app-pub-<16 digits>~<10 "
                                         "digits>)");
            }
            s.appID = std::move(id);
        });
    IdList(d, "bannerIds", &Setting::bannerIds);
    IdList(d, "interstitialIds", &Setting::interstitialIds);
    IdList(d, "rewardedIds", &Setting::rewardedIds);
    IdList(d, "appOpenIds", &Setting::appOpenIds);
    IdList(d, "mrecIds", &Setting::mrecIds);
    d.Field("TestAds", &Setting::TestAds);
    d.Field("PlayIdleInterstital", &Setting::PlayIdleInterstital);
    d.Field("AutoplayInterstitial", &Setting::AutoplayInterstitial);
    d.Field("ShowAppOpenOnStart", &Setting::ShowAppOpenOnStart);
    d.Field("Logs", &Setting::Logs);
    d.Field("showDebugOnToast", &Setting::showDebugOnToast);
    d.Field("SendFireBasePaidEvent", &Setting::SendFireBasePaidEvent);
    d.Field("SendFireBaseEvent", &Setting::SendFireBaseEvent);
    d.Field("SendGAAdsEvent", &Setting::SendGAAdsEvent);
    d.Field("SendGAEvent", &Setting::SendGAEvent);
    d.Field("DisableRewardedBtnifAdIsNotAvailable", &Setting::DisableRewardedBtnifAdIsNotAvailable);
    // An idle or auto-play time of 0 would try an ad every frame; a gap of 0 is allowed.
    Seconds(d, "IdleAdTime", &Setting::IdleAdTime, 1);
    Seconds(d, "InterAdGap", &Setting::InterAdGap, 0);
    Seconds(d, "AutoAdTimer", &Setting::AutoAdTimer, 1);
    // The width and the two positions have no range test of their own here; Check covers them.
    d.Field("StartingBannerWidth", &Setting::StartingBannerWidth);
    d.Field("BannerPos", &Setting::BannerPos);
    d.Field("MrecPos", &Setting::MrecPos);
    d.Field("adLoadingIcon", &Setting::adLoadingIcon);
}

// Reports the first problem found and stops, so a file with several needs several runs to show
// them all. InterAdGap is not tested, because its lowest allowed value, 0, is also its default.
std::optional<engine::RecordProblem> TQ_AdsSetting::Check(const TQ_AdsSetting& s) {
    if (!IsPosition(s.BannerPos)) {
        return engine::RecordProblem{"BannerPos", "no screen position"};
    }
    if (!IsPosition(s.MrecPos)) {
        return engine::RecordProblem{"MrecPos", "no screen position"};
    }
    // Left out of the file, these would stay 0; the ranges of their fields refuse 0 as well.
    if (s.IdleAdTime < 1) {
        return engine::RecordProblem{"IdleAdTime", "is missing"};
    }
    if (s.AutoAdTimer < 1) {
        return engine::RecordProblem{"AutoAdTimer", "is missing"};
    }
    if (s.StartingBannerWidth != BannerWidth::Full && s.StartingBannerWidth != BannerWidth::Half) {
        return engine::RecordProblem{"StartingBannerWidth", "must be Full or Half"};
    }
    return std::nullopt;
}
