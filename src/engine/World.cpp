/*
 * Runs the world: creates and destroys objects, loads scenes and steps the frame through its fixed
 * phases. Destruction has two stages: marking ends a component's life and its routines at once,
 * while FlushDestroyed later removes the memory and the entries that refer to it, so raw pointers
 * stay usable for the rest of the frame. New or newly active components are indexed, then synced
 * through Lifecycle, and their first-frame calls wait in a queue that RunStarts empties. Scene
 * loads asked for during a frame or inside RunBetweenFrames are held back until no hook is running
 * over the old objects.
 */
#include "engine/World.h"

#include <algorithm>
#include <functional>

#include "engine/Lifecycle.h"
#include "engine/Trace.h"

namespace engine {

namespace detail {
double GameTimeOf(const Clock* clock) {
    return clock ? clock->time() : 0;
}
double RealTimeOf(const Clock* clock) {
    return clock ? clock->realtimeSinceStartup() : 0;
}
}  // namespace detail

World::World(WorldSettings settings)
    : settings_(settings),
      trace_(std::make_unique<Trace>()),
      random_(settings.seed),
      graph_(*this) {}

World::~World() {
    // Routines hold frames that point into components: end them before the components go.
    routines_.clear();
}

// ---- objects ------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& object = graph_.NewObject(std::move(name), parent, false, sceneId_);
    NoteStructureChange(object);
    return object;
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
    // Unlike CreateObject, this notes no structure change; a copy made from a template is
    // announced when Adopt brings it into the scene.
    return graph_.NewObject(std::move(name), parent, true, sceneId_);
}

void World::Adopt(GameObject& root, Transform* parent) {
    // The whole subtree is indexed before any of it is synced, so a hook woken by the sync can
    // already look up every component of the copy. An inactive root is not synced here;
    // ActivationChanged does that once it is switched on.
    for (GameObject* o : graph_.MoveToScene(root, parent, sceneId_)) {
        for (const auto& c : o->Components()) {
            index_.Add(*c);
        }
    }
    NoteStructureChange(root);
    if (root.activeInHierarchy()) {
        Lifecycle::SyncSubtree(root);
    }
}

void World::DiscardTemplate(GameObject& root) {
    graph_.DiscardTemplate(root);
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& root = CloneTemplate(original, parent);
    Adopt(root, parent);
    return root;
}

GameObject& World::CloneTemplate(const GameObject& original, Transform* parent) {
    return graph_.CloneTemplate(original, parent, registry_, log_, sceneId_);
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Transform* parent) {
    // Placed before it wakes, so Awake already sees its place.
    GameObject& copy = CloneTemplate(original, parent);
    copy.transform().position(position);
    Adopt(copy, parent);
    return copy;
}

void World::Destroy(GameObject& object) {
    if (!object.IsDestroyed()) {
        MarkDestroyed(object);
    }
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The due time is in game time: asked at 12 with a delay of 3, it falls at 15. The weak
    // pointer keeps no object alive that is destroyed sooner by other means.
    delayedDestroys_.push_back({object.weak_from_this(), clock_.time() + delaySeconds});
}

void World::Destroy(Component& component) {
    if (!component.IsDestroyed()) {
        MarkDestroyed(component);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Only a root survives on its own, as on the phone engine.
    GameObject* root = &object;
    while (root->transform().parent()) {
        root = &root->transform().parent()->gameObject();
    }
    root->dontDestroyOnLoad_ = true;
}

void World::MarkDestroyed(GameObject& object) {
    // Every component of the subtree is told first, then the objects go.
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        // A copy of the list, so a hook that adds a component during destruction does not upset
        // the loop.
        const auto components = o->Components();
        for (const auto& c : components) {
            MarkDestroyed(*c);
        }
        NoteStructureChange(*o);
        for (Transform* child : o->transform().children()) {
            pending.push_back(&child->gameObject());
        }
    }
    Lifecycle::MarkObjectsDestroyed(object);
    anyDestroyed_ = true;
}

void World::MarkDestroyed(Component& component) {
    // False means there is nothing left to do for this component, as when it was already
    // destroyed, so the clean-up below is not repeated.
    if (!Lifecycle::Destroy(component)) {
        return;
    }
    CancelCalls(component, nullptr);
    StopRoutines(component);
    NoteStructureChange(component.gameObject());
    anyDestroyed_ = true;
}

void World::FlushDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    // Cleared before the work starts: if a system destroys something from ObjectRemoved, the flag
    // is set again and the next flush takes care of it.
    anyDestroyed_ = false;
    // Routine frames point into their components: end them first.
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
    // The index holds raw component pointers, so its entries go before graph_ releases the objects
    // behind them.
    index_.RemoveDestroyed();
    std::erase_if(pendingStart_, [](const auto& w) {
        auto c = w.lock();
        return !c || c->IsDestroyed();
    });
    graph_.RemoveDestroyed([this](GameObject& object) {
        for (auto& system : systems_) {
            system->ObjectRemoved(object);
        }
    });
}

GameObject* World::FindPath(const std::string& path) const {
    return graph_.FindPath(path);
}

GameObject* World::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* found = FindPath(nameOrPath);
        // FindPath may return an inactive object, so it is filtered here to match the search by
        // name, which looks at active ones only.
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    return graph_.FindActiveByName(nameOrPath);
}

GameObject* World::FindWithTag(const std::string& tag) const {
    return graph_.FindActiveWithTag(tag);
}

std::vector<GameObject*> World::RootObjects() const {
    return graph_.RootObjects();
}

Component* World::FindComponentByTypeName(const std::string& typeName) const {
    if (const ComponentIndex::List* list = index_.OfTypeName(typeName)) {
        for (const ComponentIndex::Entry& e : *list) {
            if (Eligible(*e.component, false)) {
                return e.component;
            }
        }
    }
    return nullptr;
}

// ---- activation ---------------------------------------------------------------------------

void World::ComponentJoined(Component& component) {
    index_.Add(component);
    NoteStructureChange(component.gameObject());
    Lifecycle::Sync(component);
}

void World::ActivationChanged(GameObject& object) {
    NoteStructureChange(object);
    Lifecycle::SyncSubtree(object);
    if (!object.activeInHierarchy()) {
        // Waiting routines stop with their object; delayed calls go on.
        std::vector<GameObject*> pending{&object};
        // Children are followed without asking for their own active flag, since none of them can
        // be active under an inactive object.
        while (!pending.empty()) {
            GameObject* o = pending.back();
            pending.pop_back();
            for (const auto& c : o->Components()) {
                StopRoutines(*c);
            }
            for (Transform* child : o->transform().children()) {
                pending.push_back(&child->gameObject());
            }
        }
    }
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(int buildIndex) {
    if (!scenes_ || scenes_->SceneName(buildIndex).empty()) {
        log_.Error("there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (inFrame_ || deferLoads_) {
        // There is one slot, so of several loads asked for in the same frame the last one wins.
        pendingSceneLoad_ = buildIndex;
    } else {
        ApplySceneLoad(buildIndex);
    }
}

void World::LoadScene(const std::string& name) {
    const int index = scenes_ ? scenes_->SceneIndex(name) : -1;
    if (index < 0) {
        log_.Error("there is no scene named \"" + name + "\"");
        return;
    }
    LoadScene(index);
}

void World::ApplySceneLoad(int buildIndex) {
    for (GameObject* root : RootObjects()) {
        if (!root->IsKeptAcrossLoads()) {
            Destroy(*root);
        }
    }
    // Flushed at once, so the new scene is built with the old objects gone. sceneId_ then moves
    // on, which gives objects created from here a different id from those kept across the load.
    FlushDestroyed();
    ++sceneId_;
    const std::string name = scenes_->SceneName(buildIndex);
    scenes_->Build(*this, name);
    input_.SceneLoaded();
    // Set only after Build returns, so code that runs while the scene is being built still sees
    // the previous index and name.
    activeSceneIndex_ = buildIndex;
    activeSceneName_ = name;
    trace_->Record("scene.load", {{"index", buildIndex}, {"name", name}});
}

// ---- the frame ----------------------------------------------------------------------------

void World::QueueStart(Component& component) {
    pendingStart_.push_back(component.weak_from_this());
}

void World::RunStarts() {
    // Components enabled during this phase start in it too. One that was disabled again before
    // its turn is queued anew when it is next enabled.
    while (!pendingStart_.empty()) {
        // A component queued by a running start lands in pendingStart_, not in the batch being
        // walked. If A's start enables B, the batch holds A alone and the outer loop comes round
        // again for B.
        startBatch_.swap(pendingStart_);  // both keep their storage from frame to frame
        for (auto& weak : startBatch_) {
            if (auto c = weak.lock()) {
                Lifecycle::TryStart(*c);
            }
        }
        startBatch_.clear();
    }
}

namespace {

/// Calls `hook` on the started, enabled and active components of a list. Components that
/// join meanwhile wait for the next frame; the list only grows during the frame.
template <class Hook>
void RunHook(const ComponentIndex::List& list, Hook hook) {
    // The count is taken once and entries are reached by index, because a hook may add components
    // and so move the list's storage.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].component;
        if (c->IsStarted() && c->isActiveAndEnabled()) {
            hook(*c);
        }
    }
}

}  // namespace

void World::Step(double realSeconds) {
    // While this is set, LoadScene only records its request, so no phase loses its objects halfway
    // through.
    inFrame_ = true;
    clock_.BeginFrame(realSeconds);
    trace_->SetNow(clock_.time(), clock_.frameCount());

    // 1. input
    input_.BeginFrame();

    // 2. physics steps
    while (clock_.NextFixedStep()) {
        RunHook(index_.FixedUpdating(), [](Component& c) { c.FixedUpdate(); });
        for (auto& system : systems_) {
            system->FixedStep(clock_.fixedDeltaTime());
        }
    }

    // 3. presses and drags
    for (auto& system : systems_) {
        system->DispatchPointer();
    }

    // 4. first-frame calls
    RunStarts();

    // 5. every-frame calls
    RunHook(index_.Updating(), [](Component& c) { c.Update(); });

    // 6. delayed calls
    RunDelayedCalls();

    // 7. waiting routines
    ResumeRoutines();

    // 8. tweens
    for (auto& system : systems_) {
        // Systems get both the scaled and the unscaled frame length; one that needs exact times,
        // such as Tweens, reads the clock itself.
        system->Advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
    }

    // 9. work from other threads
    mainThread_.RunPending();

    // 10. destruction, then a scene load asked for during the frame
    FlushDestroyed();
    if (pendingSceneLoad_ >= 0) {
        const int index = pendingSceneLoad_;
        // Emptied before the load is applied. inFrame_ is still set, so a LoadScene called while
        // the scene is being built fills the slot again and is served at the end of the next
        // frame.
        pendingSceneLoad_ = -1;
        ApplySceneLoad(index);
    }
    inFrame_ = false;

    // 11. render
    for (auto& system : systems_) {
        system->Render();
    }
}

void World::Run(double seconds, double frameSeconds) {
    const double end = clock_.realtimeSinceStartup() + seconds - Clock::kTimeEpsilon;
    while (clock_.realtimeSinceStartup() < end) {
        // The last frame is shortened to end on time: 1 second in frames of 0.4 gives 0.4, 0.4 and
        // 0.2. Ending the loop an epsilon early keeps rounding from adding one more tiny frame.
        // frameSeconds must be above zero, or the clock never reaches the end.
        Step(std::min(frameSeconds, end + Clock::kTimeEpsilon - clock_.realtimeSinceStartup()));
    }
}

void World::RunBetweenFrames(const std::function<void()>& work) {
    // The earlier value is put back instead of false, so a nested call leaves the load to the
    // outermost one. If the work throws, the flag is restored and a recorded load stays pending
    // for a later Step.
    const bool outer = deferLoads_;
    deferLoads_ = true;
    try {
        work();
    } catch (...) {
        deferLoads_ = outer;
        throw;
    }
    deferLoads_ = outer;
    if (!outer && !inFrame_ && pendingSceneLoad_ >= 0) {
        const int index = pendingSceneLoad_;
        pendingSceneLoad_ = -1;
        ApplySceneLoad(index);
    }
}

void World::SetApplicationPaused(bool paused) {
    trace_->Record("app.pause", {{"paused", paused}});
    // Copied because a hook may add components; those joining during the walk are not called for
    // this change.
    const ComponentIndex::List snapshot = index_.All();
    for (const ComponentIndex::Entry& e : snapshot) {
        if (e.component->isActiveAndEnabled()) {
            e.component->OnApplicationPause(paused);
        }
    }
}

}  // namespace engine
