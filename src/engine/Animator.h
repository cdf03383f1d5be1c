#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Component.h"

namespace engine {

/// Drives an object's animation by named parameters and states. The frontend reads the
/// current state; the game only sets triggers and flags.
///
/// An animator that is disabled or whose object is inactive ignores SetTrigger, ResetTrigger,
/// SetBool and Play, as the phone engine does, and a trigger still set when it is disabled is
/// dropped: it would otherwise fire long after the moment it was meant for. Flags keep their
/// values across a disable.
///
/// Trace: "animator.trigger" {"object", "trigger"} for every trigger accepted.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    static void Describe(Describer& d);

    void OnDisable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Set and not reset since.
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    /// False for a flag never set.
    bool GetBool(const std::string& name) const;
    /// Jumps to the named state.
    void Play(const std::string& stateName);
    /// The state last played; empty before any.
    const std::string& currentState() const { return state_; }

    /// How many times the trigger was accepted, for tests.
    int TriggerCount(const std::string& name) const;

private:
    std::set<std::string> setTriggers_;
    std::map<std::string, int> triggerCounts_;
    std::map<std::string, bool> bools_;
    std::string state_;
};

}  // namespace engine
