#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

/// A thread of a device service of its own, on which the service tells the game what happened
/// (an ad loaded, a check finished), as a phone's SDKs do. The frame loop hands it the reports
/// that are due and waits until it has delivered them: the reports really come from another
/// thread, yet each lands in the frame it was due in, so a run is the same every time.
///
/// Where the game is built without threads (WebAssembly without shared memory), the reports
/// are handed over on the frame loop's own thread: the hand-over waits for them anyway, so
/// what the game sees is the same.
class DeliveryThread {
public:
    DeliveryThread();
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    /// Runs `jobs` on the thread, in order, and returns once all of them have run. The list is
    /// left empty (its room is kept for the next batch).
    void RunAndWait(std::vector<std::function<void()>>& jobs);

private:
#ifndef PRANK_NO_THREADS
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>>* batch_ = nullptr;
    bool stop_ = false;
    std::thread thread_;
#endif
};

}  // namespace platform
