#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// Component types by name, for content files and Instantiate.
class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    void Add() {
        Add(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    void Add(const std::string& typeName, Factory factory);
    bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    /// A new component of the named type; nullptr when the name is unknown.
    std::shared_ptr<Component> Create(const std::string& typeName) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
