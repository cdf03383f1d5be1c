#include "engine/ComponentIndex.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Describer.h"

namespace engine {

namespace {

void EraseDestroyed(ComponentIndex::List& list) {
    std::erase_if(list, [](const ComponentIndex::Entry& e) { return e.component->IsDestroyed(); });
}

}  // namespace

ComponentIndex::TypeSlot& ComponentIndex::SlotOf(const ComponentDescriptor& descriptor) {
    if (descriptor.id() >= slots_.size()) {
        slots_.resize(descriptor.id() + 1);
    }
    TypeSlot& slot = slots_[descriptor.id()];
    if (!slot.descriptor) {
        slot.descriptor = &descriptor;
        slotsByName_[descriptor.typeName()] = descriptor.id();
    }
    return slot;
}

void ComponentIndex::Add(Component& component) {
    const ComponentDescriptor& descriptor = component.Descriptor();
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

void ComponentIndex::ListsOf(std::type_index type, bool (*isA)(const Component&),
                             std::vector<const List*>& out) const {
    std::vector<signed char>& verdicts = verdicts_[type];
    verdicts.resize(slots_.size(), 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const List& list = slots_[i].components;
        if (list.empty()) {
            continue;
        }
        if (verdicts[i] == 0) {
            verdicts[i] = isA(*list.front().component) ? 1 : -1;
        }
        if (verdicts[i] > 0) {
            out.push_back(&list);
        }
    }
}

const ComponentIndex::List* ComponentIndex::OfTypeName(const std::string& typeName) const {
    auto it = slotsByName_.find(typeName);
    return it == slotsByName_.end() ? nullptr : &slots_[it->second].components;
}

}  // namespace engine
