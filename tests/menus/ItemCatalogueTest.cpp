/*
 * Tests how ItemCatalogue turns the prefab lists of the gameplay scene's controller into the
 * entries the menus show. The first tests use the Prefabs helper, which builds small templates,
 * keeps them by path and serves them to ItemCatalogue::Read with a tiny scene written as JSON. The
 * later ones use the shipped scene: one compares the controller's lists with those the menus know,
 * the other swaps a list, puts the new catalogue into the running game and follows it to the cards
 * on screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShippedMenus.h"
#include "engine/ContentError.h"
#include "engine/Describer.h"
#include "engine/FieldCodec.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "menus/ItemCatalogue.h"
#include "menus/LoadingManager.h"
#include "support/CaseNames.h"

namespace {

/// An item as the bomb and smoking items name their pair: (itemType, itemIndex).
class ModuleItem : public engine::Component {
    ENGINE_COMPONENT(ModuleItem)
public:
    WeaponType itemType = WeaponType::Garnade;
    int itemIndex = 0;
    bool unlockByDefault = false;

    // ItemCatalogue cannot know this type, which is local to the test, so the kind, index and
    // unlock flag have to be found through the field names described here.
    static void Describe(engine::Describer& d) {
        Component::Describe(d);
        d.Field("itemType", &ModuleItem::itemType)
            .Field("itemIndex", &ModuleItem::itemIndex)
            .Field("unlockByDefault", &ModuleItem::unlockByDefault);
    }
};

/// Prefabs made by hand: a root with an item, and a body with a picture.
class Prefabs {
public:
    // The path is the lookup key, and the name serves both as the root's name and as its picture:
    // "First" gets art/First.json. Making a second prefab under the same path replaces the first
    // in the map.
    std::shared_ptr<const engine::Prefab> Make(const std::string& path, const std::string& name,
                                               WeaponType kind, int index, bool free = false) {
        engine::GameObject& root = world_.CreateTemplate(name);
        auto& item = root.AddComponent<ModuleItem>();
        item.itemType = kind;
        item.itemIndex = index;
        item.unlockByDefault = free;
        // A picture that shows nothing comes first and is passed over.
        engine::GameObject& hidden = world_.CreateTemplate("Glow", &root.transform());
        // Created before Body, so a catalogue that simply took the first sprite renderer would
        // answer art/glow.json and fail the picture check.
        hidden.AddComponent<engine::SpriteRenderer>().sprite = Sprite("art/glow.json");
        hidden.GetComponent<engine::SpriteRenderer>()->drawMode = engine::SpriteDrawMode::Sliced;
        engine::GameObject& body = world_.CreateTemplate("Body", &root.transform());
        body.AddComponent<engine::SpriteRenderer>().sprite = Sprite("art/" + name + ".json");
        auto prefab = std::make_shared<const engine::Prefab>(path, root.SharedFromThis());
        byPath_[path] = prefab;
        return prefab;
    }
    // An unknown path throws std::out_of_range from the map instead of giving a null prefab.
    std::shared_ptr<const engine::Prefab> Get(const std::string& path) const {
        return byPath_.at(path);
    }
    // Puts the given fields on a controller that is a child of the second root object, so the
    // catalogue has to search below the roots. This nesting also fixes the JSON path that the
    // error test expects.
    ItemCatalogue Read(const nlohmann::json& fields) {
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "Camera"}},
              {{"name", "Holder"},
               {"children",
                {{{"name", "Game"},
                  {"components", {{{"type", "MS_GameManger"}, {"fields", fields}}}}}}}}}}};
        return ItemCatalogue::Read("scenes/Play.json", scene,
                                   [this](const std::string& path) { return byPath_.at(path); });
    }
    static std::vector<std::string> Titles(const std::vector<CatalogueEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            out.push_back(e.title);
        }
        return out;
    }

private:
    static std::shared_ptr<const engine::Sprite> Sprite(const std::string& path) {
        return std::make_shared<const engine::Sprite>(path, 10, 10, 100);
    }

    // Declared before the map, so on destruction the map lets go of its prefabs while the world
    // that made their objects still exists.
    engine::World world_;
    std::map<std::string, std::shared_ptr<const engine::Prefab>> byPath_;
};

}  // namespace

// The bombs list names grenade indexes 1, 0, 1 and 3, with a time bomb between them. Index 0 gives
// First, and index 1 gives Again because it comes after Late. Index 2 has no grenade, so the
// entries end there and Beyond at index 3 is dropped.
TEST(ItemCatalogueRead, EntryIIsTheLastTemplateNamingTheKindAndIndexIAndTheEntriesStopAtAGap) {
    Prefabs p;
    p.Make("b/late.json", "Late", WeaponType::Garnade, 1);
    p.Make("b/first.json", "First", WeaponType::Garnade, 0, true);
    p.Make("b/other.json", "Other", WeaponType::TimeBomb, 2);
    p.Make("b/again.json", "Again", WeaponType::Garnade, 1);
    p.Make("b/beyond.json", "Beyond", WeaponType::Garnade, 3);
    const ItemCatalogue catalogue =
        p.Read({{"bombs",
                 {"b/late.json", "b/first.json", "b/other.json", "b/again.json", "b/beyond.json"}},
                {"timeBombs", {"b/other.json"}}});
    const auto& grenades = catalogue.Items(WeaponType::Garnade);
    EXPECT_EQ(Prefabs::Titles(grenades), (std::vector<std::string>{"First", "Again"}))
        << "ordered by index, the last match wins, a kind's list ignores other kinds, and the "
           "third index missing stops the list before the fourth";
    EXPECT_TRUE(grenades[0].unlockByDefault);
    EXPECT_FALSE(grenades[1].unlockByDefault);
    ASSERT_NE(grenades[0].picture, nullptr);
    EXPECT_EQ(grenades[0].picture->path(), "art/First.json") << "the first picture it shows";
    EXPECT_EQ(grenades[0].prefab->path(), "b/first.json");
    EXPECT_TRUE(catalogue.Items(WeaponType::TimeBomb).empty()) << "its index 0 is missing";
    EXPECT_FALSE(catalogue.HasItems(WeaponType::Vapes)) << "a kind the scene does not list";
    // A number outside the enum must be answered with no items, not used to look up a list.
    EXPECT_FALSE(catalogue.HasItems(static_cast<WeaponType>(99)));
    EXPECT_EQ(catalogue.scene(), "scenes/Play.json");
}

TEST(ItemCatalogueRead, ASceneWithoutItsControllerHasNothingAndAFileThatIsNoSceneIsRefused) {
    // This lookup throws on any call, so the reads below that are expected to succeed also prove
    // that they ask for no prefab.
    const auto none = [](const std::string&) -> std::shared_ptr<const engine::Prefab> {
        throw engine::FieldError("no prefabs here");
    };
    const ItemCatalogue empty =
        ItemCatalogue::Read("s.json", {{"objects", {{{"name", "Camera"}}}}}, none);
    for (int kind = 0; kind < kWeaponTypeCount; ++kind) {
        EXPECT_FALSE(empty.HasItems(static_cast<WeaponType>(kind)));
    }
    EXPECT_THROW(ItemCatalogue::Read("s.json", {{"width", 10}}, none), engine::FieldError);
    // Components the scene's own check refuses are passed over here, never a json error.
    const nlohmann::json odd = nlohmann::json::parse(
        R"({"objects": [{"name": "A", "components": [5, {"type": 7}, {"fields": {}}]}]})");
    EXPECT_FALSE(ItemCatalogue::Read("s.json", odd, none).HasItems(WeaponType::HandGun));
    Prefabs p;
    // A mistake in the lists is the gameplay scene's, named at its place there.
    EXPECT_THROW(p.Read({{"bombs", "b/one.json"}}), engine::ContentError) << "not a list";
    // Caught by hand because the file and the place inside the error are checked too. In the path,
    // objects/1 is Holder, children/0 is Game, and bombs/0 is the number 3 standing where a path
    // belongs.
    try {
        p.Read({{"bombs", {3}}});
        ADD_FAILURE() << "not a path, taken";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/Play.json");
        EXPECT_EQ(e.jsonPath(), "/objects/1/children/0/components/0/fields/bombs/0") << e.what();
    }
}

// ---- the shipped content ----------------------------------------------------------------

namespace {

/// The fields of the shipped gameplay scene's controller.
nlohmann::json ShippedControllerFields() {
    // Looks only at root objects, so the shipped controller has to be one of them. If it is not
    // found, a failure is recorded and an empty object returned, which lets the caller finish
    // without reading a missing value.
    const nlohmann::json scene = ShippedMenus::GameplayScene();
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "MS_GameManger") {
                return component["fields"];
            }
        }
    }
    ADD_FAILURE() << "the gameplay scene has no MS_GameManger";
    return nlohmann::json::object();
}

}  // namespace

TEST(ShippedCatalogue, EveryListOfPrefabsTheGameplayControllerHoldsIsOneTheMenusRead) {
    std::set<std::string> read;
    for (int kind = 0; kind < kWeaponTypeCount; ++kind) {
        read.insert(ItemCatalogue::ControllerList(static_cast<WeaponType>(kind)));
    }
    int lists = 0;
    // Kept in a named variable because items() only refers to the JSON it is called on, which must
    // live as long as the loop.
    const nlohmann::json fields = ShippedControllerFields();
    for (const auto& [name, value] : fields.items()) {
        // A field counts as an item list when it is a non-empty array whose first element is a
        // string starting with "prefabs/". Other arrays of the controller are skipped, and so is
        // an empty list.
        if (value.is_array() && !value.empty() && value[0].is_string() &&
            value[0].get<std::string>().starts_with("prefabs/")) {
            ++lists;
            EXPECT_TRUE(read.count(name)) << name << " lists items the menus would never show";
        }
    }
    // Without a lower bound the test would also pass if the filter above recognised no list at
    // all.
    EXPECT_GE(lists, 8);
}

TEST(ShippedCatalogue, AKindAddedToTheGameplaySceneGetsItsCardAndItsListWithoutMenuWork) {
    ShippedMenus game;
    game.Frames(1);
    // The shipped gameplay scene with its grenades swapped for two made here: a kind's list in
    // the controller is all the menus need.
    Prefabs made;
    made.Make("prefabs/bombs/frag.json", "Frag", WeaponType::Garnade, 0);
    made.Make("prefabs/bombs/sticky.json", "Sticky", WeaponType::Garnade, 1);
    // The new catalogue is read from the whole scene, so the lists left unchanged still need their
    // prefabs. They are collected here by path from the catalogue in use, and the lookup below
    // turns to the hand-made ones only for paths missing from this map.
    std::map<std::string, std::shared_ptr<const engine::Prefab>> shipped;
    for (int kind = 0; kind < kWeaponTypeCount; ++kind) {
        for (const auto& e : SpriteManager::Catalogue().Items(static_cast<WeaponType>(kind))) {
            shipped[e.prefab->path()] = e.prefab;
        }
    }
    nlohmann::json scene = ShippedMenus::GameplayScene();
    for (auto& object : scene["objects"]) {
        for (auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "MS_GameManger") {
                // The loop runs over a copy, since value() returns one, so a change made through
                // component would be lost. The write goes through object instead, and it relies on
                // the controller being the object's first component.
                object["components"][0]["fields"]["bombs"] = {"prefabs/bombs/frag.json",
                                                              "prefabs/bombs/sticky.json"};
            }
        }
    }
    SpriteManager::_instance->catalogue =
        ItemCatalogue::Read("scenes/Gameplay.json", scene, [&](const std::string& path) {
            return shipped.count(path) ? shipped.at(path) : made.Get(path);
        });

    // Starts again from the first scene, so the menus build their cards from the replaced
    // catalogue.
    game.world().LoadScene(0);
    game.Seconds(ShippedMenus::kSplash);
    const std::string card = ShippedMenus::KindCard(WeaponType::Garnade);
    EXPECT_FALSE(game.Shown(card + "/ComingSoon"));
    // The kind's card carries the picture of the first item in its list.
    EXPECT_EQ(game.Part<engine::Image>(card + "/Picture").sprite->path(), "art/Frag.json");

    game.PickKind(WeaponType::Garnade);
    const auto title = [&](int index) {
        return game
            .Part<engine::Text>(ShippedMenus::ItemCard(WeaponType::Garnade, index) + "/Title")
            .text;
    };
    EXPECT_EQ(title(0), "Frag");
    EXPECT_EQ(title(1), "Sticky");
    // Both prefabs were made with unlockByDefault false, so it is the first place in the list, not
    // the flag, that frees Frag, while Sticky stays locked.
    EXPECT_FALSE(game.Shown(ShippedMenus::ItemCard(WeaponType::Garnade, 0) + "/Locked"))
        << "the list's first item is free";
    EXPECT_TRUE(game.Shown(ShippedMenus::ItemCard(WeaponType::Garnade, 1) + "/Locked"));
    EXPECT_FALSE(game.Shown("Canvas/Panels/Garnade/ComingSoon"));
}
