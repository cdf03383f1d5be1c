#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AnimationClip.h"
#include "engine/FieldTypes.h"

namespace engine {

class FieldContext;
class Transform;

/// One state of an animator: the clip it plays (none: the rest pose) and whether it loops.
struct AnimatorState {
    std::string name;
    int clip = -1;
    bool loop = false;
};

/// A way from one state (or from any, `from` < 0) to another. It is taken when every condition
/// it names holds: its trigger is set (and is then used up), its flag has the value asked for,
/// the state's clip has played to its end.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::string trigger;
    std::string flag;
    bool flagValue = true;
    bool atEnd = false;
};

/// A property of one object that some clip of the controller moves: the animator keeps its rest
/// value and writes it back whenever the state playing does not move it.
struct AnimatedBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    /// Where the first track that names it sits, for errors.
    std::string jsonPath;
};

/// An animator's state machine and its clips, read from a content file:
///
///   {"clips": {name: {"length": seconds, "tracks": [track]}},
///    "states": [{"name": text, "clip"?: clip name, "loop"?: bool}],
///    "defaultState": state name,
///    "transitions"?: [{"from": state name or "Any", "to": state name, "trigger"?: name,
///                      "flag"?: name, "is"?: bool, "atEnd"?: bool}]}
///
/// with a track {"path"?: "." or child path, "property": one of localPosition, localRotation,
/// localScale, sprite, color, activeSelf, "scaleBy"?: float parameter, "keys": [{"time",
/// "value", "ease"?}]}. Keyframes go forward in time, within the clip's length.
struct AnimatorController {
    std::string path;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatedBinding> bindings;
    /// For each clip, for each binding: the clip's track for it, or -1.
    std::vector<std::vector<int>> trackOfBinding;
    int defaultState = 0;

    /// -1 when there is no such state.
    int StateIndex(const std::string& name) const;

    /// Reads and checks a controller file; throws ContentError with `file`, the place and the
    /// reason. Sprites are found through `context`.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& file,
                                                           const nlohmann::json& document,
                                                           FieldContext& context);
    /// Throws ContentError naming the first track whose object is not under `root`.
    void CheckPaths(const Transform& root) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

/// An animator's controller is named in content by the path of its file.
template <>
struct FieldCodec<AnimatorControllerRef> {
    static void Read(const nlohmann::json& j, AnimatorControllerRef& v, FieldContext& c);
    static void Write(const AnimatorControllerRef& v, nlohmann::json& out);
    static void Copy(AnimatorControllerRef& dst, const AnimatorControllerRef& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
