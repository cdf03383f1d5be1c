/*
 * Turns a JSON document into a checked controller that the animator can run by index. Clips are
 * read first, then states, the default state and transitions, so each name is looked up among
 * entries already read and stored as their index. The tracks are then merged into one list of
 * bindings, with a table per clip leading from binding to track. Reading stops with an exception
 * at the first mistake, naming its place in the file. Whether the paths exist is checked
 * separately, since that needs the object tree, and the field codec at the end loads a controller
 * from a path and saves it as that path.
 */
#include "engine/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/ContentError.h"
#include "engine/ContentLimits.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// Reads one controller file, naming every refusal by the file and the JSON pointer.
class Reader {
public:
    Reader(const std::string& file, FieldContext& context) : file_(file), context_(context) {}

    // Marked noreturn because the callers rely on it: after a failed check they go straight on to
    // use the value.
    [[noreturn]] void Fail(const std::string& at, const std::string& reason) const {
        throw ContentError(file_, at, reason);
    }

    // Refuses keys outside the list, so a misspelt optional key is reported instead of silently
    // leaving the default in place. It does not notice missing keys; Member does that for the
    // required ones.
    const nlohmann::json& Object(const nlohmann::json& j, const std::string& at,
                                 std::initializer_list<const char*> keys) const {
        if (!j.is_object()) {
            Fail(at, "expected an object");
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) {
                known = known || it.key() == k;
            }
            if (!known) {
                Fail(at + "/" + it.key(), "unknown key \"" + it.key() + "\"");
            }
        }
        return j;
    }

    const nlohmann::json& Member(const nlohmann::json& j, const std::string& at,
                                 const char* key) const {
        if (!j.contains(key)) {
            // Reported at the parent object, since a missing member has no place of its own in the
            // file.
            Fail(at, std::string("missing \"") + key + "\"");
        }
        return j.at(key);
    }

    std::string Text(const nlohmann::json& j, const std::string& at) const {
        // An empty string is refused as well, because an empty trigger, flag or scaleBy means "not
        // given" to the code that uses it.
        if (!j.is_string() || j.get<std::string>().empty()) {
            Fail(at, "expected a name");
        }
        return j.get<std::string>();
    }

    bool Flag(const nlohmann::json& j, const std::string& at) const {
        if (!j.is_boolean()) {
            Fail(at, "expected true or false");
        }
        return j.get<bool>();
    }

    double Number(const nlohmann::json& j, const std::string& at) const {
        // Whole numbers pass as well as fractions. Infinities and NaN are refused, as the range
        // and order checks on times need values that compare properly.
        if (!j.is_number() || !std::isfinite(j.get<double>())) {
            Fail(at, "expected a number");
        }
        return j.get<double>();
    }

    AnimationClip Clip(const std::string& name, const nlohmann::json& j,
                       const std::string& at) const {
        Object(j, at, {"length", "tracks"});
        AnimationClip clip;
        clip.name = name;
        clip.length = Number(Member(j, at, "length"), at + "/length");
        // The lower bound matters beyond tidiness: Animator::Tick wraps a looping clip by
        // subtracting its length until the time is below it, which would never finish with a
        // length of 0.
        if (!(clip.length > 0 && clip.length <= limits::kLongestClip)) {
            Fail(at + "/length", "expected a length above 0 and at most " +
                                     std::to_string(static_cast<int>(limits::kLongestClip)) + " s");
        }
        const nlohmann::json& tracks = Member(j, at, "tracks");
        if (!tracks.is_array() || tracks.empty() || tracks.size() > limits::kMostTracks) {
            Fail(at + "/tracks",
                 "expected a list of 1 to " + std::to_string(limits::kMostTracks) + " tracks");
        }
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            // The clip's length is passed down so that each keyframe's time can be checked against
            // it.
            clip.tracks.push_back(
                TrackOf(tracks[i], at + "/tracks/" + std::to_string(i), clip.length));
        }
        return clip;
    }

    Track TrackOf(const nlohmann::json& j, const std::string& at, double length) const {
        Object(j, at, {"path", "property", "scaleBy", "keys"});
        Track track;
        // A track without a path moves the animator's own object.
        track.path = j.contains("path") ? Text(j.at("path"), at + "/path") : ".";
        const std::string property = Text(Member(j, at, "property"), at + "/property");
        bool known = false;
        // Matching through AnimatedPropertyName keeps the spelling in one place, but a new
        // property must also be added to this list or it is refused as unknown.
        for (AnimatedProperty p : {AnimatedProperty::LocalPosition, AnimatedProperty::LocalRotation,
                                   AnimatedProperty::LocalScale, AnimatedProperty::Sprite,
                                   AnimatedProperty::Color, AnimatedProperty::ActiveSelf}) {
            if (property == AnimatedPropertyName(p)) {
                track.property = p;
                known = true;
            }
        }
        if (!known) {
            Fail(at + "/property", "unknown property \"" + property +
                                       "\" (expected localPosition, localRotation, localScale, "
                                       "sprite, color or activeSelf)");
        }
        // Switching that object off would disable the animator with it, leaving it no Tick in
        // which to switch the object on again.
        if (track.property == AnimatedProperty::ActiveSelf && track.path == ".") {
            Fail(at + "/path", "an animator cannot switch its own object on and off");
        }
        if (j.contains("scaleBy")) {
            // Animator::Write applies the scale to these three only; the other properties hold
            // finished values, not offsets or factors.
            if (track.property != AnimatedProperty::LocalPosition &&
                track.property != AnimatedProperty::LocalRotation &&
                track.property != AnimatedProperty::LocalScale) {
                Fail(at + "/scaleBy", "only a position, rotation or scale track is scaled");
            }
            track.scaleBy = Text(j.at("scaleBy"), at + "/scaleBy");
        }
        const nlohmann::json& keys = Member(j, at, "keys");
        if (!keys.is_array() || keys.empty() || keys.size() > limits::kMostKeyframes) {
            Fail(at + "/keys", "expected a list of 1 to " + std::to_string(limits::kMostKeyframes) +
                                   " keyframes");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string keyAt = at + "/keys/" + std::to_string(i);
            Keyframe key = KeyOf(keys[i], keyAt, track.property);
            // Both ends are allowed: a clip of 0.5 s may have keys at 0 and at 0.5.
            if (key.time < 0 || key.time > length) {
                Fail(keyAt + "/time", "a keyframe outside the clip's length");
            }
            // Track::Sample and Track::Held stop at the first later key, so they depend on
            // ascending times. Two keys at the same time are refused too.
            if (!track.keys.empty() && key.time <= track.keys.back().time) {
                Fail(keyAt + "/time",
                     "keyframes out of order: this one is not after the one "
                     "before it");
            }
            track.keys.push_back(std::move(key));
        }
        return track;
    }

    Keyframe KeyOf(const nlohmann::json& j, const std::string& at,
                   AnimatedProperty property) const {
        Object(j, at, {"time", "value", "ease"});
        Keyframe key;
        key.time = Number(Member(j, at, "time"), at + "/time");
        const nlohmann::json& value = Member(j, at, "value");
        const std::string valueAt = at + "/value";
        // The property decides the shape of the value: a list, a single number, a name or a
        // boolean.
        switch (property) {
            case AnimatedProperty::LocalPosition:
                // The third number is optional and stays 0, so [1, 2] is an offset that leaves the
                // depth alone.
                Numbers(value, valueAt, 2, 3, key.value);
                break;
            case AnimatedProperty::LocalRotation:
                key.value[0] = static_cast<float>(Number(value, valueAt));
                break;
            case AnimatedProperty::LocalScale:
                // A single number scales all axes alike: 1.5 becomes (1.5, 1.5, 1.5).
                if (value.is_number()) {
                    key.value[0] = key.value[1] = key.value[2] =
                        static_cast<float>(Number(value, valueAt));
                } else {
                    // Set before reading, so that a pair such as [2, 3] becomes (2, 3, 1). The
                    // keyframe's default of 0 would flatten the third axis.
                    key.value[2] = 1;
                    Numbers(value, valueAt, 2, 3, key.value);
                }
                break;
            case AnimatedProperty::Color:
                // Colours given as three numbers are opaque; a fourth number overwrites this.
                key.value[3] = 1;
                Numbers(value, valueAt, 3, 4, key.value);
                for (float channel : key.value) {
                    if (channel < 0 || channel > 1) {
                        Fail(valueAt, "colour channels go from 0 to 1");
                    }
                }
                break;
            case AnimatedProperty::Sprite:
                try {
                    // The cast is unchecked at run time and relies on the context returning a
                    // Sprite when asked for that kind.
                    key.sprite = std::static_pointer_cast<const Sprite>(
                        context_.ResolveAsset(Text(value, valueAt), AssetKind::Sprite));
                } catch (const FieldError& e) {
                    // A FieldError carries no place in this file, so it is raised again with the
                    // file and the pointer of the value.
                    Fail(valueAt, e.what());
                }
                break;
            case AnimatedProperty::ActiveSelf:
                // Stored as a number so that flags share the value array; Animator::Write reads it
                // back by comparing with 0.
                key.value[0] = Flag(value, valueAt) ? 1.0f : 0.0f;
                break;
        }
        if (j.contains("ease")) {
            const std::string name = Text(j.at("ease"), at + "/ease");
            std::optional<Ease> ease = EaseFromName(name);
            if (!ease) {
                Fail(at + "/ease", "unknown ease \"" + name + "\"");
            }
            // These two are read through Track::Held, which ignores easing, so an ease here could
            // have no effect.
            if (property == AnimatedProperty::Sprite || property == AnimatedProperty::ActiveSelf) {
                Fail(at + "/ease", "a sprite or an active flag changes at once");
            }
            // The ease shapes the way into this key. On a track's first key it is accepted but
            // changes nothing, since no blend leads there.
            key.ease = *ease;
        }
        return key;
    }

    // Writes only as many entries as the list holds, so what the caller put in the rest of `out`
    // survives as the default. `most` must not exceed 4, the size of that array.
    void Numbers(const nlohmann::json& j, const std::string& at, std::size_t least,
                 std::size_t most, float out[4]) const {
        if (!j.is_array() || j.size() < least || j.size() > most) {
            Fail(at,
                 "expected " + std::to_string(least) + " to " + std::to_string(most) + " numbers");
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            out[i] = static_cast<float>(Number(j[i], at + "/" + std::to_string(i)));
        }
    }

private:
    const std::string& file_;
    FieldContext& context_;
};

// Returns -1 when no clip has the name, which the caller turns into an error.
int ClipIndex(const AnimatorController& c, const std::string& name) {
    for (std::size_t i = 0; i < c.clips.size(); ++i) {
        if (c.clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Also used while the file is being read, when it sees only the states added so far; that is how a
// repeated name is found. Returns -1 when there is no such state.
int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& file,
                                                                    const nlohmann::json& doc,
                                                                    FieldContext& context) {
    Reader r(file, context);
    r.Object(doc, "", {"clips", "states", "defaultState", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    // Kept for later messages from CheckPaths and for the codec, which saves a controller as this
    // path.
    c->path = file;

    const nlohmann::json& clips = r.Member(doc, "", "clips");
    if (!clips.is_object()) {
        r.Fail("/clips", "expected an object of clips by name");
    }
    // An empty object is accepted here: a controller may consist of states that play no clip.
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        c->clips.push_back(r.Clip(it.key(), it.value(), "/clips/" + it.key()));
    }

    const nlohmann::json& states = r.Member(doc, "", "states");
    if (!states.is_array() || states.empty() || states.size() > limits::kMostStates) {
        r.Fail("/states",
               "expected a list of 1 to " + std::to_string(limits::kMostStates) + " states");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = "/states/" + std::to_string(i);
        r.Object(states[i], at, {"name", "clip", "loop"});
        AnimatorState state;
        state.name = r.Text(r.Member(states[i], at, "name"), at + "/name");
        // "Any" is reserved, because a transition's "from" uses it for every state and could not
        // name a real state called that.
        if (state.name == "Any" || c->StateIndex(state.name) >= 0) {
            r.Fail(at + "/name", "a second state named \"" + state.name + "\"");
        }
        if (states[i].contains("clip")) {
            const std::string clip = r.Text(states[i].at("clip"), at + "/clip");
            // An index into `clips`, so that list must keep its order from here on.
            state.clip = ClipIndex(*c, clip);
            if (state.clip < 0) {
                r.Fail(at + "/clip", "no clip \"" + clip + "\"");
            }
        }
        if (states[i].contains("loop")) {
            state.loop = r.Flag(states[i].at("loop"), at + "/loop");
        }
        c->states.push_back(std::move(state));
    }

    const std::string defaultName = r.Text(r.Member(doc, "", "defaultState"), "/defaultState");
    c->defaultState = c->StateIndex(defaultName);
    if (c->defaultState < 0) {
        r.Fail("/defaultState", "no state \"" + defaultName + "\"");
    }

    if (doc.contains("transitions")) {
        const nlohmann::json& list = doc.at("transitions");
        if (!list.is_array()) {
            r.Fail("/transitions", "expected a list of transitions");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/transitions/" + std::to_string(i);
            const nlohmann::json& t = list[i];
            r.Object(t, at, {"from", "to", "trigger", "flag", "is", "atEnd"});
            AnimatorTransition tr;
            const std::string from = r.Text(r.Member(t, at, "from"), at + "/from");
            // -1 stands for any state, but StateIndex also returns -1 for an unknown name. The
            // check below therefore looks at the name again to tell the two apart.
            tr.from = from == "Any" ? -1 : c->StateIndex(from);
            if (from != "Any" && tr.from < 0) {
                r.Fail(at + "/from", "no state \"" + from + "\"");
            }
            const std::string to = r.Text(r.Member(t, at, "to"), at + "/to");
            // "Any" is refused as a target without a special case, as no state can have that name.
            tr.to = c->StateIndex(to);
            if (tr.to < 0) {
                r.Fail(at + "/to", "no state \"" + to + "\"");
            }
            if (t.contains("trigger")) {
                tr.trigger = r.Text(t.at("trigger"), at + "/trigger");
            }
            if (t.contains("flag")) {
                tr.flag = r.Text(t.at("flag"), at + "/flag");
            }
            // Gives the value the flag must have, so "is": false waits for the flag to be off. It
            // is read after "flag" because it means nothing without one.
            if (t.contains("is")) {
                if (tr.flag.empty()) {
                    r.Fail(at + "/is", "\"is\" without a \"flag\"");
                }
                tr.flagValue = r.Flag(t.at("is"), at + "/is");
            }
            if (t.contains("atEnd")) {
                tr.atEnd = r.Flag(t.at("atEnd"), at + "/atEnd");
            }
            // An explicit "atEnd": false counts as no condition, so it does not get a transition
            // past this check.
            if (tr.trigger.empty() && tr.flag.empty() && !tr.atEnd) {
                r.Fail(at, "a transition with no condition would be taken every frame");
            }
            // `from` is tested first, since -1 must not be used as an index. A looping state has
            // no end to wait for: Tick wraps its time back below the clip's length.
            if (tr.atEnd && (tr.from < 0 || c->states[static_cast<std::size_t>(tr.from)].loop)) {
                r.Fail(at + "/atEnd", "only a state that plays once has an end");
            }
            c->transitions.push_back(std::move(tr));
        }
    }

    // Every property any clip moves, once, so a state that leaves one alone puts it at rest.
    for (std::size_t ci = 0; ci < c->clips.size(); ++ci) {
        const AnimationClip& clip = c->clips[ci];
        for (std::size_t ti = 0; ti < clip.tracks.size(); ++ti) {
            const Track& track = clip.tracks[ti];
            bool seen = false;
            for (const AnimatedBinding& b : c->bindings) {
                // Clips that move the same property of the same path share one binding, so its
                // rest value is captured once whichever clip plays first.
                seen = seen || (b.path == track.path && b.property == track.property);
            }
            if (!seen) {
                // The pointer of the first track that needs this binding is kept, so CheckPaths
                // can name a place in the file.
                c->bindings.push_back({track.path, track.property,
                                       "/clips/" + clip.name + "/tracks/" + std::to_string(ti)});
            }
        }
    }
    // A second pass, because each row needs an entry for every binding and the list is complete
    // only now. Animator::Tick indexes the rows by binding without a bounds check.
    for (const AnimationClip& clip : c->clips) {
        // -1 marks a binding this clip does not move. If one clip moves Slide's position and
        // colour and another only its position, the rows are {0, 1} and {0, -1}.
        std::vector<int> of(c->bindings.size(), -1);
        for (std::size_t ti = 0; ti < clip.tracks.size(); ++ti) {
            for (std::size_t b = 0; b < c->bindings.size(); ++b) {
                if (c->bindings[b].path == clip.tracks[ti].path &&
                    c->bindings[b].property == clip.tracks[ti].property) {
                    // The row has room for one track per binding, so a second would silently
                    // replace the first.
                    if (of[b] >= 0) {
                        r.Fail("/clips/" + clip.name + "/tracks/" + std::to_string(ti),
                               "a second track of the same property of the same object");
                    }
                    of[b] = static_cast<int>(ti);
                }
            }
        }
        c->trackOfBinding.push_back(std::move(of));
    }
    return c;
}

// Checks the bindings against a real object tree. Animator::controller calls it before taking a
// new controller, so a wrong path is reported at that point; Bind would merely skip it.
void AnimatorController::CheckPaths(const Transform& root) const {
    for (const AnimatedBinding& b : bindings) {
        const Transform* target = b.path == "." ? &root : root.Find(b.path);
        if (!target) {
            throw ContentError(
                path, b.jsonPath + "/path",
                "no object \"" + b.path + "\" under \"" + root.gameObject().name() + "\"");
        }
        // Without this check the track would do nothing, because Animator::Write passes over a
        // binding that has no renderer.
        if ((b.property == AnimatedProperty::Sprite || b.property == AnimatedProperty::Color) &&
            !target->gameObject().GetComponent<SpriteRenderer>()) {
            throw ContentError(path, b.jsonPath + "/property",
                               "\"" + target->gameObject().name() +
                                   "\" has no sprite renderer to colour or change");
        }
    }
}

void FieldCodec<AnimatorControllerRef>::Read(const nlohmann::json& j, AnimatorControllerRef& v,
                                             FieldContext& c) {
    // Null is a valid value and means no controller.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        throw FieldError("expected the path of an animator's clips file");
    }
    const std::string path = j.get<std::string>();
    auto data = std::static_pointer_cast<const DataAsset>(c.ResolveAsset(path, AssetKind::Data));
    // Parses afresh on each read, so two fields naming the same file get separate controller
    // objects.
    v = AnimatorController::Parse(path, data->document(), c);
}

// Saves only the path, or null for no controller; Read accepts both forms, so a value can be
// written and read back.
void FieldCodec<AnimatorControllerRef>::Write(const AnimatorControllerRef& v, nlohmann::json& out) {
    out = v ? nlohmann::json(v->path) : nlohmann::json(nullptr);
}

}  // namespace engine
