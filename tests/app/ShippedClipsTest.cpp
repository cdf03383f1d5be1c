/*
 * Checks the shipped animation clips against the values that item code sets itself, using only the
 * JSON files and no running game. PlayedTracks walks the prefabs, follows each Animator to its
 * controller and flattens the clips into a list of tracks with full object paths. One test
 * compares that list with the table kWrittenByCode, the other looks at the scale keys of saber
 * blades.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A missing or malformed file makes the parse throw, which fails the test that asked for it
// instead of passing over the file.
json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

/// One track of a clip that an animator of a shipped prefab plays: the object it moves, as a
/// path from the prefab's root, and the track itself.
struct PlayedTrack {
    std::string prefab;
    std::string object;
    json track;
};

std::vector<PlayedTrack> PlayedTracks() {
    const std::filesystem::path content(PRANK_CONTENT_DIR);
    std::vector<PlayedTrack> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "prefabs")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // generic_string gives forward slashes on every platform, which the prefix comparisons in
        // the tests depend on.
        const std::string prefab =
            std::filesystem::relative(entry.path(), content / "prefabs").generic_string();
        std::function<void(const json&, const std::string&)> walk = [&](const json& node,
                                                                        const std::string& path) {
            for (const json& c : node.value("components", json::array())) {
                if (c["type"] != "Animator" || !c.contains("fields") ||
                    !c["fields"].contains("controller")) {
                    continue;
                }
                const json controller =
                    Read(content / c["fields"]["controller"].get<std::string>());
                for (const auto& [name, clip] : controller["clips"].items()) {
                    for (const json& track : clip["tracks"]) {
                        // A track's path is relative to the object holding the Animator, and a
                        // missing one means that object. With the Animator on "/Blade", "Glow"
                        // becomes "Blade/Glow"; with it on the root, whose path is empty, "."
                        // stays ".".
                        const std::string own = track.value("path", ".");
                        std::string object = own == "." ? path : path + "/" + own;
                        if (object.empty()) {
                            object = ".";
                        } else if (object[0] == '/') {
                            object = object.substr(1);
                        }
                        out.push_back({prefab, object, track});
                    }
                }
            }
            for (const json& child : node.value("children", json::array())) {
                walk(child, path + "/" + child["name"].get<std::string>());
            }
        };
        walk(Read(entry.path())["root"], "");
    }
    return out;
}

// What the items' own code writes every frame: a clip keying it would fight the code for it.
struct Written {
    const char* folder;  // prefabs under content/prefabs/<folder>
    const char* object;
    const char* property;
    const char* writer;
};

// The table is kept by hand, so a new value written by item code needs a row here. The folder is
// matched as a plain prefix, the object and property exactly.
const Written kWrittenByCode[] = {
    {"devices/saber_", "Blade/Glow", "color", "the chosen colour"},
    {"devices/saber_", "Blade/Core", "color", "the chosen colour"},
    {"smoking/", "Body", "localPosition", "a cigarette's or cigar's burning down"},
    {"smoking/", "Body/Ember", "color", "the ember's glow"},
    {"smoking/", "Glow", "color", "a pipe's glow"},
    {"smoking/", "Lid", "localPosition", "the lighter's lid"},
    {"smoking/", "Lid/Top", "localRotation", "the lighter's lid"},
};

TEST(ShippedClips, NeverKeyWhatTheItemsOwnCodeWritesEveryFrame) {
    const auto tracks = PlayedTracks();
    // With no tracks found, the loops below would check nothing and still pass.
    ASSERT_FALSE(tracks.empty());
    for (const PlayedTrack& t : tracks) {
        for (const Written& w : kWrittenByCode) {
            if (t.prefab.rfind(w.folder, 0) == 0) {
                EXPECT_FALSE(t.object == w.object && t.track["property"] == w.property)
                    << t.prefab << ": a clip keys " << t.object << " " << w.property << ", which "
                    << w.writer << " writes";
            }
        }
    }
}

// The code sets a saber blade's length as the sprite's size; a clip may widen the blade, never
// lengthen or shorten it.
TEST(ShippedClips, ASabersFlickerLeavesTheBladesLengthAlone) {
    int blades = 0;
    for (const PlayedTrack& t : PlayedTracks()) {
        if (t.prefab.rfind("devices/saber_", 0) != 0 || t.object.rfind("Blade", 0) != 0) {
            continue;
        }
        // This covers the blade and the parts under it, such as "Blade/Glow". A track on them that
        // keys anything but the scale stops the test.
        ASSERT_EQ(t.track["property"], "localScale") << t.prefab << " " << t.object;
        ++blades;
        for (const json& key : t.track["keys"]) {
            ASSERT_TRUE(key["value"].is_array()) << t.prefab << " " << t.object;
            // Index 1 is the y scale, the blade's length. A key of [1.3, 1, 1] passes, since it
            // only widens, while [1, 1.05, 1] fails.
            EXPECT_EQ(key["value"][1], 1) << t.prefab << " " << t.object << " at " << key["time"];
        }
    }
    EXPECT_GT(blades, 0) << "no saber's blade flickers";
}

}  // namespace
