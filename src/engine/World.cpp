#include "engine/World.h"

#include <algorithm>
#include <functional>

#include "engine/Fields.h"

namespace engine {

namespace detail {
double GameTimeOf(const Clock* clock) {
    return clock ? clock->time() : 0;
}
double RealTimeOf(const Clock* clock) {
    return clock ? clock->realtimeSinceStartup() : 0;
}
}  // namespace detail

namespace {

/// Visits an object and its descendants, parents first.
void ForSubtree(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    // Copy: a visit may reparent or create children.
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) {
        ForSubtree(child->gameObject(), visit);
    }
}

/// Visits the active part of a subtree: objects whose own flag is off are skipped with
/// everything below them.
void ForActiveSubtree(GameObject& root, const std::function<void(GameObject&)>& visit) {
    if (!root.activeSelf()) {
        return;
    }
    visit(root);
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) {
        ForActiveSubtree(child->gameObject(), visit);
    }
}

}  // namespace

World::World(WorldSettings settings) : settings_(settings), random_(settings.seed) {}

World::~World() {
    // Routines hold frames that point into components: end them before the components go.
    routines_.clear();
    for (auto& object : objects_) {
        object->transform_.children_.clear();
    }
    for (auto& object : templates_) {
        object->transform_.children_.clear();
    }
}

// ---- objects ------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent, bool asTemplate) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->id_ = nextObjectId_++;
    object->template_ = asTemplate;
    object->sceneId_ = sceneId_;
    GameObject& ref = *object;
    (asTemplate ? templates_ : objects_).push_back(std::move(object));
    ref.transform_.parent_ = parent;
    ref.transform_.SiblingList().push_back(&ref.transform_);
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

void World::Adopt(GameObject& root, Transform* parent) {
    // Move the tree's objects from the templates to the scene.
    std::vector<GameObject*> tree;
    ForSubtree(root, [&](GameObject& o) { tree.push_back(&o); });
    for (GameObject* o : tree) {
        auto it = std::find_if(templates_.begin(), templates_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it != templates_.end()) {
            objects_.push_back(std::move(*it));
            templates_.erase(it);
        }
    }
    auto& oldList = root.transform_.SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), &root.transform_), oldList.end());
    for (GameObject* o : tree) {
        o->template_ = false;
        o->sceneId_ = sceneId_;
    }
    root.transform_.parent_ = parent;
    root.transform_.SiblingList().push_back(&root.transform_);
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            components_.push_back(c.get());
            pendingStart_.push_back(c);
        }
    }
    if (root.activeInHierarchy()) {
        Activate(root);
    }
}

void World::DiscardTemplate(GameObject& root) {
    std::vector<GameObject*> tree;
    ForSubtree(root, [&](GameObject& o) { tree.push_back(&o); });
    auto& siblings = root.transform_.SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_), siblings.end());
    for (GameObject* o : tree) {
        o->transform_.children_.clear();
    }
    std::erase_if(templates_, [&](const auto& t) {
        return std::find(tree.begin(), tree.end(), t.get()) != tree.end();
    });
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& root = CloneTemplate(original, parent);
    Adopt(root, parent);
    return root;
}

GameObject& World::CloneTemplate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::function<GameObject&(const GameObject&, Transform*)> copyTree =
        [&](const GameObject& from, Transform* under) -> GameObject& {
        GameObject& to = CreateTemplate(from.name(), under);
        to.tag_ = from.tag_;
        to.activeSelf_ = from.activeSelf_;
        to.transform_.localPosition_ = from.transform_.localPosition_;
        to.transform_.localRotation_ = from.transform_.localRotation_;
        to.transform_.localScale_ = from.transform_.localScale_;
        map.objects[&from] = &to;
        for (const auto& c : from.components_) {
            if (c->IsDestroyed()) {
                continue;
            }
            auto copy = registry_.Create(c->TypeName());
            if (!copy) {
                log_.Error(std::string("cannot copy unregistered component ") + c->TypeName() +
                           " of " + from.Path());
                continue;
            }
            map.components[c.get()] = copy.get();
            to.AddComponent(std::move(copy));
        }
        for (Transform* child : from.transform_.children_) {
            if (!child->owner_->IsDestroyed()) {
                copyTree(*child->owner_, &to.transform_);
            }
        }
        return to;
    };
    GameObject& root = copyTree(original, parent);
    for (const auto& [from, to] : map.components) {
        Fields source;
        const_cast<Component*>(from)->Describe(source);
        Fields target;
        to->Describe(target);
        for (std::size_t i = 0; i < source.All().size() && i < target.All().size(); ++i) {
            target.All()[i]->CopyFrom(*source.All()[i], map);
        }
    }
    return root;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Transform* parent) {
    // Placed before it wakes, so Awake already sees its place.
    GameObject& copy = CloneTemplate(original, parent);
    copy.transform().position(position);
    Adopt(copy, parent);
    return copy;
}

void World::Destroy(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    MarkDestroyed(object);
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    delayedDestroys_.push_back({object.weak_from_this(), clock_.time() + delaySeconds});
}

void World::Destroy(Component& component) {
    if (!component.destroyed_) {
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
    // Children first lose their components' callbacks, then the object itself.
    ForSubtree(object, [&](GameObject& o) {
        for (const auto& c : o.components_) {
            if (!c->destroyed_) {
                MarkDestroyed(*c);
            }
        }
    });
    ForSubtree(object, [&](GameObject& o) { o.destroyed_ = true; });
    anyDestroyed_ = true;
}

void World::MarkDestroyed(Component& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
    if (component.awoken_) {
        component.OnDestroy();
    }
    component.destroyed_ = true;
    CancelCalls(component, nullptr);
    StopRoutines(component);
    anyDestroyed_ = true;
}

void World::FlushDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    anyDestroyed_ = false;
    // Routine frames point into their components: end them first.
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](const auto& w) {
        auto c = w.lock();
        return !c || c->destroyed_;
    });
    for (auto& object : objects_) {
        if (object->destroyed_) {
            for (auto& system : systems_) {
                system->ObjectRemoved(*object);
            }
            auto& siblings = object->transform_.SiblingList();
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform_),
                           siblings.end());
            object->transform_.children_.clear();
        } else {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

GameObject* World::FindPath(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->owner_->name() != rootName || root->owner_->destroyed_) {
            continue;
        }
        if (slash == std::string::npos) {
            return root->owner_;
        }
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* found = FindPath(nameOrPath);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (const auto& object : objects_) {
        if (object->name() == nameOrPath && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects_) {
        if (object->tag() == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* root : roots_) {
        if (!root->owner_->destroyed_) {
            out.push_back(root->owner_);
        }
    }
    return out;
}

Component* World::FindComponentByTypeName(const std::string& typeName) const {
    for (Component* c : components_) {
        if (!c->destroyed_ && typeName == c->TypeName() && c->owner_->activeInHierarchy()) {
            return c;
        }
    }
    return nullptr;
}

bool World::Eligible(const Component& c, bool includeInactive) const {
    return !c.destroyed_ && (includeInactive || c.owner_->activeInHierarchy());
}

// ---- activation ---------------------------------------------------------------------------

void World::Awaken(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
}

void World::Activate(GameObject& object) {
    // Awake and OnEnable, component by component, parents first. A hook may deactivate or
    // destroy what comes next: each step checks again.
    ForActiveSubtree(object, [&](GameObject& o) {
        const auto components = o.components_;
        for (const auto& c : components) {
            if (c->destroyed_ || !o.activeInHierarchy()) {
                continue;
            }
            Awaken(*c);
            if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && o.activeInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
    });
}

void World::Deactivate(GameObject& object) {
    ForSubtree(object, [&](GameObject& o) {
        for (const auto& c : o.components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            StopRoutines(*c);
        }
    });
}

void World::ComponentAttached(Component& component) {
    components_.push_back(&component);
    pendingStart_.push_back(component.weak_from_this());
    if (component.owner_->activeInHierarchy()) {
        Awaken(component);
        if (component.enabled_ && !component.enableCalled_ && !component.destroyed_) {
            component.enableCalled_ = true;
            component.OnEnable();
        }
    }
}

void World::EnableChanged(Component& c) {
    if (c.owner_->template_ || !c.owner_->activeInHierarchy()) {
        return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        Awaken(c);
        c.enableCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(int buildIndex) {
    if (!scenes_ || scenes_->SceneName(buildIndex).empty()) {
        log_.Error("there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (inFrame_ || deferLoads_) {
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
        if (!root->dontDestroyOnLoad_) {
            Destroy(*root);
        }
    }
    FlushDestroyed();
    ++sceneId_;
    const std::string name = scenes_->SceneName(buildIndex);
    scenes_->Build(*this, name);
    activeSceneIndex_ = buildIndex;
    activeSceneName_ = name;
    trace_.Record("scene.load", {{"index", buildIndex}, {"name", name}});
}

// ---- the frame ----------------------------------------------------------------------------

void World::RunStarts() {
    // Components that wake up during this phase start in it too.
    while (!pendingStart_.empty()) {
        std::vector<std::weak_ptr<Component>> batch;
        batch.swap(pendingStart_);
        std::vector<std::weak_ptr<Component>> notYet;
        for (auto& weak : batch) {
            auto c = weak.lock();
            if (!c || c->destroyed_ || c->started_) {
                continue;
            }
            if (!c->isActiveAndEnabled() || c->owner_->template_) {
                notYet.push_back(weak);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
        const bool startedMore = !pendingStart_.empty();
        pendingStart_.insert(pendingStart_.end(), notYet.begin(), notYet.end());
        if (!startedMore) {
            break;
        }
    }
}

void World::Step(double realSeconds) {
    inFrame_ = true;
    clock_.BeginFrame(realSeconds);
    trace_.SetNow(clock_.time(), clock_.frameCount());

    // 1. input
    input_.BeginFrame();

    // 2. physics steps
    while (clock_.NextFixedStep()) {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled()) {
                c->FixedUpdate();
            }
        }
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

    // 5. every-frame calls; components added meanwhile wait for their Start
    {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled()) {
                c->Update();
            }
        }
    }

    // 6. delayed calls
    RunDelayedCalls();

    // 7. waiting routines
    ResumeRoutines();

    // 8. tweens
    for (auto& system : systems_) {
        system->Advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
    }

    // 9. work from other threads
    mainThread_.RunPending();

    // 10. destruction, then a scene load asked for during the frame
    FlushDestroyed();
    if (pendingSceneLoad_ >= 0) {
        const int index = pendingSceneLoad_;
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
        Step(std::min(frameSeconds, end + Clock::kTimeEpsilon - clock_.realtimeSinceStartup()));
    }
}

void World::RunBetweenFrames(const std::function<void()>& work) {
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
    trace_.Record("app.pause", {{"paused", paused}});
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        if (!c->destroyed_ && c->isActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

}  // namespace engine
