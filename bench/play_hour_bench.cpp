#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/Trace.h"

// An hour of game time played from a shipped scenario, as the headless runner plays it, in a
// process of its own so its peak memory is its own. The same scenario stopped after five
// minutes gives the memory it starts from: an hour must end within a few megabytes of it.

namespace {

struct Played {
    double wallSeconds = 0;
    double gameSeconds = 0;
    double peakMegabytes = 0;
};

/// Plays the scenario for at most `gameSeconds` in a child process.
Played PlayInChild(const std::string& scenario, double gameSeconds) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/scenarios/" + scenario);
        const auto steps = app::ParseScenario(in);
        app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
        // Every entry is formatted as the runner prints it, and none is kept.
        std::size_t entries = 0;
        std::size_t bytes = 0;
        game.world().trace().SetSink([&entries, &bytes](const engine::TraceEntry& entry) {
            ++entries;
            bytes += entry.ToJsonLine().size() + 1;
        });
        game.world().trace().KeepNothing();
        game.world().log().KeepRecent(256);
        const auto start = std::chrono::steady_clock::now();
        game.Start();
        app::ScenarioRunner runner(game.world(), 1.0 / 60);
        runner.StopAt(gameSeconds);
        runner.Run(steps);
        const double played[2] = {
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            game.world().time().time()};
        const ssize_t written = write(pipeEnds[1], played, sizeof played);
        _exit(written == sizeof played && entries > 0 && bytes > entries ? 0 : 1);
    }
    close(pipeEnds[1]);
    double played[2] = {0, 0};
    const ssize_t got = read(pipeEnds[0], played, sizeof played);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got != sizeof played || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return {played[0], played[1], static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void PlayAnHour(benchmark::State& state, const std::string& scenario) {
    Played hour;
    Played fiveMinutes;
    for (auto _ : state) {
        hour = PlayInChild(scenario, 3600);
        fiveMinutes = PlayInChild(scenario, 300);
        state.SetIterationTime(hour.wallSeconds);
    }
    if (hour.gameSeconds <= 0 || fiveMinutes.gameSeconds <= 0) {
        state.SkipWithError("the scenario did not play");
        return;
    }
    state.counters["wall_s_per_game_hour"] = hour.wallSeconds * 3600 / hour.gameSeconds;
    state.counters["game_s"] = hour.gameSeconds;
    state.counters["peak_MB"] = hour.peakMegabytes;
    state.counters["peak_MB_after_5_min"] = fiveMinutes.peakMegabytes;
    state.counters["peak_growth_MB"] = hour.peakMegabytes - fiveMinutes.peakMegabytes;
}

void LightSaberHeldForAnHour(benchmark::State& state) {
    PlayAnHour(state, "saber_hour.txt");
}
void PistolOnAutomaticForAnHour(benchmark::State& state) {
    PlayAnHour(state, "pistol_hour.txt");
}
BENCHMARK(LightSaberHeldForAnHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PistolOnAutomaticForAnHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
