#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/FieldTypes.h"
#include "engine/StaticFields.h"

namespace engine {

class World;
template <class H>
class FieldDescriptor;

/// A field or an operation of the running game, named by text as a script or a console names
/// it: a component of the object at a path ("Canvas/Panel:Image.fillAmount"), the first live
/// component of a type ("@Camera.orthographicSize") or a static field ("MS_GameManger.GunId").
/// An object's transform and active flag read as the component "Transform"
/// ("Ball:Transform.position"; also localPosition, localScale, localRotation, activeSelf).
struct TargetPath {
    enum class Kind { ObjectComponent, FirstOfType, Static };
    Kind kind = Kind::Static;
    std::string objectPath;  // ObjectComponent only
    std::string component;   // ObjectComponent and FirstOfType
    std::string field;       // the field or operation; for Static the whole "Class.field"
    std::string text;        // as written

    /// Parses a target; throws std::invalid_argument with the reason. The last ":" ends the
    /// object path, so an object's name may hold one.
    static TargetPath Parse(const std::string& text);

    bool operator==(const TargetPath&) const = default;
};

/// A described field found through a target: a component's, an object's transform's or a
/// static one. It points at the object it was found on, so it is used at once, never kept.
class TargetField {
public:
    /// The field's value as JSON.
    nlohmann::json Get() const;
    /// Writes the field, through its setter where it has one; throws FieldError when the value
    /// does not fit, and then the field keeps its value.
    void Set(const nlohmann::json& value, FieldContext& context) const;

private:
    friend TargetField ResolveField(World& world, const TargetPath& target);
    TargetField() = default;

    Component* component_ = nullptr;
    const FieldDescriptor<Component>* componentField_ = nullptr;
    GameObject* object_ = nullptr;
    const FieldDescriptor<GameObject>* objectField_ = nullptr;
    const StaticFields::Entry* static_ = nullptr;
};

/// The field a target names in the world; throws std::invalid_argument naming what is not
/// there (the object, the component, the field, the static).
TargetField ResolveField(World& world, const TargetPath& target);

/// The component an object's or a first-of-type target names; throws std::invalid_argument
/// naming what is not there. The transform is no component here.
Component& ResolveComponent(World& world, const TargetPath& target);

/// Calls the operation a target names with its argument text ("" for none); throws
/// std::invalid_argument when the component or the operation is not there, FieldError when the
/// argument does not fit.
void CallTarget(World& world, const TargetPath& target, const std::string& argument);

}  // namespace engine
