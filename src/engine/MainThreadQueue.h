#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the frame loop from other threads (the ad network's reports). Post may be
/// called from any thread; the world runs what was posted once a frame, on its own thread.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    /// Runs everything posted so far, in order; work posted meanwhile waits for the next frame.
    void RunPending();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
