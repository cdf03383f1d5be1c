/*
 * Turns the program's arguments into a CommandLine, starting from that struct's defaults and
 * overwriting a field for each flag it meets. One loop walks the arguments; flags with a value
 * fetch it through a shared lambda, and numbers and sizes go through small parsers that check form
 * and range. Rules about pairs of flags are checked after the loop. Bad input throws
 * std::invalid_argument with a message that quotes what was given or names the flag, so the caller
 * gets either a complete result or none.
 */
#include "app/CommandLine.h"

#include <set>
#include <stdexcept>

#include "app/ScreenShape.h"

namespace app {

namespace {

// Checks the text before converting: digits only, so a sign, a space or a decimal point is
// refused, and at most 19 of them. The largest 19-digit number is below the 64-bit limit of
// 18446744073709551615, so std::stoull cannot overflow here.
std::uint64_t ParseSeed(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 19) {
        throw std::invalid_argument("--seed takes a whole number, not \"" + text + "\"");
    }
    return std::stoull(text);
}

// std::stod stops at the first character it cannot use and reports how far it got. For "60fps" it
// reads 60 with `used` at 2, which differs from the text's length of 5, so the value is refused.
double ParseFps(const std::string& text) {
    std::size_t used = 0;
    double fps = 0;
    try {
        fps = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The range test is written as a negation so that "nan", which std::stod accepts, fails it
    // too: every comparison with NaN is false. Text that made std::stod throw leaves fps at 0,
    // which is also out of range.
    if (used != text.size() || !(fps >= 1 && fps <= 1000)) {
        throw std::invalid_argument("--fps takes a number from 1 to 1000, not \"" + text + "\"");
    }
    return fps;
}

// Works as ParseFps does, but 0 is a valid answer here, so `seconds` starts at -1 to make a failed
// conversion fall outside the range. `flag` is used only in the message.
double ParseSeconds(const std::string& text, const char* flag, int most) {
    std::size_t used = 0;
    double seconds = -1;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !(seconds >= 0 && seconds <= most)) {
        throw std::invalid_argument(std::string(flag) + " takes seconds from 0 to " +
                                    std::to_string(most) + ", not \"" + text + "\"");
    }
    return seconds;
}

/// WxH in pixels, each side 1 to 8192.
void ParseSize(const std::string& text, CommandLine& line) {
    const std::size_t x = text.find('x');
    // Returns 0 for anything that isn't one to four digits, which the range check below then
    // refuses. The length limit keeps std::stoi from overflowing.
    auto side = [&](const std::string& part) {
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != part.npos) {
            return 0;
        }
        return std::stoi(part);
    };
    // Splits at the first x: "1080x1920" gives 1080 and 1920, while in "1x2x3" the second part is
    // "2x3", which isn't all digits and counts as 0.
    const int w = x == text.npos ? 0 : side(text.substr(0, x));
    const int h = x == text.npos ? 0 : side(text.substr(x + 1));
    if (w < 1 || h < 1 || w > 8192 || h > 8192) {
        throw std::invalid_argument("--size takes WIDTHxHEIGHT in pixels (1 to 8192 each), not \"" +
                                    text + "\"");
    }
    // Asked only once both sides are known to be at least 1. The line's width and height are set
    // after this, so a refused size changes neither.
    if (!ScreenShape::Supported(w, h)) {
        throw std::invalid_argument("--size takes a portrait screen from 3:4 to 9:22, not \"" +
                                    text + "\"");
    }
    line.width = w;
    line.height = h;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Holds the flags that start with two dashes; "-h" isn't tracked and may be repeated.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A flag given twice is a script's mistake: which of the two was meant is a guess.
        if (arg.rfind("--", 0) == 0 && !seen.insert(arg).second) {
            throw std::invalid_argument(arg + " is given twice");
        }
        // Takes the next argument and moves the loop's index past it, so a value is never read as
        // a flag itself. In "--seed --fps" the text "--fps" becomes the seed's value and ParseSeed
        // refuses it. `arg` stays bound to the flag after the index moves, so the messages name
        // the right one.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            const std::string& given = args[++i];
            // An empty path or number would quietly mean the default, or nothing at all.
            if (given.empty() && arg != "--prefs") {
                throw std::invalid_argument(arg + " takes a value, not an empty one");
            }
            return given;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still throws.
            line.help = true;
        } else if (arg == "--scenario") {
            line.scenario = value();
        } else if (arg == "--content") {
            line.contentDir = value();
        } else if (arg == "--prefs") {
            line.prefsFile = value();
            // An empty path would quietly mean the player's own settings file.
            if (line.prefsFile.empty()) {
                throw std::invalid_argument(
                    "--prefs takes the path of a settings file, not an empty one (without "
                    "--prefs the game uses the player's own)");
            }
        } else if (arg == "--events") {
            line.eventsFile = value();
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--timings") {
            line.timings = true;
        } else if (arg == "--memory-prefs") {
            line.memoryPrefs = true;
        } else if (arg == "--seed") {
            line.seed = ParseSeed(value());
        } else if (arg == "--fps") {
            line.fps = ParseFps(value());
        } else if (arg == "--screenshot") {
            line.screenshot = value();
        } else if (arg == "--shots") {
            line.shotsDir = value();
        } else if (arg == "--audio-out") {
            line.audioOut = value();
        } else if (arg == "--at") {
            line.screenshotAt = ParseSeconds(value(), "--at", 3600);
        } else if (arg == "--size") {
            ParseSize(value(), line);
        } else if (arg == "--stop-at") {
            line.stopAt = ParseSeconds(value(), "--stop-at", 86400);
        } else {
            throw std::invalid_argument("unknown argument \"" + arg + "\" (see --help)");
        }
    }
    // Checked after the loop so the flags may come in either order. The time is an optional, so
    // "--at 0" counts as given.
    if (line.screenshotAt && line.screenshot.empty()) {
        throw std::invalid_argument("--at needs --screenshot");
    }
    // Game opens the in-memory store before it looks at a path, so a path given along with it
    // would go unused.
    if (line.memoryPrefs && !line.prefsFile.empty()) {
        throw std::invalid_argument("--prefs and --memory-prefs exclude each other");
    }
    return line;
}

std::string Usage() {
    return "usage: prank [options]\n"
           "  --scenario FILE   run a scenario headless and print the trace as JSON lines\n"
           "                    (without it, --screenshot and --audio-out: the game in a window)\n"
           "  --seed N          seed of the game's chance; the same seed replays the same run\n"
           "  --prefs PATH      stored settings file (default: the user's data folder)\n"
           "  --memory-prefs    keep stored settings in memory only\n"
           "  --events PATH     analytics event log (default: events.db beside the settings)\n"
           "  --content DIR     content folder (default: the one the game was built with)\n"
           "  --fps N           frames per second of a headless run (default 60)\n"
           "  --size WxH        the headless screen in pixels, portrait (default 1080x1920)\n"
           "  --screenshot PNG  write a picture of the frame at the end of the scenario\n"
           "  --at SECONDS      ... or at this many seconds into it instead\n"
           "  --shots DIR       folder of the scenario's screenshot steps, made when missing\n"
           "                    (default: shots in the working folder)\n"
           "  --stop-at SECONDS end the scenario before its first step that starts at or\n"
           "                    after this much game time\n"
           "  --audio-out WAV   write what the game plays during the run to a WAV file\n"
           "                    (16-bit stereo, 48 kHz), as long as the run's time\n"
           "  --verbose         also print the engine log's info lines on standard error\n"
           "  --timings         print \"first frame after N ms\" on standard error\n";
}

}  // namespace app
