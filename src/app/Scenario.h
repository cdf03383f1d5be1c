#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// A scenario line that cannot be run: its number and the reason.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason),
          line_(line),
          reason_(reason) {}
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

/// Where a print or set step points: a component's field of an object
/// ("Canvas/Panel:Image.fillAmount"), the first live component of a type
/// ("@Camera.orthographicSize") or a static field ("MS_GameManger.GunId").
struct FieldTarget {
    enum class Kind { ObjectComponent, FirstOfType, Static };
    Kind kind = Kind::Static;
    std::string objectPath;  // ObjectComponent only
    std::string component;   // ObjectComponent and FirstOfType
    std::string field;       // for Static: the whole "Class.field"
    std::string text;        // as written
};

/// One step of a scenario script.
struct ScenarioStep {
    enum class Kind {
        Wait,     // wait SECONDS
        Frames,   // frames COUNT
        Press,    // press X Y
        Move,     // move X Y
        Release,  // release
        Hold,     // hold X Y SECONDS: press, run, release
        Tap,      // tap X Y: down and up within one frame
        Shake,    // shake [G]: one frame of a jolt of G (3.5) g, then back to the tilt
        Tilt,     // tilt X [Y [Z]]: the accelerometer, in g, until changed
        Click,    // click PATH: the button at an object path
        Load,     // load INDEX | NAME
        SetPref,  // setpref KEY VALUE
        GetPref,  // getpref KEY
        Print,    // print TARGET
        Set,      // set TARGET JSON
        Call,     // call PATH:Component.Operation [ARGUMENT]
        Pause,    // pause | resume: the application goes to the background or returns
        Resume,
        Screenshot,  // screenshot FILE: a PNG of the frame as it is now
        Repeat,      // repeat COUNT: the steps up to the matching "end", COUNT times
        End,         // end: closes the innermost repeat
        Ad,          // ad close | ad watch | ad fail FORMAT|UNIT | ad fill FORMAT|UNIT
        Offline,     // offline | online: the internet goes away or comes back
        Online,
        Back,  // back: the phone's back button
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    long count = 0;
    std::size_t match = 0;  // Repeat: the index of its End; End: the index of its Repeat
    std::string text;       // key, path, scene name, file or JSON value
    std::string argument;
    FieldTarget target;
};

/// Parses a scenario: one step a line, "#" starts a comment, blank lines are skipped, a
/// double-quoted word may hold spaces; "repeat COUNT" ... "end" blocks may nest. Throws
/// ScenarioError for the first bad line (a repeat left open is reported at its own line).
std::vector<ScenarioStep> ParseScenario(std::istream& in);
std::vector<ScenarioStep> ParseScenario(const std::string& text);

/// A word of a script as an error quotes it: whole when short, else its start and its length,
/// so a huge mistaken word never floods the error line.
std::string Quote(const std::string& word);

/// Parses a field target; throws std::invalid_argument with the reason.
FieldTarget ParseFieldTarget(const std::string& text);

}  // namespace app
