/*
 * Turns a text target into something the caller can read, write or call. Parse splits the text
 * into one of three kinds, and ResolveField looks that up in the world or the static table and
 * returns a TargetField whose Get and Set forward to the field found. CallTarget shares the
 * component lookup but runs an operation instead. Malformed text and failed lookups throw
 * std::invalid_argument with a message naming what was missing. A resolved TargetField holds plain
 * pointers, so it must not outlive the object or component it was resolved from.
 */
#include "engine/TargetPath.h"

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/QuotedWord.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

/// An object's transform and active flag, addressed as the pseudo-component "Transform".
/// Writes go through the transform's setters and SetActive, as the same writes in code do.
void DescribeTransform(BasicDescriber<GameObject>& d) {
    d.Accessor<Vector3>(
        "position", [](const GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vector3 v) { o.transform().position(v); });
    d.Accessor<Vector3>(
        "localPosition", [](const GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vector3 v) { o.transform().localPosition(v); });
    d.Accessor<Vector3>(
        "localScale", [](const GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vector3 v) { o.transform().localScale(v); });
    d.Accessor<float>(
        "localRotation", [](const GameObject& o) { return o.transform().localRotation(); },
        [](GameObject& o, float v) { o.transform().localRotation(v); });
    d.Accessor<bool>(
        "activeSelf", [](const GameObject& o) { return o.activeSelf(); },
        [](GameObject& o, bool v) { o.SetActive(v); });
}

// Built on the first call and kept for the rest of the process, so the field pointers that
// ResolveField takes from it stay valid.
const TypeDescriptor<GameObject>& TransformDescriptor() {
    static const TypeDescriptor<GameObject> descriptor("Transform", &DescribeTransform);
    return descriptor;
}

// Holds only for the object form: "@Transform.position" is not caught here and goes through the
// ordinary search by type name.
bool IsTransform(const TargetPath& target) {
    return target.kind == TargetPath::Kind::ObjectComponent && target.component == "Transform";
}

GameObject& FindObject(World& world, const TargetPath& target) {
    GameObject* object = world.FindPath(target.objectPath);
    if (!object) {
        throw std::invalid_argument("no object at " + QuotedWord(target.objectPath));
    }
    return *object;
}

}  // namespace

TargetPath TargetPath::Parse(const std::string& text) {
    TargetPath target;
    target.text = text;
    // Splits at the first dot, so "A.b.c" gives component "A" and field "b.c". A missing, leading
    // or trailing dot is refused, which keeps both halves non-empty.
    auto splitDot = [&](const std::string& s) {
        const std::size_t dot = s.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
            throw std::invalid_argument(QuotedWord(text) + " needs Component.field");
        }
        target.component = s.substr(0, dot);
        target.field = s.substr(dot + 1);
    };
    // The last colon separates path from component, so an object path may itself contain colons or
    // dots. This test precedes the one for '@', so "@A:B.c" means component B on the object "@A".
    if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        target.kind = Kind::ObjectComponent;
        target.objectPath = text.substr(0, colon);
        if (target.objectPath.empty()) {
            throw std::invalid_argument(QuotedWord(text) + " has no object path before \":\"");
        }
        splitDot(text.substr(colon + 1));
    } else if (!text.empty() && text[0] == '@') {
        target.kind = Kind::FirstOfType;
        splitDot(text.substr(1));
    } else {
        target.kind = Kind::Static;
        // Run here only to check the shape: statics are registered under the full name, so
        // "MS_GameManger.GunId" stays whole in field and component is emptied.
        splitDot(text);
        target.component.clear();
        target.field = text;
    }
    return target;
}

// ResolveField sets one of the three field pointers; with the first two null, static_ is taken to
// be set.
nlohmann::json TargetField::Get() const {
    if (componentField_) {
        return componentField_->Write(*component_);
    }
    if (objectField_) {
        return objectField_->Write(*object_);
    }
    return static_->get();
}

void TargetField::Set(const nlohmann::json& value, FieldContext& context) const {
    if (componentField_) {
        componentField_->Read(*component_, value, context);
    } else if (objectField_) {
        objectField_->Read(*object_, value, context);
    } else {
        // A static entry takes only the value, so the caller's context plays no part here.
        static_->set(value);
    }
}

TargetField ResolveField(World& world, const TargetPath& target) {
    TargetField found;
    if (IsTransform(target)) {
        // The field is looked up before the object, so when both are wrong the error names the
        // field.
        found.objectField_ = TransformDescriptor().FindField(target.field);
        if (!found.objectField_) {
            throw std::invalid_argument("Transform has no field \"" + target.field + "\"");
        }
        found.object_ = &FindObject(world, target);
        return found;
    }
    if (target.kind == TargetPath::Kind::Static) {
        found.static_ = StaticFields::Find(target.field);
        if (!found.static_) {
            throw std::invalid_argument("no static field \"" + target.field + "\"");
        }
        return found;
    }
    found.component_ = &ResolveComponent(world, target);
    found.componentField_ = found.component_->Descriptor().FindField(target.field);
    if (!found.componentField_) {
        throw std::invalid_argument(target.component + " has no field \"" + target.field + "\"");
    }
    return found;
}

// The returned reference is never null: each kind either finds a component or throws, and a static
// name has none to give.
Component& ResolveComponent(World& world, const TargetPath& target) {
    Component* component = nullptr;
    switch (target.kind) {
        case TargetPath::Kind::FirstOfType:
            component = world.FindComponentByTypeName(target.component);
            if (!component) {
                throw std::invalid_argument("no live " + target.component);
            }
            break;
        case TargetPath::Kind::ObjectComponent:
            component = FindObject(world, target).GetComponentByName(target.component);
            if (!component) {
                throw std::invalid_argument("\"" + target.objectPath + "\" has no " +
                                            target.component);
            }
            break;
        case TargetPath::Kind::Static:
            throw std::invalid_argument(QuotedWord(target.text) +
                                        " names a static field, not a component");
    }
    return *component;
}

void CallTarget(World& world, const TargetPath& target, const std::string& argument) {
    // The Transform pseudo-component has fields only and is not considered here, so
    // "path:Transform.x" needs a real component of that name.
    Component& component = ResolveComponent(world, target);
    if (!component.CallOperation(target.field, argument)) {
        throw std::invalid_argument(target.component + " has no operation \"" + target.field +
                                    "\"");
    }
}

}  // namespace engine
