#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/SettingsStore.h"

namespace engine {

class Clock;
class Log;

/// Stored settings that keep the game playing when the file cannot be written (locked by
/// another process, disk full, an I/O error). It stands in front of the durable store:
///
/// - A write goes straight through while the durable store takes writes; then it is durable
///   when Set returns, as the durable store promises.
/// - A write the durable store refuses (it throws std::runtime_error) is kept in memory, and so
///   is every later write while any is waiting, in the order they came. Get answers from the
///   waiting writes first, so the game reads what it wrote.
/// - The waiting writes are tried again, oldest first and stopping at the first that fails,
///   with every later write and once kRetrySeconds of real time have passed since the last
///   try (Update, called every frame). Real time, because a paused game clock must not stop
///   them.
/// - The trouble is reported once, when the first write fails: one error line on the log and
///   the failure callback (the game shows a toast). Tries that fail again say nothing more; once
///   everything waiting is written an info line says so, and a later failure is new trouble,
///   reported again.
/// - Closing tries once more and reports on the log what could not be written.
///
/// A waiting write is not durable: if the process dies before a try succeeds, the writes made
/// while the file could not be written are lost (those before stay).
class RetryingSettingsStore final : public SettingsStore {
public:
    static constexpr double kRetrySeconds = 1.0;

    /// `durable`, `clock` and `log` must outlive the store.
    RetryingSettingsStore(SettingsStore& durable, const Clock& clock, Log& log);
    ~RetryingSettingsStore() override;
    RetryingSettingsStore(const RetryingSettingsStore&) = delete;
    RetryingSettingsStore& operator=(const RetryingSettingsStore&) = delete;

    /// The latest waiting value of `key`, else the durable store's (whose read errors pass
    /// through).
    std::optional<std::int32_t> Get(const std::string& key) const override;
    /// Never throws for a write the durable store refuses: keeps it as described above.
    void Set(const std::string& key, std::int32_t value) override;

    /// Tries the waiting writes when kRetrySeconds of real time have passed since the last try.
    void Update();
    /// Called once each time writes start to fail (not for the tries that fail after).
    void OnFailure(std::function<void()> callback) { onFailure_ = std::move(callback); }

    /// The durable store is known not to take writes from the start (whoever found that has
    /// reported it): the first refused write is then no news and reports nothing; the info
    /// line still comes once writes land.
    void StartFailing() { failing_ = true; }

    /// Writes kept in memory, not yet durable.
    std::size_t Waiting() const { return waiting_.size(); }

private:
    bool TryWaiting();

    SettingsStore& durable_;
    const Clock& clock_;
    Log& log_;
    std::function<void()> onFailure_;
    std::deque<std::pair<std::string, std::int32_t>> waiting_;
    std::string lastError_;
    double nextTry_ = 0;
    bool failing_ = false;
};

}  // namespace engine
