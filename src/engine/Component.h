#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/FieldTypes.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Clock;
class Routine;
struct RoutineHandle;

/// Which per-frame hooks a component type overrides, so the world calls only those that have
/// work to do.
struct ComponentHooks {
    bool update = false;
    bool fixedUpdate = false;
};

/// The listing of a component type, described once: `describe` is the type's own Describe.
const ComponentDescriptor& DescribeComponentType(const char* typeName, void (*describe)(Describer&),
                                                 ComponentHooks hooks);

/// Names a component type for content files, the runner and the error messages, and gives it
/// its listing (its static Describe, or its base's), built the first time it is asked for.
#define ENGINE_COMPONENT(Name)                                                                    \
public:                                                                                           \
    static constexpr const char* kTypeName = #Name;                                               \
    const char* TypeName() const override {                                                       \
        return kTypeName;                                                                         \
    }                                                                                             \
    const ::engine::ComponentDescriptor& Descriptor() const override {                            \
        static const ::engine::ComponentDescriptor& descriptor = ::engine::DescribeComponentType( \
            kTypeName, &Name::Describe,                                                           \
            {!std::is_same_v<decltype(&Name::Update), void (::engine::Component::*)()>,           \
             !std::is_same_v<decltype(&Name::FixedUpdate), void (::engine::Component::*)()>});    \
        return descriptor;                                                                        \
    }                                                                                             \
                                                                                                  \
private:

/// The base of every unit of behaviour. The world calls the hooks at fixed moments:
///   Awake       once, when the component first exists on an active object
///   OnEnable    each time it becomes enabled and active in the hierarchy
///   Start       once, before its first Update (at the next first-frame phase)
///   Update      every frame;  FixedUpdate every physics step
///   OnDisable   each time it stops being enabled and active; also before destruction
///   OnDestroy   once, when its object is destroyed
/// The order for an object created at run time is Awake, OnEnable, then Start before the
/// first Update.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    virtual const char* TypeName() const = 0;
    /// The type's listing of designer fields and operations callable by name: the loader
    /// fills the fields from content, Instantiate copies them, the runner prints and sets them,
    /// and buttons and delayed calls find operations in it.
    virtual const ComponentDescriptor& Descriptor() const = 0;

    /// Lists what every component has: `enabled`, written through its setter. Each type's own
    /// static Describe calls its base's first and adds its fields and operations.
    static void Describe(Describer& d);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The pointer went down on this object's collider.
    virtual void OnMouseDown() {}
    /// Every frame the pointer stays down after going down on this object's collider.
    virtual void OnMouseDrag() {}
    /// The pointer that went down on this object's collider was released.
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Clock& Time() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    /// Calls the named operation of this component after `seconds` of game time. The call still
    /// happens while the object is inactive and is dropped when it is destroyed.
    void Invoke(const std::string& operation, float seconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

    /// Starts a waiting routine owned by this component: it runs at once up to its first wait.
    /// It stops when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls an operation listed in Describe with an optional argument; false when there is none.
    /// Throws FieldError when the argument does not fit.
    bool CallOperation(const std::string& operation, const std::string& argument = "");
    bool IsStarted() const { return started_; }

    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet balanced it
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
