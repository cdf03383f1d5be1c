/*
 * Runs a small state machine over a controller's clips and writes the outcome onto an object and
 * its children. The setters only record triggers, flags and floats; Tick reads them, takes a
 * transition if one holds, and then writes every bound property from the current clip or from its
 * rest value. Those rest values are captured once per controller, by the first Tick or Play after
 * it is set, and survive disabling. Disabling the animator or changing its controller writes them
 * back.
 */
#include "engine/Animator.h"

#include "engine/AnimatorSystem.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

void Animator::Describe(Describer& d) {
    Component::Describe(d);
    // An accessor rather than a plain field, so that a described value also goes through the
    // setter, with its path check and its return to rest.
    d.Accessor<AnimatorControllerRef>(
        "controller",
        [](const Component& c) { return static_cast<const Animator&>(c).controller(); },
        [](Component& c, AnimatorControllerRef v) {
            static_cast<Animator&>(c).controller(std::move(v));
        });
    d.Method("SetTrigger", &Animator::SetTrigger);
    d.Method("ResetTrigger", &Animator::ResetTrigger);
    d.Method("Play", &Animator::Play);
}

void Animator::controller(AnimatorControllerRef value) {
    if (value && value != controller_) {
        // Checked before anything changes: if this throws, the old controller and the current pose
        // are left as they were.
        value->CheckPaths(transform());
    }
    // Must come before the controller is replaced, because it pairs the old controller's bindings
    // with `bound_` by index.
    PutAtRest();
    controller_ = std::move(value);
    // The next Tick or Play captures the rest values again, this time for the new controller's
    // bindings.
    isBound_ = false;
    restart_ = true;
    bound_.clear();
}

void Animator::OnEnable() {
    restart_ = true;
    // The flag stays false when the world has no animator system, so a later enable tries again
    // and OnDisable removes only what was added.
    if (!registered_) {
        if (auto* system = world().System<AnimatorSystem>()) {
            system->Add(*this);
            registered_ = true;
        }
    }
}

void Animator::OnDisable() {
    setTriggers_.clear();
    PutAtRest();
    if (registered_) {
        if (auto* system = world().System<AnimatorSystem>()) {
            system->Remove(*this);
        }
        registered_ = false;
    }
}

void Animator::SetTrigger(const std::string& name) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // A set, so a trigger raised twice before the next Tick is pending once, although its count
    // below goes up by two.
    setTriggers_.insert(name);
    ++triggerCounts_[name];
    if (world().trace().Wanted()) {
        world().trace().Record("animator.trigger",
                               {{"object", gameObject().Path()}, {"trigger", name}});
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (!isActiveAndEnabled()) {
        return;
    }
    setTriggers_.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return setTriggers_.count(name) != 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!isActiveAndEnabled()) {
        return;
    }
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Unlike the triggers and flags, a float is also accepted while the animator is disabled.
void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    // The neutral factor: a track naming a float that was never set plays at the strength written
    // in its clip.
    return it == floats_.end() ? 1.0f : it->second;
}

void Animator::Play(const std::string& stateName) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Without a controller there is no index to enter, so only the name is kept for
    // currentState().
    const int index = controller_ ? controller_->StateIndex(stateName) : -1;
    if (index < 0) {
        state_ = stateName;
        return;
    }
    if (!isBound_) {
        Bind();
    }
    // Otherwise the next Tick would replace the state entered here with the default one.
    restart_ = false;
    Enter(index);
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

// Resolves each binding to its object and records the present value as its rest value, at the same
// index as in the controller. It has to run before a clip writes anything, or an animated pose
// would be taken for the rest pose.
void Animator::Bind() {
    bound_.assign(controller_->bindings.size(), Bound{});
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const AnimatedBinding& b = controller_->bindings[i];
        Transform* t = b.path == "." ? &transform() : transform().Find(b.path);
        if (!t) {
            continue;  // a child destroyed since the controller was set: nothing to move
        }
        Bound& out = bound_[i];
        GameObject& object = t->gameObject();
        out.object = &object;
        out.renderer = object.GetComponent<SpriteRenderer>();
        switch (b.property) {
            case AnimatedProperty::LocalPosition: {
                const Vector3 p = t->localPosition();
                out.rest[0] = p.x;
                out.rest[1] = p.y;
                out.rest[2] = p.z;
                break;
            }
            case AnimatedProperty::LocalRotation:
                out.rest[0] = t->localRotation();
                break;
            case AnimatedProperty::LocalScale: {
                const Vector3 s = t->localScale();
                out.rest[0] = s.x;
                out.rest[1] = s.y;
                out.rest[2] = s.z;
                break;
            }
            case AnimatedProperty::Color:
                if (out.renderer) {
                    const Color c = out.renderer->color;
                    out.rest[0] = c.r;
                    out.rest[1] = c.g;
                    out.rest[2] = c.b;
                    out.rest[3] = c.a;
                }
                break;
            case AnimatedProperty::Sprite:
                if (out.renderer) {
                    out.restSprite = out.renderer->sprite;
                }
                break;
            case AnimatedProperty::ActiveSelf:
                out.rest[0] = object.activeSelf() ? 1.0f : 0.0f;
                break;
        }
    }
    isBound_ = true;
}

// Entering the state that is already current starts its clip again from 0. Pending triggers are
// left alone; Tick removes the one that was used.
void Animator::Enter(int state) {
    stateIndex_ = state;
    stateTime_ = 0;
    state_ = controller_->states[static_cast<std::size_t>(state)].name;
    if (world().trace().Wanted()) {
        world().trace().Record("animator.state",
                               {{"object", gameObject().Path()}, {"state", state_}});
    }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // A negative `from` matches whatever state is current. The conditions that follow must hold
    // together, and an empty name means that condition is not asked for.
    if (t.from >= 0 && t.from != stateIndex_) {
        return false;
    }
    if (!t.trigger.empty() && setTriggers_.count(t.trigger) == 0) {
        return false;
    }
    if (!t.flag.empty() && GetBool(t.flag) != t.flagValue) {
        return false;
    }
    if (t.atEnd) {
        const int clip = controller_->states[static_cast<std::size_t>(stateIndex_)].clip;
        // A state without a clip counts as ended at once. With a clip of 0.5 s, the condition
        // holds from the first Tick that brings the time to 0.5 or more.
        if (clip >= 0 && stateTime_ < controller_->clips[static_cast<std::size_t>(clip)].length) {
            return false;
        }
    }
    return true;
}

void Animator::Tick(float deltaTime) {
    if (!controller_) {
        return;
    }
    if (!isBound_) {
        Bind();
    }
    if (restart_) {
        restart_ = false;
        // deltaTime is not added on a restart, so the default state's clip is shown from its very
        // start.
        Enter(controller_->defaultState);
    } else {
        stateTime_ += static_cast<double>(deltaTime);
        const AnimatorState& s = controller_->states[static_cast<std::size_t>(stateIndex_)];
        if (s.loop && s.clip >= 0) {
            const double length = controller_->clips[static_cast<std::size_t>(s.clip)].length;
            // Subtracting keeps the remainder, so the loop does not drift: with a length of 0.5, a
            // time of 0.55 becomes 0.05. It ends only because the parser refuses lengths that are
            // not above 0. A clip that doesn't loop runs on past its length and holds its last
            // keys.
            while (stateTime_ >= length) {
                stateTime_ -= length;
            }
        }
    }
    // The order in the file is the priority: the first transition that holds wins. Only its own
    // trigger is used up; others stay set for later Ticks.
    for (const AnimatorTransition& t : controller_->transitions) {
        if (Holds(t)) {
            if (!t.trigger.empty()) {
                setTriggers_.erase(t.trigger);
            }
            Enter(t.to);
            break;
        }
    }
    // Read after the transitions, so a newly entered state's clip is already written in this Tick.
    const int clip = controller_->states[static_cast<std::size_t>(stateIndex_)].clip;
    // Goes through all bindings, not just this clip's tracks: one the clip doesn't move gets a
    // null track, which makes Write restore its rest value.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const Track* track = nullptr;
        if (clip >= 0) {
            const int t = controller_->trackOfBinding[static_cast<std::size_t>(clip)][i];
            if (t >= 0) {
                track = &controller_->clips[static_cast<std::size_t>(clip)]
                             .tracks[static_cast<std::size_t>(t)];
            }
        }
        Write(controller_->bindings[i], bound_[i], track);
    }
}

void Animator::Write(const AnimatedBinding& binding, Bound& bound, const Track* track) {
    GameObject* object = bound.object.Get();
    if (!object) {
        return;
    }
    float v[4] = {0, 0, 0, 0};
    float scale = 1;
    if (track) {
        track->Sample(stateTime_, v);
        if (!track->scaleBy.empty()) {
            scale = GetFloat(track->scaleBy);
        }
    }
    Transform& t = object->transform();
    switch (binding.property) {
        case AnimatedProperty::LocalPosition: {
            // Offsets add to the rest position: a rest x of 3 with a key of -0.5 and a scale of 2
            // gives 2.
            const Vector3 p{bound.rest[0] + v[0] * scale, bound.rest[1] + v[1] * scale,
                            bound.rest[2] + v[2] * scale};
            if (!(t.localPosition() == p)) {
                t.localPosition(p);
            }
            break;
        }
        case AnimatedProperty::LocalRotation: {
            const float r = bound.rest[0] + v[0] * scale;
            if (t.localRotation() != r) {
                t.localRotation(r);
            }
            break;
        }
        case AnimatedProperty::LocalScale: {
            Vector3 s{bound.rest[0], bound.rest[1], bound.rest[2]};
            // Needed because `v` is all zeros without a track, and the formula below would then
            // shrink the object to nothing.
            if (track) {
                // Scales the factor's distance from 1, not the factor itself: a key of 1.2 at
                // scale 0.5 acts as 1.1, and scale 0 leaves the rest size.
                s = {bound.rest[0] * (1 + (v[0] - 1) * scale),
                     bound.rest[1] * (1 + (v[1] - 1) * scale),
                     bound.rest[2] * (1 + (v[2] - 1) * scale)};
            }
            if (!(t.localScale() == s)) {
                t.localScale(s);
            }
            break;
        }
        case AnimatedProperty::Color:
            if (SpriteRenderer* r = bound.renderer.Get()) {
                r->color = track
                               ? Color{v[0], v[1], v[2], v[3]}
                               : Color{bound.rest[0], bound.rest[1], bound.rest[2], bound.rest[3]};
            }
            break;
        case AnimatedProperty::Sprite:
            if (SpriteRenderer* r = bound.renderer.Get()) {
                const auto& want = track ? track->Held(stateTime_).sprite : bound.restSprite;
                if (r->sprite != want) {
                    r->sprite = want;
                }
            }
            break;
        case AnimatedProperty::ActiveSelf: {
            // Flags travel in the first number of the value, with anything but 0 meaning on.
            const bool want = (track ? track->Held(stateTime_).value[0] : bound.rest[0]) != 0;
            if (object->activeSelf() != want) {
                object->SetActive(want);
            }
            break;
        }
    }
}

void Animator::PutAtRest() {
    // Before Bind has run there are no captured values to put back.
    if (!controller_ || !isBound_) {
        return;
    }
    // Switching objects on or off while this one is being switched off is left to the next
    // time the animator plays; the rest is put back now, so a stopped item stands at rest.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        if (controller_->bindings[i].property != AnimatedProperty::ActiveSelf) {
            Write(controller_->bindings[i], bound_[i], nullptr);
        }
    }
}

}  // namespace engine
