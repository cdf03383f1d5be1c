#pragma once

#include <string>
#include <vector>

#include "engine/ContentLoader.h"
#include "engine/SceneSource.h"

namespace engine {

/// The game's scenes as listed in the content folder's "build.json":
/// {"scenes": [{"name": "MainMenu", "file": "scenes/MainMenu.json"}, ...]}; a scene's build
/// index is its place in the list.
class ContentScenes : public SceneSource {
public:
    /// Reads the list; throws ContentError when it is malformed.
    explicit ContentScenes(ContentLoader& loader, const std::string& listPath = "build.json");

    int SceneCount() const override { return static_cast<int>(scenes_.size()); }
    std::string SceneName(int buildIndex) const override;
    int SceneIndex(const std::string& name) const override;
    void Build(World& world, const std::string& name) override;

    /// Reads every listed scene completely, and every prefab, picture and sound recipe of the
    /// content folder, so a broken file stops the game before it starts.
    void CheckAll();

private:
    void CheckFile(const std::string& folder, const std::string& file);

    struct Entry {
        std::string name;
        std::string file;
    };
    ContentLoader& loader_;
    std::vector<Entry> scenes_;
};

}  // namespace engine
