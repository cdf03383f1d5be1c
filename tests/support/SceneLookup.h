#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

// Finding what a test needs in a loaded scene: a missing object or part fails the test with
// its path and stops it, instead of a null pointer further on.
namespace scene_lookup {

inline engine::GameObject& Object(engine::World& world, const std::string& path) {
    engine::GameObject* found = world.FindPath(path);
    if (!found) {
        ADD_FAILURE() << "the scene has no " << path;
        throw std::runtime_error("no " + path);
    }
    return *found;
}

template <class T>
T& Part(engine::World& world, const std::string& path) {
    T* found = Object(world, path).GetComponent<T>();
    if (!found) {
        ADD_FAILURE() << path << " has no " << T::kTypeName;
        throw std::runtime_error("no part at " + path);
    }
    return *found;
}

}  // namespace scene_lookup
