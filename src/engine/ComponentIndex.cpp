/*
 * Keeps the components of a world in lists by exact type, by per-frame hook and all together, so
 * that lookups need not search every object. Add files a component under each list that applies,
 * and RemoveDestroyed later clears them all. Queries for a base type are answered by Matching,
 * which remembers which types fit and judges only those it has not settled yet.
 */
#include "engine/ComponentIndex.h"

#include <algorithm>
#include <atomic>

#include "engine/Component.h"
#include "engine/Describer.h"

namespace engine {

namespace {

void EraseDestroyed(ComponentIndex::List& list) {
    // The flag is read through the entry's pointer, so destroyed components must still exist in
    // memory when this runs.
    std::erase_if(list, [](const ComponentIndex::Entry& e) { return e.component->IsDestroyed(); });
}

}  // namespace

ComponentIndex::TypeSlot& ComponentIndex::SlotOf(const ComponentDescriptor& descriptor) {
    if (descriptor.id() >= slots_.size()) {
        slots_.resize(descriptor.id() + 1);
    }
    TypeSlot& slot = slots_[descriptor.id()];
    // The first component of a type claims the slot. Ids skipped by the resize keep a null
    // descriptor and stay out of typesInOrder_.
    if (!slot.descriptor) {
        slot.descriptor = &descriptor;
        slotsByName_[descriptor.typeName()] = descriptor.id();
        typesInOrder_.push_back(descriptor.id());
    }
    return slot;
}

void ComponentIndex::Add(Component& component) {
    const ComponentDescriptor& descriptor = component.Descriptor();
    // The same order number goes into every list, so entries from different lists can be compared
    // by when they were added.
    const Entry entry{&component, nextOrder_++};
    SlotOf(descriptor).components.push_back(entry);
    all_.push_back(entry);
    if (descriptor.hooks().update) {
        updating_.push_back(entry);
    }
    if (descriptor.hooks().fixedUpdate) {
        fixedUpdating_.push_back(entry);
    }
}

void ComponentIndex::RemoveDestroyed() {
    for (TypeSlot& slot : slots_) {
        EraseDestroyed(slot.components);
    }
    EraseDestroyed(all_);
    EraseDestroyed(updating_);
    EraseDestroyed(fixedUpdating_);
}

std::size_t ComponentIndex::NextQueryId() {
    // The counter is shared by all indexes, and being atomic it never gives two callers the same
    // number.
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Verdicts are kept per queryId, so an id must always come with the same isA. The returned list is
// the cache itself and may change in a later call.
const std::vector<std::uint32_t>& ComponentIndex::Matching(std::size_t queryId,
                                                           bool (*isA)(const Component&)) const {
    if (queryId >= queries_.size()) {
        queries_.resize(queryId + 1);
    }
    Query& q = queries_[queryId];
    // A type is judged by one of its components; one whose components have all gone waits.
    auto judge = [&](std::uint32_t id) {
        const List& list = slots_[id].components;
        if (list.empty()) {
            q.unknown.push_back(id);
        } else if (isA(*list.front().component)) {
            q.matching.push_back(id);
        }
    };
    if (!q.unknown.empty()) {
        std::vector<std::uint32_t> retry;
        // Swapping empties the waiting list first, so judge can put types that still have no
        // components back without growing the list being walked.
        retry.swap(q.unknown);
        for (std::uint32_t id : retry) {
            judge(id);
        }
        std::sort(q.matching.begin(), q.matching.end());
    }
    // Resumes where the last call stopped: after two types were seen, a third one added later is
    // the only one judged here.
    for (; q.seen < typesInOrder_.size(); ++q.seen) {
        judge(typesInOrder_[q.seen]);
    }
    return q.matching;
}

const ComponentIndex::List* ComponentIndex::OfTypeName(const std::string& typeName) const {
    auto it = slotsByName_.find(typeName);
    // Null means no component of that type was ever added; a type whose components have all gone
    // yields an empty list.
    return it == slotsByName_.end() ? nullptr : &slots_[it->second].components;
}

}  // namespace engine
