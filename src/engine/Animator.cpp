/*
 * Keeps the animation parameters as plain data: pending triggers in a set, flags in a map, and the
 * current state as a name. Calls that change them pass the same active-and-enabled check first,
 * while reads work at any time. Nothing here consumes a trigger; it stays set until it is reset or
 * the animator is disabled.
 */
#include "engine/Animator.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

void Animator::Describe(Describer& d) {
    Component::Describe(d);
    d.Method("SetTrigger", &Animator::SetTrigger);
    d.Method("ResetTrigger", &Animator::ResetTrigger);
    d.Method("Play", &Animator::Play);
}

void Animator::OnDisable() {
    setTriggers_.clear();
}

void Animator::SetTrigger(const std::string& name) {
    if (!isActiveAndEnabled()) {
        return;
    }
    setTriggers_.insert(name);
    // The count only grows: setting one trigger twice leaves a single entry in the set but a count
    // of 2, and neither a reset nor a disable lowers it.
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
    // Looked up with find, since operator[] would add the missing flag and cannot be used in a
    // const method.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& stateName) {
    if (!isActiveAndEnabled()) {
        return;
    }
    state_ = stateName;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

}  // namespace engine
