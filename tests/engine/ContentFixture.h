/*
 * Gives each content test an empty folder on disk and a world to load it into. A test puts its
 * files there with Write and then asks loader_ to build from them; the folder is deleted
 * afterwards. AssetHolder is a component for content files to fill in, so that tests can see how
 * each kind of field is read.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Recorder.h"
#include "engine/AssetLibrary.h"
#include "engine/ContentLoader.h"
#include "engine/World.h"

namespace enginetest {

/// A component with one field of each asset kind and a few plain kinds.
class AssetHolder : public engine::Component {
    ENGINE_COMPONENT(AssetHolder)
public:
    std::shared_ptr<const engine::Sprite> sprite;
    std::shared_ptr<const engine::AudioClip> sound;
    std::shared_ptr<const engine::Prefab> prefab;
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
    engine::Color tint;
    std::vector<float> values;
    float rate = 0;
    bool flag = false;

    // The names given here are the keys a content file uses under "fields".
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("sprite", &AssetHolder::sprite)
            .Field("sound", &AssetHolder::sound)
            .Field("prefab", &AssetHolder::prefab);
        d.Field("sounds", &AssetHolder::sounds)
            .Field("tint", &AssetHolder::tint)
            .Field("values", &AssetHolder::values);
        d.Field("rate", &AssetHolder::rate).Field("flag", &AssetHolder::flag);
    }
};

/// A content folder of its own in the temporary folder, with a world that knows the test
/// components.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers keep test processes that run at once out of each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("prank-content-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(root_);
        // The loader refuses component types the registry does not know, so a test that uses
        // another one has to add it before loading.
        world_.registry().Add<Recorder>();
        world_.registry().Add<AssetHolder>();
        assets_ = std::make_unique<engine::AssetLibrary>(root_);
        loader_ = std::make_unique<engine::ContentLoader>(world_, *assets_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Members are destroyed in reverse order, so the loader goes before the library and the world
    // it was built on.
    std::filesystem::path root_;
    engine::World world_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<engine::ContentLoader> loader_;
};

}  // namespace enginetest
