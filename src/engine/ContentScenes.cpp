#include "engine/ContentScenes.h"

#include <stdexcept>

#include "engine/ContentError.h"

namespace engine {

ContentScenes::ContentScenes(ContentLoader& loader, const std::string& listPath) : loader_(loader) {
    nlohmann::json list;
    try {
        list = loader.assets().ReadJson(listPath);
    } catch (const std::invalid_argument& e) {
        throw ContentError(listPath, "", e.what());
    }
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        throw ContentError(listPath, "", "expected {\"scenes\": [...]}");
    }
    const auto& scenes = list["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto& s = scenes[i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string() || s.size() != 2) {
            throw ContentError(listPath, at, "expected {\"name\": text, \"file\": text}");
        }
        const std::string name = s["name"].get<std::string>();
        if (name.empty() || SceneIndex(name) >= 0) {
            throw ContentError(listPath, at + "/name",
                               name.empty() ? "empty scene name" : "scene \"" + name + "\" twice");
        }
        scenes_.push_back({name, s["file"].get<std::string>()});
    }
}

std::string ContentScenes::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        return "";
    }
    return scenes_[static_cast<std::size_t>(buildIndex)].name;
}

int ContentScenes::SceneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ContentScenes::Build(World&, const std::string& name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        throw std::invalid_argument("there is no scene named \"" + name + "\"");
    }
    loader_.BuildScene(scenes_[static_cast<std::size_t>(index)].file);
}

void ContentScenes::CheckAll() {
    for (const Entry& entry : scenes_) {
        loader_.CheckScene(entry.file);
    }
}

}  // namespace engine
