#include "engine/Animator.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Animator::Describe(Fields& f) {
    Component::Describe(f);
    f.Method("SetTrigger", this, &Animator::SetTrigger);
    f.Method("ResetTrigger", this, &Animator::ResetTrigger);
    f.Method("Play", this, &Animator::Play);
}

void Animator::OnDisable() {
    setTriggers_.clear();
}

void Animator::SetTrigger(const std::string& name) {
    if (!isActiveAndEnabled()) {
        return;
    }
    setTriggers_.insert(name);
    ++triggerCounts_[name];
    world().trace().Record("animator.trigger",
                           {{"object", gameObject().Path()}, {"trigger", name}});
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
