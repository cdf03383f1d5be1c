/*
 * Keeps component factories by type name: Add replaces an earlier factory of the same name, Create
 * runs the stored one, and Names lists the names in sorted order.
 */
#include "engine/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Add(const std::string& typeName, Factory factory) {
    factories_[typeName] = std::move(factory);
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
