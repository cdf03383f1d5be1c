/*
 * Reads the scene list once, in the constructor, and from then on answers names, indexes and build
 * requests out of scenes_. An entry's position in that vector is its build index, so the order
 * must stay as read. Building and checking are handed to the ContentLoader, which is kept by
 * reference and must outlive this object. CheckAll goes through the listed scenes first and then
 * the asset folders, stopping at the first failure.
 */
#include "engine/ContentScenes.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/ContentError.h"
#include "engine/FieldCodec.h"

namespace engine {

ContentScenes::ContentScenes(ContentLoader& loader, const std::string& listPath) : loader_(loader) {
    // Without the folder every file is missing: say that of the folder, not of the first file.
    const std::filesystem::path& root = loader.assets().root();
    std::error_code ec;
    const auto status = std::filesystem::status(root, ec);
    // status may set ec for a missing path too, so not_found is tested first to give the plainer
    // message.
    if (status.type() == std::filesystem::file_type::not_found) {
        throw ContentError(root.string(), "", "there is no such folder");
    }
    if (ec) {
        throw ContentError(root.string(), "", "cannot be read: " + ec.message());
    }
    if (status.type() != std::filesystem::file_type::directory) {
        throw ContentError(root.string(), "", "it is not a folder");
    }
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
        // The order matters: s is const, and operator[] on a const json requires the key to exist,
        // so contains comes first. The size test then refuses extra keys.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            !s.contains("file") || !s["file"].is_string() || s.size() != 2) {
            throw ContentError(listPath, at, "expected {\"name\": text, \"file\": text}");
        }
        const std::string name = s["name"].get<std::string>();
        // SceneIndex searches the entries accepted so far, so a name repeated at positions 0 and 2
        // is refused at "/scenes/2/name". An empty name would look like SceneName's answer for an
        // index out of range.
        if (name.empty() || SceneIndex(name) >= 0) {
            throw ContentError(listPath, at + "/name",
                               name.empty() ? "empty scene name" : "scene \"" + name + "\" twice");
        }
        scenes_.push_back({name, s["file"].get<std::string>()});
    }
    if (scenes_.empty()) {
        throw ContentError(listPath, "/scenes", "lists no scene: the game has nothing to start");
    }
}

std::string ContentScenes::SceneName(int buildIndex) const {
    // With three scenes, 0 to 2 are valid, and -1 or 3 gives "".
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

// Builds into the world the loader was constructed with; an unknown name throws before anything is
// built.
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
    // Prefabs, art and sounds that no scene names yet are read too: a broken file waits for
    // nobody, whether or not it is used today.
    const std::filesystem::path& root = loader_.assets().root();
    for (const char* folder : {"prefabs", "art", "sounds"}) {
        std::error_code missing;
        std::filesystem::recursive_directory_iterator it(root / folder, missing);
        if (missing) {
            continue;
        }
        std::vector<std::string> files;
        // A file the folder walk cannot look at (a link in a loop, no permission) is reported
        // as any broken file is: its name, the place and the reason.
        auto unreadable = [&](const std::filesystem::path& path, const std::error_code& ec) {
            return ContentError(path.lexically_relative(root).generic_string(), "",
                                "cannot be read: " + ec.message());
        };
        for (const std::filesystem::recursive_directory_iterator end; it != end;) {
            // Copied, because the message after a failed increment still needs the path of the
            // entry being left.
            const std::filesystem::path path = it->path();
            std::error_code ec;
            const bool regular = it->is_regular_file(ec);
            if (ec) {
                throw unreadable(path, ec);
            }
            if (regular && path.extension() == ".json") {
                // Kept relative to the root with forward slashes, as in "prefabs/Gun.json", the
                // form of path that CheckFile hands to the loaders.
                files.push_back(path.lexically_relative(root).generic_string());
            }
            // The error_code form keeps the walk from throwing filesystem_error, so a failure here
            // is reported as a ContentError.
            it.increment(ec);
            if (ec) {
                throw unreadable(path, ec);
            }
        }
        std::sort(files.begin(), files.end());  // the same file is reported first every time
        for (const std::string& file : files) {
            CheckFile(folder, file);
        }
    }
}

// CheckAll passes three folder names, so the last branch means "sounds". FieldError and
// invalid_argument gain the file name here, while a ContentError already has its file and place
// and passes through.
void ContentScenes::CheckFile(const std::string& folder, const std::string& file) {
    try {
        if (folder == std::string("prefabs")) {
            loader_.LoadPrefab(file);
        } else if (folder == std::string("art")) {
            loader_.assets().LoadSprite(file);
        } else {
            loader_.assets().LoadAudioClip(file);
        }
    } catch (const FieldError& e) {
        throw ContentError(file, "", e.what());
    } catch (const std::invalid_argument& e) {
        throw ContentError(file, "", e.what());
    }
}

}  // namespace engine
