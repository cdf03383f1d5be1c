#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class SpriteRenderer;

/// Drives an object's animation by named parameters and states. The game sets triggers, flags
/// and floats; the animator's controller (a clips file named by `controller`) turns them into
/// states and plays each state's clip on the object and its children once a frame, after the
/// tweens (see AnimatorSystem).
///
/// An animator that is disabled or whose object is inactive ignores SetTrigger, ResetTrigger,
/// SetBool and Play, as the phone engine does, and a trigger still set when it is disabled is
/// dropped: it would otherwise fire long after the moment it was meant for. Flags keep their
/// values across a disable. Disabled, it puts the poses, colours and sprites it moved back at
/// rest (objects it switched on or off stay as they are); enabled again, it starts over from
/// its default state.
///
/// A clip writes what it moves every frame, after the components' Update: content never has a
/// clip key a property that a component writes every frame, so the component's value stands.
///
/// Trace: "animator.trigger" {"object", "trigger"} for every trigger accepted, and
/// "animator.state" {"object", "state"} for every state entered.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    static void Describe(Describer& d);

    void OnEnable() override;
    void OnDisable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Set and not reset or used up by a transition since.
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    /// False for a flag never set.
    bool GetBool(const std::string& name) const;
    /// A number that scales the tracks naming it (`scaleBy`); 1 until set.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Jumps to the named state (with a controller: one of its states, from the clip's start).
    void Play(const std::string& stateName);
    /// The state last entered or played; empty before any.
    const std::string& currentState() const { return state_; }
    /// Seconds into the current state's clip.
    double stateTime() const { return stateTime_; }

    /// Sets the controller; throws ContentError when one of its tracks names an object that is
    /// not under this animator's.
    void controller(AnimatorControllerRef value);
    const AnimatorControllerRef& controller() const { return controller_; }

    /// One frame of `deltaTime` game seconds: takes a transition whose conditions hold (at most
    /// one a frame), then writes the current clip's values.
    void Tick(float deltaTime);

    /// How many times the trigger was accepted, for tests.
    int TriggerCount(const std::string& name) const;

private:
    struct Bound {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        float rest[4] = {0, 0, 0, 0};
        std::shared_ptr<const Sprite> restSprite;
    };
    void Bind();
    void Enter(int state);
    bool Holds(const AnimatorTransition& t) const;
    void Write(const AnimatedBinding& binding, Bound& bound, const Track* track);
    void PutAtRest();

    std::set<std::string> setTriggers_;
    std::map<std::string, int> triggerCounts_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::string state_;

    AnimatorControllerRef controller_;
    std::vector<Bound> bound_;
    bool isBound_ = false;
    bool restart_ = true;
    bool registered_ = false;
    int stateIndex_ = -1;
    double stateTime_ = 0;
};

}  // namespace engine
