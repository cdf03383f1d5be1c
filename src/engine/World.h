#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/ComponentIndex.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneGraph.h"
#include "engine/SceneSource.h"
#include "engine/WorldSystem.h"

namespace engine {

class Trace;
template <class H>
class OperationDescriptor;

struct WorldSettings {
    /// The screen in pixels, portrait, of any phone's shape.
    Vector2 screenSize{1080, 1920};
    /// The screen the content is drawn for. A taller screen scales the UI by its width and
    /// gives it more height, a wider one scales it by its height and gives it more width; a
    /// camera likewise shows at least the reference's view of the world.
    static constexpr Vector2 kReferenceScreen{1080, 1920};
    std::uint64_t seed = 1;
};

/// Owns every scene object (through its scene graph), the services and the systems, and runs
/// the frame. One frame, in this order (Step):
///   1. read input
///   2. the physics steps that are due: components' FixedUpdate, then the systems' FixedStep
///   3. dispatch presses and drags (systems' DispatchPointer)
///   4. first-frame calls (Start), including those of components started during this phase
///   5. every-frame calls (Update)
///   6. due delayed calls
///   7. resume waiting routines
///   8. advance tweens, and bring the buttons' tints to their states (systems' Advance)
///   9. run work posted from other threads
///  10. apply deferred destruction, then a scene load asked for during the frame
///  11. render (systems' Render)
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& time() { return clock_; }
    const Clock& time() const { return clock_; }
    Input& input() { return input_; }
    Trace& trace() { return *trace_; }
    const Trace& trace() const { return *trace_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    ComponentRegistry& registry() { return registry_; }
    SceneGraph& sceneGraph() { return graph_; }
    Vector2 screenSize() const { return settings_.screenSize; }
    void screenSize(Vector2 size) { settings_.screenSize = size; }

    // ---- device and engine services, looked up by type ----
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemIndex_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* System() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- objects ----
    /// A new, active object at the scene root or under `parent`.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// An object under construction: not in the scene, never called, until Adopt.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    /// Brings a tree built with CreateTemplate into the scene and activates it.
    void Adopt(GameObject& root, Transform* parent = nullptr);
    /// Forgets a tree built with CreateTemplate that will never be adopted.
    void DiscardTemplate(GameObject& root);
    /// Copies `original` and its subtree with their components and designer fields, as a
    /// template not yet in the scene. References that point inside the subtree point at the
    /// copies; references outside it stay.
    GameObject& CloneTemplate(const GameObject& original, Transform* parent = nullptr);
    /// CloneTemplate, then Adopt: the copy is live at once.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Transform* parent);
    /// Marks the object and its subtree destroyed now (references read empty, nothing of it is
    /// called again); the memory goes at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    /// The object at a path of names from a scene root ("Canvas/Panel/Button"), active or not.
    GameObject* FindPath(const std::string& path) const;
    /// An active object by name or path, as the phone engine's Find.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> RootObjects() const;

    /// The first component of type T in the scene (in the order components joined it) on an
    /// active object, or on any object when `includeInactive`.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const ComponentIndex::Entry* first = nullptr;
        for (std::uint32_t type : MatchingTypes<T>()) {
            for (const ComponentIndex::Entry& e : index_.OfType(type)) {
                if (Eligible(*e.component, includeInactive)) {
                    if (!first || e.order < first->order) {
                        first = &e;
                    }
                    break;
                }
            }
        }
        return first ? static_cast<T*>(first->component) : nullptr;
    }
    /// Every component of type T in the scene, in the order they joined it.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<std::uint32_t>& types = MatchingTypes<T>();
        std::vector<T*> out;
        if (types.size() == 1) {
            for (const ComponentIndex::Entry& e : index_.OfType(types.front())) {
                if (Eligible(*e.component, includeInactive)) {
                    out.push_back(static_cast<T*>(e.component));
                }
            }
            return out;
        }
        std::vector<ComponentIndex::Entry> found;
        for (std::uint32_t type : types) {
            for (const ComponentIndex::Entry& e : index_.OfType(type)) {
                if (Eligible(*e.component, includeInactive)) {
                    found.push_back(e);
                }
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.order < b.order; });
        out.reserve(found.size());
        for (const ComponentIndex::Entry& e : found) {
            out.push_back(static_cast<T*>(e.component));
        }
        return out;
    }
    /// The first live component with this type name, for the runner.
    Component* FindComponentByTypeName(const std::string& typeName) const;
    std::size_t ObjectCount() const { return graph_.ObjectCount(); }
    /// Objects held as templates: prefabs and trees under construction.
    std::size_t TemplateCount() const { return graph_.TemplateCount(); }

    // ---- scenes ----
    void SetSceneSource(std::shared_ptr<SceneSource> source) { scenes_ = std::move(source); }
    SceneSource* sceneSource() const { return scenes_.get(); }
    /// Loads a scene: every object not kept across loads is destroyed, then the scene is built.
    /// Asked for during a frame, the load happens at the end of that frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    int activeSceneIndex() const { return activeSceneIndex_; }
    const std::string& activeSceneName() const { return activeSceneName_; }

    // ---- the frame ----
    /// Runs one frame that lasted `realSeconds` of real time.
    void Step(double realSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Run(double seconds, double frameSeconds);
    bool InFrame() const { return inFrame_; }
    /// Runs game code from outside the frame (a scenario's click, a call by hand): a scene load
    /// it asks for waits until it has returned, so nothing it is still running is destroyed.
    void RunBetweenFrames(const std::function<void()>& work);
    void SetApplicationPaused(bool paused);

    // ---- used by Component ----
    /// Schedules a call of one of the component's operations; an operation its type does not
    /// list is refused at once, with an error naming the object, the component and the name.
    /// Answers whether it was scheduled.
    bool ScheduleCall(Component& component, const std::string& operation, double delay);
    void CancelCalls(const Component& component, const std::string* operation);
    bool HasCall(const Component& component, const std::string& operation) const;
    RoutineHandle StartRoutine(Component& component, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& component);

    // ---- engine internals: told by objects and components as they change ----
    /// A component was added to an object in the scene.
    void ComponentJoined(Component& component);
    /// A component that has not started yet was enabled: it starts at the next first-frame
    /// phase (or in this one, when it is running).
    void QueueStart(Component& component);
    /// An object in the scene became active or inactive in the hierarchy, with its subtree.
    void ActivationChanged(GameObject& object);
    /// Tells the systems of a change at `object` (see WorldSystem::StructureChanged).
    void NoteStructureChange(const GameObject& object) {
        for (auto& system : systems_) {
            system->StructureChanged(object);
        }
    }

private:
    using Operation = OperationDescriptor<Component>;
    struct DelayedCall {
        std::weak_ptr<Component> target;
        const Component* raw;
        const Operation* operation;
        double due;
        std::uint64_t order;
    };
    struct RoutineEntry {
        std::uint64_t id;
        std::weak_ptr<Component> owner;
        const Component* raw;
        Routine routine;
        std::int64_t suspendedFrame;
        bool stopped = false;
    };
    struct DelayedDestroy {
        std::weak_ptr<GameObject> target;
        double due;
    };

    template <class T>
    static bool IsA(const Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    }
    template <class T>
    const std::vector<std::uint32_t>& MatchingTypes() const {
        static const std::size_t query = ComponentIndex::NextQueryId();
        return index_.Matching(query, &IsA<T>);
    }
    static bool Eligible(const Component& c, bool includeInactive) {
        return !c.IsDestroyed() && (includeInactive || c.gameObject().activeInHierarchy());
    }
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void FlushDestroyed();
    void ApplySceneLoad(int buildIndex);
    void RunStarts();
    void RunDelayedCalls();
    void ResumeRoutines();
    void Resume(RoutineEntry& entry);
    void ReportRoutineError(RoutineEntry& entry);

    WorldSettings settings_;
    Clock clock_;
    Input input_;
    std::unique_ptr<Trace> trace_;
    Log log_;
    Random random_;
    MainThreadQueue mainThread_;
    ComponentRegistry registry_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
    std::shared_ptr<SceneSource> scenes_;

    SceneGraph graph_;
    ComponentIndex index_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::weak_ptr<Component>> startBatch_;
    std::vector<DelayedCall> calls_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::uint64_t nextCallOrder_ = 1;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t sceneId_ = 0;
    bool inFrame_ = false;
    bool deferLoads_ = false;
    bool anyDestroyed_ = false;
    int pendingSceneLoad_ = -1;
    int activeSceneIndex_ = -1;
    std::string activeSceneName_;
};

}  // namespace engine
