#include "app/Scenario.h"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "ads/TQ_AdsSetting.h"
#include "platform/SimulatedAdNetwork.h"

namespace app {

namespace {

// A scenario is a check, not a soak: a step longer than this is a typing mistake.
constexpr double kLongestWait = 3600;
// Screen points are pixels and the accelerometer reads g: values past these are mistakes too,
// and they must fit the float they are handed on as.
constexpr double kFarthestPoint = 1e6;
constexpr double kStrongestG = 100;
// A word echoed in an error is cut to this many characters.
constexpr std::size_t kLongestEcho = 40;
constexpr long kMostFrames = 3600L * 1000;
// Enough for a day of play in short cycles.
constexpr long kMostRepeats = 1000000;
// What a whole run may take, repeats multiplied out: a day of game time (waits and holds), a
// day of frames at 60 a second, and steps enough for a day of one-frame taps. Nested repeats
// multiply, so without these a few short lines could ask for a run that never ends.
constexpr double kMostTotalSeconds = 86400;
constexpr double kMostTotalFrames = 86400.0 * 60;
constexpr double kMostTotalSteps = 86400.0 * 60;

// Adds up what the steps will cost when run; throws at the first step that goes past a bound.
class RunCost {
public:
    void Add(const ScenarioStep& step) {
        using K = ScenarioStep::Kind;
        const double times = times_.empty() ? 1 : times_.back();
        steps_ += times;
        if (step.kind == K::Wait || step.kind == K::Hold) {
            seconds_ += times * step.seconds;
        } else if (step.kind == K::Frames) {
            frames_ += times * static_cast<double>(step.count);
        }
        if (step.kind == K::Repeat) {
            times_.push_back(times * static_cast<double>(step.count));
        } else if (step.kind == K::End && !times_.empty()) {
            times_.pop_back();
        }
        if (steps_ > kMostTotalSteps) {
            throw std::invalid_argument("the scenario would run more than " +
                                        Whole(kMostTotalSteps) + " steps (repeats multiplied out)");
        }
        if (seconds_ > kMostTotalSeconds) {
            throw std::invalid_argument("the scenario would wait more than " +
                                        Whole(kMostTotalSeconds) +
                                        " s of game time (repeats multiplied out)");
        }
        if (frames_ > kMostTotalFrames) {
            throw std::invalid_argument("the scenario would run more than " +
                                        Whole(kMostTotalFrames) +
                                        " frames in frames steps (repeats multiplied out)");
        }
    }

private:
    static std::string Whole(double value) { return std::to_string(static_cast<long>(value)); }

    std::vector<double> times_;  // how often a step inside each open repeat runs
    double steps_ = 0;
    double seconds_ = 0;
    double frames_ = 0;
};

std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                throw std::invalid_argument("a quote is not closed");
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

double Number(const std::string& word, const char* what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must be a number, not " + Quote(word));
    }
    return value;
}

/// A number no farther from zero than `limit`.
double Within(const std::string& word, const char* what, double limit) {
    const double v = Number(word, what);
    if (std::fabs(v) > limit) {
        std::ostringstream bound;
        bound << limit;
        throw std::invalid_argument(std::string(what) + " must lie within " + bound.str() +
                                    " of 0, not " + Quote(word));
    }
    return v;
}

double NonNegative(const std::string& word, const char* what) {
    const double v = Number(word, what);
    if (v < 0) {
        throw std::invalid_argument(std::string(what) + " may not be negative");
    }
    return v;
}

long WholeNumber(const std::string& word, const char* what) {
    const double v = Number(word, what);
    if (v != std::floor(v) || std::fabs(v) > 1e15) {
        throw std::invalid_argument(std::string(what) + " must be a whole number, not " +
                                    Quote(word));
    }
    return static_cast<long>(v);
}

/// "ad close" and "ad watch" act on the ad on screen; "ad fail X" and "ad fill X" set how the
/// network answers a format ("banner", "mrec", "interstitial", "rewarded", "appopen") or one
/// ad unit (its id).
void ParseAdStep(const std::vector<std::string>& words, ScenarioStep& step) {
    const std::string& what = words[1];
    step.text = what;
    const bool acts = what == "close" || what == "watch";
    const bool rules = what == "fail" || what == "fill";
    if (!acts && !rules) {
        throw std::invalid_argument("an ad step is close, watch, fail or fill, not " + Quote(what));
    }
    if (acts && words.size() > 2) {
        throw std::invalid_argument("\"ad " + what + "\" takes nothing more");
    }
    if (rules) {
        if (words.size() < 3) {
            throw std::invalid_argument("\"ad " + what + "\" needs a format or an ad-unit id");
        }
        const std::string& key = words[2];
        if (!platform::SimulatedAdNetwork::KindFromName(key) && !TQ_AdsSetting::IsAdUnitId(key)) {
            throw std::invalid_argument(Quote(key) +
                                        " is no format (banner, mrec, interstitial, rewarded, "
                                        "appopen) and no ad-unit id");
        }
        step.argument = key;
    }
}

struct Shape {
    ScenarioStep::Kind kind;
    std::size_t minArgs;
    std::size_t maxArgs;
    const char* usage;
};

const std::map<std::string, Shape>& Shapes() {
    using K = ScenarioStep::Kind;
    static const std::map<std::string, Shape> shapes = {
        {"wait", {K::Wait, 1, 1, "wait SECONDS"}},
        {"frames", {K::Frames, 1, 1, "frames COUNT"}},
        {"press", {K::Press, 2, 2, "press X Y"}},
        {"move", {K::Move, 2, 2, "move X Y"}},
        {"release", {K::Release, 0, 0, "release"}},
        {"hold", {K::Hold, 3, 3, "hold X Y SECONDS"}},
        {"tap", {K::Tap, 2, 2, "tap X Y"}},
        {"shake", {K::Shake, 0, 1, "shake [G]"}},
        {"tilt", {K::Tilt, 1, 3, "tilt X [Y [Z]]"}},
        {"click", {K::Click, 1, 1, "click PATH"}},
        {"load", {K::Load, 1, 1, "load INDEX|NAME"}},
        {"setpref", {K::SetPref, 2, 2, "setpref KEY VALUE"}},
        {"getpref", {K::GetPref, 1, 1, "getpref KEY"}},
        {"print", {K::Print, 1, 1, "print TARGET"}},
        {"set", {K::Set, 2, 1000, "set TARGET VALUE"}},
        {"call", {K::Call, 1, 2, "call PATH:Component.Operation [ARGUMENT]"}},
        {"pause", {K::Pause, 0, 0, "pause"}},
        {"resume", {K::Resume, 0, 0, "resume"}},
        {"screenshot", {K::Screenshot, 1, 1, "screenshot FILE"}},
        {"repeat", {K::Repeat, 1, 1, "repeat COUNT"}},
        {"end", {K::End, 0, 0, "end"}},
        {"ad", {K::Ad, 1, 2, "ad close|watch|fail FORMAT|UNIT|fill FORMAT|UNIT"}},
        {"offline", {K::Offline, 0, 0, "offline"}},
        {"online", {K::Online, 0, 0, "online"}},
        {"back", {K::Back, 0, 0, "back"}},
    };
    return shapes;
}

ScenarioStep ParseStep(const std::vector<std::string>& words) {
    using K = ScenarioStep::Kind;
    auto shape = Shapes().find(words[0]);
    if (shape == Shapes().end()) {
        throw std::invalid_argument("unknown step " + Quote(words[0]));
    }
    const std::size_t args = words.size() - 1;
    if (args < shape->second.minArgs || args > shape->second.maxArgs) {
        throw std::invalid_argument("expected \"" + std::string(shape->second.usage) + "\"");
    }
    ScenarioStep step;
    step.kind = shape->second.kind;
    switch (step.kind) {
        case K::Wait:
            step.seconds = NonNegative(words[1], "the time");
            if (step.seconds > kLongestWait) {
                throw std::invalid_argument("a wait lasts at most an hour");
            }
            break;
        case K::Frames:
            step.count = WholeNumber(words[1], "the frame count");
            if (step.count < 1 || step.count > kMostFrames) {
                throw std::invalid_argument("the frame count must be from 1 to an hour of frames");
            }
            break;
        case K::Press:
        case K::Move:
        case K::Tap:
        case K::Hold:
            step.x = Within(words[1], "X", kFarthestPoint);
            step.y = Within(words[2], "Y", kFarthestPoint);
            if (step.kind == K::Hold) {
                step.seconds = NonNegative(words[3], "the time");
                if (step.seconds > kLongestWait) {
                    throw std::invalid_argument("a hold lasts at most an hour");
                }
            }
            break;
        case K::Shake:
            step.x = args ? NonNegative(words[1], "the strength") : 3.5;
            if (step.x > kStrongestG) {
                throw std::invalid_argument("a shake is at most 100 g");
            }
            break;
        case K::Tilt:
            step.x = Within(words[1], "X", kStrongestG);
            step.y = args > 1 ? Within(words[2], "Y", kStrongestG) : -1.0;
            step.z = args > 2 ? Within(words[3], "Z", kStrongestG) : 0.0;
            break;
        case K::Click:
        case K::Load:
        case K::GetPref:
        case K::Screenshot:
            step.text = words[1];
            break;
        case K::SetPref: {
            step.text = words[1];
            const long v = WholeNumber(words[2], "the value");
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                throw std::invalid_argument("the value must fit in 32 bits");
            }
            step.count = v;
            break;
        }
        case K::Print:
            step.target = ParseFieldTarget(words[1]);
            break;
        case K::Set:
            // The value is the rest of the line, so a list may be written with spaces.
            step.target = ParseFieldTarget(words[1]);
            step.text = words[2];
            for (std::size_t i = 3; i < words.size(); ++i) {
                step.text += " " + words[i];
            }
            break;
        case K::Call:
            step.target = ParseFieldTarget(words[1]);
            if (step.target.kind != FieldTarget::Kind::ObjectComponent) {
                throw std::invalid_argument("call needs PATH:Component.Operation");
            }
            step.argument = args > 1 ? words[2] : "";
            break;
        case K::Repeat:
            step.count = WholeNumber(words[1], "the count");
            if (step.count < 1 || step.count > kMostRepeats) {
                throw std::invalid_argument("a repeat runs from 1 to " +
                                            std::to_string(kMostRepeats) + " times");
            }
            break;
        case K::Ad:
            ParseAdStep(words, step);
            break;
        case K::Release:
        case K::Pause:
        case K::Resume:
        case K::End:
        case K::Offline:
        case K::Online:
        case K::Back:
            break;
    }
    return step;
}

}  // namespace

std::string Quote(const std::string& word) {
    if (word.size() <= kLongestEcho) {
        return "\"" + word + "\"";
    }
    return "\"" + word.substr(0, kLongestEcho) + "...\" (" + std::to_string(word.size()) +
           " characters)";
}

FieldTarget ParseFieldTarget(const std::string& text) {
    FieldTarget target;
    target.text = text;
    auto splitDot = [&](const std::string& s) {
        const std::size_t dot = s.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
            throw std::invalid_argument(Quote(text) + " needs Component.field");
        }
        target.component = s.substr(0, dot);
        target.field = s.substr(dot + 1);
    };
    if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        target.kind = FieldTarget::Kind::ObjectComponent;
        target.objectPath = text.substr(0, colon);
        if (target.objectPath.empty()) {
            throw std::invalid_argument(Quote(text) + " has no object path before \":\"");
        }
        splitDot(text.substr(colon + 1));
    } else if (!text.empty() && text[0] == '@') {
        target.kind = FieldTarget::Kind::FirstOfType;
        splitDot(text.substr(1));
    } else {
        target.kind = FieldTarget::Kind::Static;
        splitDot(text);
        target.field = text;
    }
    return target;
}

std::vector<ScenarioStep> ParseScenario(std::istream& in) {
    std::vector<ScenarioStep> steps;
    std::vector<std::size_t> open;  // the repeats not yet closed
    RunCost cost;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            const auto words = Tokenize(line);
            if (words.empty()) {
                continue;
            }
            ScenarioStep step = ParseStep(words);
            step.line = number;
            if (step.kind == ScenarioStep::Kind::Repeat) {
                open.push_back(steps.size());
            } else if (step.kind == ScenarioStep::Kind::End) {
                if (open.empty()) {
                    throw std::invalid_argument("\"end\" without a \"repeat\"");
                }
                step.match = open.back();
                steps[open.back()].match = steps.size();
                open.pop_back();
            }
            cost.Add(step);
            steps.push_back(std::move(step));
        } catch (const std::invalid_argument& e) {
            throw ScenarioError(number, e.what());
        }
    }
    if (!open.empty()) {
        throw ScenarioError(steps[open.back()].line, "this \"repeat\" has no \"end\"");
    }
    return steps;
}

std::vector<ScenarioStep> ParseScenario(const std::string& text) {
    std::istringstream in(text);
    return ParseScenario(in);
}

}  // namespace app
