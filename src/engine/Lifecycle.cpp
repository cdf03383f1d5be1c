/*
 * Decides which hooks a component is due by comparing what its flags say now with what has already
 * been called. Sync runs Awake, then OnEnable or OnDisable, and queues Start with the world;
 * TryStart later runs it or reports why not. Destroy closes the sequence with OnDisable and
 * OnDestroy. Flags such as awoken_ and enableCalled_ are set before their hooks, so a nested Sync
 * doesn't repeat a hook.
 */
#include "engine/Lifecycle.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

/// Visits a subtree parents first, with a list of its own rather than by recursion, copying
/// each child list as it goes: a visit may reparent or create children.
template <class Visit>
void ForSubtree(GameObject& root, bool skipInactiveParts, Visit visit) {
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        // The root is visited even when off, so its components can be disabled. A descendant off
        // by its own flag stays inactive whatever changes above it.
        if (skipInactiveParts && o != &root && !o->activeSelf()) {
            continue;
        }
        visit(*o);
        const auto& children = o->transform().children();
        // Reversed onto the stack so children come off it in sibling order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(&(*it)->gameObject());
        }
    }
}

}  // namespace

void Lifecycle::Sync(Component& c) {
    if (c.destroyed_ || !c.owner_ || c.owner_->template_) {
        return;
    }
    const GameObject& object = *c.owner_;
    if (!c.awoken_ && object.activeInHierarchy()) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component, in which case no further hook may follow.
        if (c.destroyed_) {
            return;
        }
    }
    // Read after Awake, which may have switched the component or its object off.
    const bool shouldBeEnabled = c.enabled_ && c.awoken_ && object.activeInHierarchy();
    if (shouldBeEnabled && !c.enableCalled_) {
        c.enableCalled_ = true;
        // A component disabled and enabled again before its Start gets here twice; TryStart turns
        // away one already started.
        if (!c.started_) {
            c.owner_->world().QueueStart(c);
        }
        c.OnEnable();
    } else if (!shouldBeEnabled && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Lifecycle::SyncSubtree(GameObject& root) {
    ForSubtree(root, true, [](GameObject& o) {
        // Copy: a hook may add or remove components.
        const auto components = o.components_;
        for (const auto& c : components) {
            Sync(*c);
        }
    });
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    if (c.owner_ && !c.destroyed_ && !c.owner_->template_) {
        c.owner_->world().NoteStructureChange(*c.owner_);
        Sync(c);
    }
}

Lifecycle::StartResult Lifecycle::TryStart(Component& c) {
    if (c.destroyed_ || c.started_) {
        return StartResult::Gone;
    }
    // NotYet differs from Gone: this component can still start once it is active and enabled.
    if (!c.isActiveAndEnabled() || c.owner_->template_) {
        return StartResult::NotYet;
    }
    c.started_ = true;
    c.Start();
    return StartResult::Started;
}

bool Lifecycle::Destroy(Component& c) {
    if (c.destroyed_) {
        return false;
    }
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // OnDestroy pairs with Awake, so a component that never woke gets neither.
    if (c.awoken_) {
        c.OnDestroy();
    }
    c.destroyed_ = true;
    return true;
}

void Lifecycle::MarkObjectsDestroyed(GameObject& root) {
    // Inactive branches are included, and only flags change here; no hook runs.
    ForSubtree(root, false, [](GameObject& o) {
        o.destroyed_ = true;
        o.activeInHierarchy_ = false;
    });
}

}  // namespace engine
