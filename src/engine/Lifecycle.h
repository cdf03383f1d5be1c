#pragma once

namespace engine {

class Component;
class GameObject;

/// Moves components through their lifecycle, and is the only code that touches its flags
/// (awake, enabled, enable called, started, destroyed). The rules, in one place:
///   - a component on an object active in the scene is awake (Awake once, the first time);
///   - it is enabled (OnEnable) exactly while it is enabled, awake and its object is active in
///     the hierarchy, and OnDisable balances every OnEnable;
///   - it starts (Start once) at the first first-frame phase where it is enabled and active;
///   - once destroyed it is disabled, OnDestroy runs if it was awake, and it is never called
///     again.
/// Templates (prefabs, trees under construction) never wake. Every hook may change what comes
/// next (deactivate an object, destroy a component), so each step looks at the state again.
class Lifecycle {
public:
    /// Brings `component` in line with where it stands now: wakes it, enables or disables it.
    static void Sync(Component& component);
    /// Sync for every component of a subtree, parents first; parts whose own flag is off are
    /// left out with everything below them (nothing of them can be enabled).
    static void SyncSubtree(GameObject& root);
    /// The designer's enabled flag; its hooks run at once when the object is live.
    static void SetEnabled(Component& component, bool enabled);

    enum class StartResult { Started, NotYet, Gone };
    /// Runs Start when it is due: Gone when the component is destroyed or started already,
    /// NotYet while it is disabled, inactive or a template.
    static StartResult TryStart(Component& component);

    /// Disables it, runs OnDestroy when it was awake, and marks it destroyed. Answers whether
    /// it was still alive.
    static bool Destroy(Component& component);
    /// Marks a subtree's objects destroyed, after their components.
    static void MarkObjectsDestroyed(GameObject& root);
};

}  // namespace engine
