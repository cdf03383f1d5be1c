#include "app/HeadlessRun.h"

#include <algorithm>
#include <fstream>
#include <ostream>

#include "app/App.h"
#include "app/AudioRecorder.h"
#include "app/FirstFrameReport.h"
#include "app/Game.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/StartupTimer.h"
#include "app/TimedScreenshot.h"
#include "engine/ContentError.h"
#include "engine/Trace.h"

namespace app {

namespace {
constexpr std::size_t kRecentLogLines = 256;
}  // namespace

int RunHeadless(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::filesystem::path content = ContentDirFor(line);
    const std::filesystem::path scenarioFile =
        line.scenario.empty() ? content / "scenarios" / "demo.txt" : line.scenario;

    std::vector<ScenarioStep> steps;
    {
        std::error_code ignored;
        if (std::filesystem::is_directory(scenarioFile, ignored)) {
            // A folder opens as a file that reads as nothing: an empty run that proves nothing.
            err << "error: the scenario " << scenarioFile.string() << " is a folder\n";
            return 2;
        }
        std::ifstream in(scenarioFile);
        if (!in) {
            err << "error: cannot read the scenario " << scenarioFile.string() << "\n";
            return 2;
        }
        try {
            steps = ParseScenario(in);
        } catch (const ScenarioError& e) {
            err << "error: " << scenarioFile.string() << ": " << e.what() << "\n";
            return 2;
        }
    }
    if (!line.eventsFile.empty()) {
        // A path named on the command line that can never hold a file is the caller's mistake;
        // trouble the game meets with its own path is played through without the log.
        std::error_code ignored;
        const std::filesystem::path folder = line.eventsFile.parent_path();
        std::string why;
        if (std::filesystem::is_directory(line.eventsFile, ignored)) {
            why = "it is a folder";
        } else if (!folder.empty() && std::filesystem::exists(folder, ignored) &&
                   !std::filesystem::is_directory(folder, ignored)) {
            why = folder.string() + " is not a folder";
        }
        if (!why.empty()) {
            err << "error: cannot open the event log " << line.eventsFile.string() << ": " << why
                << "\n";
            return 2;
        }
    }
    if (!line.screenshot.empty()) {
        try {
            TimedScreenshot::CheckWritable(line.screenshot);
        } catch (const std::runtime_error& e) {
            err << "error: " << e.what() << "\n";
            return 2;
        }
    }

    try {
        Game game(GameOptionsFor(line));
        // With a picture in the run, the first frame that counts is the first one drawn.
        const bool takesPicture =
            !line.screenshot.empty() ||
            std::any_of(steps.begin(), steps.end(),
                        [](const ScenarioStep& step) { return step.entry->drawsFrame; });
        const bool timePicture = line.timings && takesPicture;
        game.world().trace().SetSink([&out, &err, timePicture](const engine::TraceEntry& entry) {
            out << entry.ToJsonLine() << "\n";
            if (timePicture && entry.event == "screenshot") {
                StartupTimer::ReportFirstFrame(err);
            }
        });
        // Every entry is printed as it comes; keeping them too would grow without end. The
        // log goes to standard error; a few of its last lines are enough to keep.
        game.world().trace().KeepNothing();
        game.world().log().KeepRecent(kRecentLogLines);
        if (line.timings && !takesPicture) {
            game.world().AddSystem<FirstFrameReport>(err);
        }
        // Opened before anything runs, so a file that cannot be written stops the run at once.
        AudioRecorder* recorder = nullptr;
        if (!line.audioOut.empty()) {
            recorder = &game.world().AddSystem<AudioRecorder>(game.world(), content, line.audioOut);
        }
        game.Start();
        TimedScreenshot* shot = nullptr;
        if (!line.screenshot.empty()) {
            shot = &game.world().AddSystem<TimedScreenshot>(game.world(), line.screenshot,
                                                            line.screenshotAt);
        }
        ScenarioRunner runner(game.world(), 1.0 / line.fps);
        runner.ShotsFolder(line.shotsDir);
        if (line.stopAt) {
            runner.StopAt(*line.stopAt);
        }
        try {
            runner.Run(steps);
            if (shot) {
                shot->Finish();
            }
            if (recorder) {
                recorder->Finish();
            }
        } catch (const ScenarioError& e) {
            out.flush();
            err << "error: " << scenarioFile.string() << ": " << e.what() << "\n";
            return 1;
        } catch (const std::runtime_error& e) {
            out.flush();
            err << "error: " << e.what() << "\n";
            return 1;
        }
    } catch (const engine::ContentError& e) {
        err << "error: content: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << "\n";
        return 2;
    }
    out.flush();
    return 0;
}

}  // namespace app
