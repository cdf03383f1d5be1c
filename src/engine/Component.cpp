/*
 * Gives components their shared services by passing calls on: state changes go to Lifecycle, while
 * delayed calls and routines go to the world with the component as their owner. Operations called
 * by name are looked up in the type's own listing. Most of this goes through owner_, so it needs a
 * component already attached to an object.
 */
#include "engine/Component.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/World.h"

namespace engine {

void Component::Describe(Describer& d) {
    // Listed as a property so that writes pass through the setter and reach Lifecycle, which a
    // plain field would bypass.
    d.Property("enabled", &Component::enabled, &Component::enabled);
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const Clock& Component::Time() const {
    return owner_->world().time();
}

void Component::enabled(bool value) {
    Lifecycle::SetEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const {
    // The owner is tested before use, so a component without an object answers false.
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::Invoke(const std::string& operation, float seconds) {
    world().ScheduleCall(*this, operation, seconds);
}

void Component::CancelInvoke(const std::string& operation) {
    world().CancelCalls(*this, &operation);
}

void Component::CancelInvoke() {
    // Passing no name leaves the cancelling unrestricted to one operation.
    world().CancelCalls(*this, nullptr);
}

bool Component::IsInvoking(const std::string& operation) const {
    return world().HasCall(*this, operation);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    world().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    world().StopRoutines(*this);
}

bool Component::CallOperation(const std::string& operation, const std::string& argument) {
    const OperationDescriptor<Component>* op = Descriptor().FindOperation(operation);
    if (!op) {
        return false;
    }
    op->Invoke(*this, argument);
    return true;
}

}  // namespace engine
