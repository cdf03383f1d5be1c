/*
 * Puts an in-memory queue in front of a durable settings store. Set queues a write and tries to
 * drain the queue at once; after a failure, Update tries again when the wait is over, and the
 * destructor tries one last time. Get looks in the queue first, so callers see their own unsaved
 * writes.
 */
#include "engine/RetryingSettingsStore.h"

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

RetryingSettingsStore::RetryingSettingsStore(SettingsStore& durable, const Clock& clock, Log& log)
    : durable_(durable), clock_(clock), log_(log) {}

RetryingSettingsStore::~RetryingSettingsStore() {
    if (waiting_.empty()) {
        return;
    }
    try {
        if (TryWaiting()) {
            return;
        }
        const auto& [key, value] = waiting_.front();
        const std::string what =
            waiting_.size() == 1
                ? "a stored-setting write is lost ('" + key + "' = " + std::to_string(value) + ")"
                : std::to_string(waiting_.size()) + " stored-setting writes are lost ('" + key +
                      "' = " + std::to_string(value) + " and those after it)";
        log_.Error(what + ": the last try, on closing, failed too: " + lastError_);
    } catch (...) {
        // Closing must not throw; the log line is all there is to tell.
    }
}

std::optional<std::int32_t> RetryingSettingsStore::Get(const std::string& key) const {
    // Newest first: a key may wait several times, and its latest value must win.
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    return durable_.Get(key);
}

void RetryingSettingsStore::Set(const std::string& key, std::int32_t value) {
    // Queued behind older writes even when the store works, so an older value never overwrites a
    // newer one.
    waiting_.emplace_back(key, value);
    TryWaiting();
}

void RetryingSettingsStore::Update() {
    // The epsilon lets a frame that lands a rounding error short of the due time still try.
    if (!waiting_.empty() && clock_.realtimeSinceStartup() >= nextTry_ - Clock::kTimeEpsilon) {
        TryWaiting();
    }
}

bool RetryingSettingsStore::TryWaiting() {
    // Taken now because the queue is empty by the time the message needs it.
    const std::size_t count = waiting_.size();
    while (!waiting_.empty()) {
        const auto& [key, value] = waiting_.front();
        try {
            durable_.Set(key, value);
        } catch (const std::runtime_error& error) {
            nextTry_ = clock_.realtimeSinceStartup() + kRetrySeconds;
            lastError_ = error.what();
            // Logs and calls back once per run of failures, not on each retry.
            if (!failing_) {
                failing_ = true;
                log_.Error(std::string(error.what()) +
                           "; the game keeps it, and later writes, in memory and tries again "
                           "every second");
                if (onFailure_) {
                    onFailure_();
                }
            }
            return false;
        }
        // Removed only after Set returns, so a write that throws stays at the front for the next
        // try.
        waiting_.pop_front();
    }
    if (failing_) {
        failing_ = false;
        log_.Info("stored settings are written again: " + std::to_string(count) +
                  " waiting writes saved");
    }
    return true;
}

}  // namespace engine
