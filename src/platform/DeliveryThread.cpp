/*
 * Runs a caller's jobs on a second thread while the caller blocks, or directly on the calling
 * thread when PRANK_NO_THREADS is defined. batch_ is the handshake: RunAndWait sets it under the
 * mutex, and Loop sets it back to null once the jobs have run, which releases the caller.
 */
#include "platform/DeliveryThread.h"

namespace platform {

#ifdef PRANK_NO_THREADS

DeliveryThread::DeliveryThread() = default;
DeliveryThread::~DeliveryThread() = default;

void DeliveryThread::RunAndWait(std::vector<std::function<void()>>& jobs) {
    for (auto& job : jobs) {
        job();
    }
    jobs.clear();
}

#else

// thread_ is declared last, so the mutex, conditions and flags exist before Loop starts using
// them.
DeliveryThread::DeliveryThread() : thread_([this] { Loop(); }) {}

DeliveryThread::~DeliveryThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DeliveryThread::RunAndWait(std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) {
        return;
    }
    std::unique_lock lock(mutex_);
    // There is room for one batch, so calls must not overlap.
    batch_ = &jobs;
    wake_.notify_one();
    done_.wait(lock, [this] { return batch_ == nullptr; });
    jobs.clear();
}

void DeliveryThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || batch_ != nullptr; });
        if (batch_ == nullptr) {
            return;  // stopped with nothing left to deliver
        }
        std::vector<std::function<void()>>& jobs = *batch_;
        // The caller stays blocked until batch_ is null again, so the list can be read without the
        // lock.
        lock.unlock();
        for (auto& job : jobs) {
            job();
        }
        lock.lock();
        batch_ = nullptr;
        done_.notify_one();
    }
}

#endif

}  // namespace platform
