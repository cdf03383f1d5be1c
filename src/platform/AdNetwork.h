#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/AdFormat.h"

namespace platform {

/// A screen anchor of a banner view, numbered as the network numbers them: Top 0, Bottom 1,
/// TopLeft 2, TopRight 3, BottomLeft 4, BottomRight 5, Center 6.
using AdAnchor = int;

/// Whether the app is in front of the player, as the network's app-state notifier says.
enum class AppState { Background = 0, Foreground = 1 };

/// A view's size in density-independent points.
struct AdSize {
    int width = 0;
    int height = 0;
};

/// One ad object of the network; 0 is none.
using AdHandle = std::uint64_t;

/// Something the network tells about an ad or about itself, from its own thread.
struct AdReport {
    enum class Kind {
        Initialized,      // the network has started (ad 0)
        Loaded,           // the ad has loaded
        FailedToLoad,     // the ad could not load; `error` says why
        Opened,           // a full-screen ad is on screen
        FailedToPresent,  // a full-screen ad could not be shown; `error` says why
        Closed,           // the player closed a full-screen ad
        RewardEarned,     // the player watched a rewarded ad to its end
        Paid,             // an impression earned `valueMicros` of `currency`
        AppStateChanged,  // the app went to the background or came back (ad 0)
    };
    Kind kind = Kind::Initialized;
    AdHandle ad = 0;
    AdFormat format = AdFormat::Banner;
    std::string error;
    std::int64_t valueMicros = 0;
    std::string currency;
    AppState state = AppState::Foreground;
};

const char* AdReportKindName(AdReport::Kind kind);

/// Hears the network's reports. It is called on the network's own thread, never on the frame
/// loop: whatever it does there must be safe from another thread (posting to the frame loop).
using AdReportHandler = std::function<void(const AdReport&)>;

/// The ad network's SDK, as the game's ad adapter uses it. Every call is made on the frame loop
/// and returns at once; what happens afterwards comes back as reports.
class AdNetwork {
public:
    /// Banner width that spans the whole screen.
    static constexpr int kFullWidth = -1;

    virtual ~AdNetwork() = default;

    /// Where the reports go from now on.
    virtual void SetReportHandler(AdReportHandler handler) = 0;
    /// A default request configuration: nothing set.
    virtual void SetRequestConfiguration() = 0;
    /// Starts the network; Initialized is reported once.
    virtual void Initialize() = 0;
    /// The anchored adaptive banner size for a width in points (kFullWidth: the screen's).
    virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;
    /// Creates an ad of `format` (a served one) for the ad unit and loads it with a fresh default
    /// request; it exists at once, Loaded or FailedToLoad comes later. A banner or medium rectangle
    /// is a view at `anchor` of `size` that shows itself when loaded unless hidden.
    virtual AdHandle Load(AdFormat format, const std::string& adUnit, AdAnchor anchor,
                          AdSize size) = 0;
    /// The ad has loaded and has not been used up.
    virtual bool IsLoaded(AdHandle ad) const = 0;
    /// A view: shows it (at once, or when it loads). A full-screen ad: puts it on screen.
    virtual void Show(AdHandle ad) = 0;
    virtual void Hide(AdHandle ad) = 0;
    virtual void SetPosition(AdHandle ad, AdAnchor anchor) = 0;
    /// Forgets the ad; nothing more is reported about it.
    virtual void Destroy(AdHandle ad) = 0;
    /// What the network answered when the ad was asked for, for diagnostics.
    virtual std::string ResponseInfo(AdHandle ad) const = 0;
    /// Reports AppStateChanged from now on.
    virtual void SubscribeAppState() = 0;
    /// The app went to the background or came back; the network's notifier passes it on.
    virtual void NotifyAppState(AppState state) = 0;
};

}  // namespace platform
