/*
 * Starts the game headless on damaged copies of the shipped content and checks how it refuses
 * them. A row of the case table pairs a function that spoils a content folder with the fragments
 * its error message must hold. The fixture copies the content into a fresh temporary folder, the
 * test body spoils that copy, runs the game on it and then reads the exit code, both output
 * streams and a neighbouring folder. The copy has to exist before the spoiling, and the spoiling
 * has to be done before the run. One last test runs the unspoilt content and expects success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "support/CaseNames.h"
#include "support/FolderSnapshot.h"

// The shipped content with one file spoiled at a time, as a careless designer or an attacker
// would spoil it: the game must refuse to start (exit 2) with one line naming the file, the
// place in it and the reason, and touch nothing outside its folders.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that is missing or is not valid JSON makes parse throw, so the helpers built on this one
// work only on content files that are still intact.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before the game opens it. The old text is truncated, not merged.
void Write(const fs::path& file, const json& j) {
    std::ofstream(file) << j.dump(1);
}

/// The first value under `key`, depth first, anywhere in `j`.
json* FindKey(json& j, const std::string& key) {
    if (j.is_object()) {
        // A key held by this object itself wins over the same key deeper down. Below that, objects
        // are walked in the sorted key order of nlohmann::json, not in the order of the file,
        // while arrays go from index 0. The result points into `j` and is good only while `j`
        // lives and keeps its shape.
        if (auto it = j.find(key); it != j.end()) {
            return &*it;
        }
        for (auto& [k, v] : j.items()) {
            if (json* found = FindKey(v, key)) {
                return found;
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) {
            if (json* found = FindKey(v, key)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// Sets the first `key` of a content file to `value`.
std::function<void(const fs::path&)> SetFirst(std::string file, std::string key, json value) {
    // Captures by copy, because the function is stored in the case table and runs long after the
    // arguments are gone. A failed ASSERT leaves this lambda only: the file stays unspoilt and the
    // test body still goes on to its own checks.
    return [=](const fs::path& content) {
        json j = Read(content / file);
        json* at = FindKey(j, key);
        ASSERT_NE(at, nullptr) << key << " in " << file;
        *at = value;
        Write(content / file, j);
    };
}

/// The first object anywhere in `j` whose `key` holds `value`.
json* FindObjectWith(json& j, const std::string& key, const json& value) {
    if (j.is_object()) {
        // The comparison heeds the JSON type, so the string "1" does not match the number 1.
        if (auto it = j.find(key); it != j.end() && *it == value) {
            return &j;
        }
    }
    // Iterating over a JSON number or string yields that same value once, so without this check
    // the recursion would never end at a leaf. For arrays, items() gives the elements with their
    // indices as keys.
    if (j.is_structured()) {
        for (auto& [k, v] : j.items()) {
            if (json* found = FindObjectWith(v, key, value)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// Sets `field` of the first object of a content file whose `key` holds `value`.
std::function<void(const fs::path&)> SetWhere(std::string file, std::string key, json value,
                                              std::string field, json to) {
    // The object is picked by one field and changed in another, for content where the first
    // `field` in the file need not be the right one. A `field` the object lacks is added.
    return [=](const fs::path& content) {
        json j = Read(content / file);
        json* at = FindObjectWith(j, key, value);
        ASSERT_NE(at, nullptr) << key << " " << value << " in " << file;
        (*at)[field] = to;
        Write(content / file, j);
    };
}

/// Writes a file of the content folder as given.
std::function<void(const fs::path&)> Put(std::string file, std::string text) {
    // The text is not parsed here, so it may hold what a json value cannot, such as the number
    // 1e400.
    return [=](const fs::path& content) {
        // Lets a case add a file in a folder the content does not have yet. For "build.json" the
        // parent is the content folder itself, and nothing is created.
        fs::create_directories((content / file).parent_path());
        std::ofstream(content / file) << text;
    };
}

// Builds the nesting as text, one opening and one matching closing piece a level. A depth of 1
// gives {"objects": [{"name": "n", "children": [{"name": "leaf"}]}]}, so `depth` counts the
// objects above the leaf.
std::string DeepScene(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Makes art that is over a limit in its counts alone. The points run along rows of 100: point 250
// is [50, 2], and the last of 5000 is [99, 49], so they are distinct and lie inside the 100 by 100
// picture.
json Art(int shapes, int points) {
    json polygon = {{"type", "polygon"}, {"color", "#FFFFFF"}, {"points", json::array()}};
    for (int i = 0; i < points; ++i) {
        polygon["points"].push_back({i % 100, i / 100});
    }
    json art = {{"width", 100}, {"height", 100}, {"shapes", json::array()}};
    for (int i = 0; i < shapes; ++i) {
        art["shapes"].push_back(polygon);
    }
    return art;
}

// Repeats one ordinary layer, so that the number of layers is what the error has to be about.
json Recipe(int layers) {
    json layer = {
        {"source", "sine"}, {"frequency", 440}, {"envelope", {{"attack", 0}, {"decay", 0.1}}}};
    json recipe = {{"duration", 0.5}, {"layers", json::array()}};
    for (int i = 0; i < layers; ++i) {
        recipe["layers"].push_back(layer);
    }
    return recipe;
}

struct BadContentCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* file;    // the file the error names
    const char* place;   // a fragment of the place in it
    const char* reason;  // a fragment of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadContentCase& c, std::ostream* out) {
    *out << c.name;
}

// The long texts are built when the test program starts, but no file changes until a test calls
// `spoil`. For the width of 100000 the error must hold "art/guns/pistol.json: at ", "/width" and
// "at most 4096". The height 1e39 is finite as a double yet above the largest float, about 3.4e38,
// whereas 1e400 overflows a double too and so has to be written as text.
const BadContentCase kCases[] = {
    {"objects nested two thousand deep", Put("scenes/Gameplay.json", DeepScene(2000)),
     "scenes/Gameplay.json", "/children/0", "nested more than 64 deep"},
    {"art of a hundred thousand pixels a side", SetFirst("art/guns/pistol.json", "width", 100000),
     "art/guns/pistol.json", "/width", "at most 4096"},
    {"art wider than a float", SetFirst("art/guns/pistol.json", "height", 1e39),
     "art/guns/pistol.json", "/height", "at most 4096"},
    {"twenty thousand shapes", Put("art/guns/pistol.json", Art(20000, 3).dump()),
     "art/guns/pistol.json", "/shapes", "more than 2000 shapes"},
    {"a polygon of five thousand points", Put("art/guns/pistol.json", Art(1, 5000).dump()),
     "art/guns/pistol.json", "/shapes/0", "more than 4096 points"},
    {"a shape of no known type",
     Put("art/ui/button.json", R"({"width": 10, "height": 10, "shapes": [{"type": "star"}]})"),
     "art/ui/button.json", "/shapes/0", "unknown type \"star\""},
    {"a highlight of no colour",
     Put("art/guns/pistol.json", R"({"width": 10, "height": 10, "shapes": [
         {"type": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "color": "#000000"},
         {"type": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "color": "#000000",
          "highlight": {"reach": 0.4}}]})"),
     "art/guns/pistol.json", "/shapes/1", "\"highlight\" needs a \"color\""},
    {"a radial gradient of no radius",
     Put("art/guns/pistol.json", R"({"width": 10, "height": 10, "shapes": [
         {"type": "circle", "cx": 5, "cy": 5, "r": 4, "gradient": {"from": "#000000",
          "to": "#FFFFFF", "direction": "radial", "radius": 0}}]})"),
     "art/guns/pistol.json", "/shapes/0", "\"radius\" must be above 0"},
    {"a sound of an unknown source", SetFirst("sounds/guns/pistol_shot1.json", "source", "thunder"),
     "sounds/guns/pistol_shot1.json", "/layers/0/source", "expected noise, sine"},
    {"a filter of a numbered type", SetFirst("sounds/effects/blast.json", "type", 3),
     "sounds/effects/blast.json", "/layers/0/filter/type", "expected lowpass, highpass"},
    {"a sound of ten thousand layers", Put("sounds/guns/pistol_shot1.json", Recipe(10000).dump()),
     "sounds/guns/pistol_shot1.json", "/layers", "more than 8192 layers"},
    {"a sound above what can be heard",
     SetFirst("sounds/devices/saber_hum.json", "frequency", 1000000),
     "sounds/devices/saber_hum.json", "/frequency", "from 1 to 24000"},
    {"an hour long sound", SetFirst("sounds/guns/pistol_shot1.json", "duration", 3600),
     "sounds/guns/pistol_shot1.json", "/duration", "at most 30"},
    {"a magazine of minus one round", SetFirst("prefabs/guns/pistol.json", "bulletsCount", -1),
     "prefabs/guns/pistol.json", "bulletsCount", "from 1 to 1000"},
    {"no shots a minute", SetFirst("prefabs/guns/pistol.json", "firePerMinute", 0),
     "prefabs/guns/pistol.json", "firePerMinute", "from 1 to 6000"},
    {"minus sixty shots a minute", SetFirst("prefabs/guns/revolver.json", "firePerMinute", -60),
     "prefabs/guns/revolver.json", "firePerMinute", "from 1 to 6000"},
    {"a camera that sees nothing", SetFirst("scenes/Gameplay.json", "orthographicSize", 0),
     "scenes/Gameplay.json", "orthographicSize", "from 0.01 to 1000"},
    {"a font a billion pixels high", SetFirst("scenes/MainMenu.json", "fontSize", 1000000000),
     "scenes/MainMenu.json", "fontSize", "from 1 to 500"},
    {"a leave button to scene ninety nine",
     SetWhere("scenes/Gameplay.json", "operation", "ActiveScene", "argument", "99"),
     "scenes/Gameplay.json", "onClick", "no scene with build index 99"},
    {"a number no double can hold",
     Put("prefabs/guns/pistol.json", R"({"root": {"name": "Pistol", "position": [1e400, 0]}})"),
     "prefabs/guns/pistol.json", "/", "out of range"},
    {"an empty scene list", Put("build.json", R"({"scenes": []})"), "build.json", "/scenes",
     "lists no scene"},
    {"no item selection scene",
     Put("build.json", R"({"scenes": [{"name": "MainMenu", "file": "scenes/MainMenu.json"},
         {"name": "Other", "file": "scenes/MainMenu.json"},
         {"name": "Gameplay", "file": "scenes/Gameplay.json"}]})"),
     "build.json", "/scenes", "no scene named \"WeaponsSelection\""},
    {"a broken prefab no scene uses yet", Put("prefabs/spare/broken.json", R"({"root": 3})"),
     "prefabs/spare/broken.json", "/root", "expected an object"},
    {"a fill method numbered forty two", SetFirst("scenes/Gameplay.json", "fillMethod", 42),
     "scenes/Gameplay.json", "fillMethod", "no value numbered 42"},
    // A name lookup that answers some value for any number must not let the number through.
    {"a body type that names no value",
     SetFirst("prefabs/bombs/stick_grenade.json", "bodyType", 12345),
     "prefabs/bombs/stick_grenade.json", "bodyType", "no value numbered 12345"},
    {"an item before the first of its kind",
     SetFirst("prefabs/bombs/stick_grenade.json", "itemIndex", -1),
     "prefabs/bombs/stick_grenade.json", "itemIndex", "from 0 to 999"},
    {"a missing prefab the gameplay scene names",
     [](const fs::path& content) { fs::remove(content / "prefabs/guns/revolver.json"); },
     "scenes/Gameplay.json", "HandGunHandler/1", "no file \"prefabs/guns/revolver.json\""},
    {"a prefab that is a link to itself",
     [](const fs::path& content) {
         // A relative link target is resolved from the folder of the link, so this one leads back
         // to itself. The expected reason ends in the system's own wording for such a loop.
         fs::create_symlink("loop.json", content / "prefabs/loop.json");
     },
     "prefabs/loop.json", "/", "cannot be read: Too many levels of symbolic links"},
};

// Gives each case its own copy of the content, so cases cannot spoil one another's files or the
// source folder.
class BadContent : public ::testing::TestWithParam<BadContentCase> {
protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("prank-bad-content-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(root_ / "elsewhere");
        // A file with known text, so the folder compared after the run is not empty to begin with.
        std::ofstream(root_ / "elsewhere" / "keep.txt") << "untouched";
        fs::copy(PRANK_CONTENT_DIR, root_ / "content", fs::copy_options::recursive);
        std::ofstream(root_ / "scenario.txt") << "wait 1\n";
    }
    // remove_all deletes symbolic links without following them, so the looping link is no
    // obstacle.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

}  // namespace

TEST_P(BadContent, StopsTheGameWithTheFileThePlaceAndTheReason) {
    const BadContentCase& c = GetParam();
    c.spoil(root_ / "content");
    // Taken after the spoiling and before the run, so a difference at the end can only have arisen
    // during the run.
    const FolderSnapshot before(root_ / "elsewhere");

    app::CommandLine line;
    line.scenario = root_ / "scenario.txt";
    line.contentDir = root_ / "content";
    line.memoryPrefs = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunHeadless(line, out, err), 2);
    const std::string error = err.str();
    // The file name must be followed directly by ": at ", so a mention of the file inside the
    // reason does not count.
    EXPECT_NE(error.find(std::string(c.file) + ": at "), std::string::npos) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The deep scene is what strains this bound: "/children/0" is 11 characters, so a place 64
    // levels down takes about 700, while one spelling out 2000 levels would take 22000.
    EXPECT_LT(error.size(), 2000u) << "one line, not a flood";
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(out.str(), "") << "nothing ran";
    EXPECT_TRUE(FolderSnapshot(root_ / "elsewhere") == before);
}

INSTANTIATE_TEST_SUITE_P(Spoilt, BadContent, ::testing::ValuesIn(kCases), NamedAsPrinted());

// The counterpart to the cases above: were the shipped content refused as it stands, their exit
// code 2 would prove nothing about the spoiling. The content folder is left at the default of
// CommandLine.
TEST(ShippedContent, PassesEveryCheckAtStart) {
    app::CommandLine line;
    line.scenario = fs::path(PRANK_CONTENT_DIR) / "scenarios" / "demo.txt";
    line.memoryPrefs = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunHeadless(line, out, err), 0) << err.str();
}
