#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    std::filesystem::path scenario;  // empty: the demo scenario
    std::filesystem::path contentDir;
    std::filesystem::path prefsFile;  // empty: the player's own (--prefs "" is refused)
    bool memoryPrefs = false;
    /// The analytics event log; empty: beside the stored settings (in memory with memoryPrefs).
    std::filesystem::path eventsFile;
    std::uint64_t seed = 1;
    double fps = 60;
    bool help = false;
    bool verbose = false;
    /// Print the time from start to the first frame on standard error.
    bool timings = false;
    /// A PNG of the frame at `screenshotAt` seconds of the scenario (default: its end).
    std::filesystem::path screenshot;
    std::optional<double> screenshotAt;
    /// Where the scenario's `screenshot` steps write a file named by a relative path; made
    /// when missing, with the path's own folders. An absolute path is written as it stands.
    std::filesystem::path shotsDir = "shots";
    /// A WAV file of everything the mixer plays during the run.
    std::filesystem::path audioOut;
    /// End the scenario early, before its first step that starts at or after this game time.
    std::optional<double> stopAt;
    /// The headless screen in pixels, portrait.
    int width = 1080;
    int height = 1920;
};

/// Reads the arguments (without the program name). Throws std::invalid_argument with a
/// message fit for the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The text of --help.
std::string Usage();

}  // namespace app
