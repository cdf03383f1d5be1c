#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/FieldTypes.h"

namespace engine {

/// The components in a world's scene, listed by type as they join it and dropped at the end of
/// the frame they are destroyed in, so a search by type looks at that type's components only and
/// the per-frame phases look only at components that have work in them. Every list keeps the
/// order in which its components joined the scene.
class ComponentIndex {
public:
    struct Entry {
        Component* component;
        std::uint64_t order;  // when it joined the scene, across all types
    };
    using List = std::vector<Entry>;

    void Add(Component& component);
    /// Takes destroyed components out of every list.
    void RemoveDestroyed();

    /// The components whose types override Update, or FixedUpdate.
    const List& Updating() const { return updating_; }
    const List& FixedUpdating() const { return fixedUpdating_; }
    /// Every component, in the order they joined.
    const List& All() const { return all_; }
    /// The lists of every type whose components are `type` (or derive from it); `isA` tells
    /// it for one component of a type, and the answer is kept per type.
    void ListsOf(std::type_index type, bool (*isA)(const Component&),
                 std::vector<const List*>& out) const;
    /// The components of the type with this name, not of types derived from it.
    const List* OfTypeName(const std::string& typeName) const;

private:
    struct TypeSlot {
        const ComponentDescriptor* descriptor = nullptr;
        List components;
    };
    TypeSlot& SlotOf(const ComponentDescriptor& descriptor);

    std::vector<TypeSlot> slots_;  // by descriptor id
    std::unordered_map<std::string, std::uint32_t> slotsByName_;
    List all_;
    List updating_;
    List fixedUpdating_;
    // Per asked-for type, per slot: 0 not known yet, 1 it is one, -1 it is not.
    mutable std::unordered_map<std::type_index, std::vector<signed char>> verdicts_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
