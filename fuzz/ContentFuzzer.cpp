// Feeds one input to the content loader as each kind of content file in turn: a scene, a
// prefab, vector art, a sound recipe and the build list. Each file sits in a content folder of
// its own that also holds the shipped content, so its references to real prefabs, art and
// sounds resolve as they do in the game. Accepted art is drawn small and accepted sounds are
// rendered. The rule checked: an input is taken or refused with the error its entry point
// names (engine::ContentError, engine::FieldError or std::invalid_argument); any other
// exception, crash, hang or runaway allocation is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/ArtRasterizer.h"
#include "app/GameRegistry.h"
#include "app/SoundSynth.h"
#include "engine/AssetLibrary.h"
#include "engine/ContentError.h"
#include "engine/ContentLoader.h"
#include "engine/ContentScenes.h"
#include "engine/EngineSetup.h"
#include "engine/FieldCodec.h"
#include "engine/World.h"
#include "platform/DeviceServices.h"

namespace {

namespace fs = std::filesystem;

// Where the input is written, one name per kind, beside the shipped content.
constexpr const char* kScene = "scenes/Fuzzed.json";
constexpr const char* kPrefab = "prefabs/fuzzed.json";
constexpr const char* kArt = "art/fuzzed.json";
constexpr const char* kSound = "sounds/fuzzed.json";
constexpr const char* kBuildList = "build.json";
// The list that names the fuzzed scene, so the scene goes through ContentScenes as well.
constexpr const char* kSceneList = "fuzzed-scene-list.json";

/// A copy of the shipped content in a folder of this process's own, removed at exit.
class ContentFolder {
public:
    ContentFolder() {
        RemoveLeftovers();
        root_ = fs::temp_directory_path() / (kPrefix + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const fs::path shipped = PRANK_CONTENT_DIR;
        for (const char* folder : {"scenes", "prefabs", "art", "sounds"}) {
            fs::copy(shipped / folder, root_ / folder, fs::copy_options::recursive);
        }
        Write(kSceneList, R"({"scenes": [{"name": "Fuzzed", "file": "scenes/Fuzzed.json"}]})");
    }
    ~ContentFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void Write(const char* relative, const std::string& bytes) const {
        std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (root_ / relative).c_str());
            std::abort();
        }
    }

    const fs::path& root() const { return root_; }

private:
    static constexpr const char* kPrefix = "prank-fuzz-content-";

    /// A fuzzer killed on a fault or a timeout cannot remove its folder: the next one does.
    static void RemoveLeftovers() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) {
                continue;
            }
            const std::string pid = name.substr(std::string(kPrefix).size());
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
                fs::exists("/proc/" + pid)) {
                continue;
            }
            fs::remove_all(entry.path(), ec);
        }
    }

    fs::path root_;
};

/// A world with every component type the game registers, as the game's own start makes it.
struct GameWorld {
    engine::World world;
    GameWorld() {
        engine::InstallEngine(world);
        platform::InstallHeadlessDevices(world);
        app::RegisterGameComponents(world.registry());
    }
};

/// Loaders are made afresh for each kind: they keep what they read by path.
struct Loader {
    engine::AssetLibrary assets;
    engine::ContentLoader loader;
    Loader(engine::World& world, const fs::path& root) : assets(root), loader(world, assets) {}
};

void CheckScene(engine::World& world, const fs::path& root) {
    Loader l(world, root);
    try {
        engine::ContentScenes scenes(l.loader, kSceneList);
        scenes.CheckAll();
    } catch (const engine::ContentError&) {
    }
}

void LoadPrefab(engine::World& world, const fs::path& root) {
    Loader l(world, root);
    try {
        l.loader.LoadPrefab(kPrefab);
    } catch (const engine::ContentError&) {
    } catch (const engine::FieldError&) {
    }
}

void DrawArt(const fs::path& root) {
    engine::AssetLibrary assets(root);
    std::shared_ptr<const engine::Sprite> sprite;
    try {
        sprite = assets.LoadSprite(kArt);
    } catch (const engine::ContentError&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    // Small, square and stretched both ways, so the rounded corners take each path.
    const int sizes[][2] = {{24, 24}, {40, 12}, {9, 33}};
    for (const auto& size : sizes) {
        try {
            app::ArtRasterizer::Rasterize(sprite->art(), size[0], size[1]);
        } catch (const std::invalid_argument&) {
            return;  // the same art fails the same way at every size
        }
    }
}

void RenderSound(const fs::path& root) {
    engine::AssetLibrary assets(root);
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        clip = assets.LoadAudioClip(kSound);
    } catch (const engine::ContentError&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    try {
        app::SoundSynth::RenderRecipe(clip->recipe(), clip->path());
    } catch (const std::invalid_argument&) {
    }
}

void CheckBuildList(engine::World& world, const fs::path& root) {
    Loader l(world, root);
    try {
        engine::ContentScenes scenes(l.loader, kBuildList);
        scenes.CheckAll();
    } catch (const engine::ContentError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ContentFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* file : {kScene, kPrefab, kArt, kSound, kBuildList}) {
        folder.Write(file, bytes);
    }
    GameWorld game;
    CheckScene(game.world, folder.root());
    LoadPrefab(game.world, folder.root());
    DrawArt(folder.root());
    RenderSound(folder.root());
    CheckBuildList(game.world, folder.root());
    // Checking reads files whole and builds nothing in the scene, whatever it makes of them.
    if (game.world.ObjectCount() != 0) {
        std::fprintf(stderr, "checking content left %zu objects in the scene\n",
                     game.world.ObjectCount());
        std::abort();
    }
    return 0;
}
