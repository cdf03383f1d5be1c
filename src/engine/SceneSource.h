#pragma once

#include <string>

namespace engine {

class World;

/// Where scenes come from: the list of scenes by build index and a way to build one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    /// The name of the scene at a build index; "" when there is none.
    virtual std::string SceneName(int buildIndex) const = 0;
    /// The build index of a named scene; -1 when there is none.
    virtual int SceneIndex(const std::string& name) const = 0;
    /// Creates the scene's objects in the world, or throws and creates nothing.
    virtual void Build(World& world, const std::string& name) = 0;
};

}  // namespace engine
