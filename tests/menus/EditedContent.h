#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

/// A copy of the shipped content in a folder of its own, with a kind's list or a scene taken
/// out as a test needs: the game as it was before those items or modules arrived. Removed
/// with the test.
class EditedContent {
public:
    EditedContent() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("prank-menus-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::copy(PRANK_CONTENT_DIR, root_, std::filesystem::copy_options::recursive);
    }
    ~EditedContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    EditedContent(const EditedContent&) = delete;
    EditedContent& operator=(const EditedContent&) = delete;

    /// Takes the gameplay controller's list of prefabs `list` away ("pipes", "bombs").
    void DropList(const std::string& list) {
        nlohmann::json scene = Read("scenes/Gameplay.json");
        for (auto& object : scene["objects"]) {
            if (!object.contains("components")) {
                continue;
            }
            for (auto& component : object["components"]) {
                if (component["type"] == "MS_GameManger") {
                    component["fields"].erase(list);
                }
            }
        }
        Write("scenes/Gameplay.json", scene);
    }
    /// Takes the scene `name` out of the build list.
    void DropScene(const std::string& name) {
        nlohmann::json build = Read("build.json");
        auto& scenes = build["scenes"];
        for (auto it = scenes.begin(); it != scenes.end(); ++it) {
            if ((*it)["name"] == name) {
                scenes.erase(it);
                break;
            }
        }
        Write("build.json", build);
    }

    const std::filesystem::path& root() const { return root_; }

private:
    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(root_ / file);
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& file, const nlohmann::json& j) const {
        std::ofstream(root_ / file) << j.dump(1);
    }

    std::filesystem::path root_;
};
