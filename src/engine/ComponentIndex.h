#pragma once

#include <cstdint>
#include <string>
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
    /// A number for each type asked for by FindObject(s)OfType, from 0 up.
    static std::size_t NextQueryId();
    /// The lists of every type whose components are the asked-for type (or derive from it), by
    /// their type ids; `isA` tells it for one component of a type, and the answer is kept.
    const std::vector<std::uint32_t>& Matching(std::size_t queryId,
                                               bool (*isA)(const Component&)) const;
    const List& OfType(std::uint32_t typeId) const { return slots_[typeId].components; }
    /// The components of the type with this name, not of types derived from it.
    const List* OfTypeName(const std::string& typeName) const;

private:
    struct TypeSlot {
        const ComponentDescriptor* descriptor = nullptr;
        List components;
    };
    TypeSlot& SlotOf(const ComponentDescriptor& descriptor);

    struct Query {
        std::vector<std::uint32_t> matching;  // the types found to be the asked-for one
        std::vector<std::uint32_t> unknown;   // types met while none of theirs was there
        std::size_t seen = 0;                 // how many of typesInOrder_ were looked at
    };

    std::vector<TypeSlot> slots_;  // by descriptor id
    // The types met so far, in the order their first component joined: what a question has
    // not seen yet is at the end, whatever the types' ids.
    std::vector<std::uint32_t> typesInOrder_;
    std::unordered_map<std::string, std::uint32_t> slotsByName_;
    List all_;
    List updating_;
    List fixedUpdating_;
    mutable std::vector<Query> queries_;  // by query id
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
