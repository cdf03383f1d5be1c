/*
 * Answers what the canvas groups over an object add up to, by walking from the object to the root
 * and folding each enabled group's setting into one result. Nothing is cached, so a changed group
 * or parent shows in the next call.
 */
#include "engine/CanvasGroup.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
    // The walk starts at the object itself, so its own groups count too.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled()) {
                visit(*group);
            }
        }
    }
}

}  // namespace

void CanvasGroup::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("alpha", &CanvasGroup::alpha_).Field("interactable", &CanvasGroup::interactable);
    d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::AlphaAbove(const GameObject& object) {
    // Starting from 1 leaves an object without groups fully opaque; groups of 0.5 and 0.5 give
    // 0.25.
    float product = 1;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { product *= g.alpha(); });
    return product;
}

bool CanvasGroup::InteractableAbove(const GameObject& object) {
    bool all = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { all = all && g.interactable; });
    return all;
}

bool CanvasGroup::BlocksRaycastsAbove(const GameObject& object) {
    bool all = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { all = all && g.blocksRaycasts; });
    return all;
}

}  // namespace engine
