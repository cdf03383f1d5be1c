/*
 * Tests how the ad settings file is loaded and checked as part of building a scene. The fixture
 * copies the shipped ads folder to a temporary content folder and adds a scene whose manager
 * points at the settings. Each test may then change that copy before Load builds the scene, so the
 * shipped files are never touched. Good settings are read back through the manager, and bad ones
 * must end in a ContentError that names the file and the reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AdsWorld.h"
#include "engine/AssetLibrary.h"
#include "engine/ContentError.h"
#include "engine/ContentLoader.h"
#include "engine/RecordAsset.h"

namespace {

class AdsSettingAsset : public AdsWorldTest {
protected:
    void SetUp() override {
        // A case of a table is named "Test/Case": kept as one folder name, so that removing
        // the folder leaves no empty "Test" behind it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The seed and the test's name keep different tests apart, but a later run can arrive at
        // the same name, which is why any leftover folder is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("ads-setting-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "ads");
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::copy(std::string(PRANK_CONTENT_DIR) + "/ads", folder / "ads",
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        // The smallest scene that reaches the settings: one object named Ads with a manager whose
        // Setting field names the file. Tests look the object up by that name.
        Write("scenes/menu.json", {{"objects",
                                    {{{"name", "Ads"},
                                      {"components",
                                       {{{"type", "TQ_AdsManager"},
                                         {"fields", {{"Setting", "ads/settings.json"}}}}}}}}}});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& path, const nlohmann::json& document) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following Load reads it.
        std::ofstream(folder / path) << document.dump(1);
    }
    nlohmann::json Shipped() {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/ads/settings.json");
        return nlohmann::json::parse(in);
    }
    // The library and the loader end with this call, while the scene they built stays in the
    // fixture's world. Tests that change a file must do so before calling it.
    void Load() {
        engine::AssetLibrary assets(folder);
        engine::ContentLoader loader(world, assets);
        loader.BuildScene("scenes/menu.json");
    }

    std::filesystem::path folder;
};

TEST_F(AdsSettingAsset, TheShippedSettingsAreARelease) {
    // These tests do not go through Start, so they mark the app as launched before by themselves,
    // ahead of the manager's creation.
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
    Load();
    const TQ_AdsSetting& s = *manager().Setting;
    EXPECT_FALSE(s.TestAds);
    EXPECT_TRUE(TQ_AdsSetting::IsAppId(s.appID));
    EXPECT_EQ(s.bannerIds.size(), 3u);
    for (const auto* list :
         {&s.bannerIds, &s.interstitialIds, &s.rewardedIds, &s.appOpenIds, &s.mrecIds}) {
        // An empty list would pass the loop below without a single check, so it is ruled out
        // first.
        ASSERT_FALSE(list->empty());
        for (const std::string& id : *list) {
            EXPECT_TRUE(TQ_AdsSetting::IsAdUnitId(id)) << id;
            EXPECT_EQ(id.find("3940256099942544"), std::string::npos) << "no test unit: " << id;
        }
    }
    EXPECT_EQ(s.IdleAdTime, 45);
    EXPECT_EQ(s.InterAdGap, 30);
    EXPECT_EQ(s.AutoAdTimer, 90);
    EXPECT_EQ(s.BannerPos, AdScreenPosition::Bottom);
    EXPECT_FALSE(s.Logs);
    ASSERT_NE(s.adLoadingIcon, nullptr);
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(AdsSettingAsset, EachManagerGetsItsOwnCopySoRunsStartFromTheFile) {
    engine::PlayerPrefs::SetInt("ShowAppOpenAfterwards", 1);
    Load();
    // Changes the running manager's settings in memory. The file still says Bottom, which the
    // second read below must find.
    TQ_AdsManager::RepositionBanner(AdScreenPosition::Top);
    engine::AssetLibrary assets(folder);
    std::shared_ptr<TQ_AdsSetting> again;
    struct Context : engine::FieldContext {
        engine::AssetLibrary& assets;
        explicit Context(engine::AssetLibrary& a) : assets(a) {}
        engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
        std::shared_ptr<const engine::Asset> ResolveAsset(const std::string& p,
                                                          engine::AssetKind kind) override {
            // Both branches are converted to the same pointer type because the conditional
            // operator needs one common type. Every kind other than Data is loaded as a sprite
            // here, which covers the loading icon.
            return kind == engine::AssetKind::Data
                       ? std::shared_ptr<const engine::Asset>(assets.LoadData(p))
                       : std::shared_ptr<const engine::Asset>(assets.LoadSprite(p));
        }
    } context(assets);
    engine::FieldCodec<std::shared_ptr<TQ_AdsSetting>>::Read("ads/settings.json", again, context);
    EXPECT_EQ(manager().Setting->BannerPos, AdScreenPosition::Top);
    EXPECT_EQ(again->BannerPos, AdScreenPosition::Bottom);
}

struct BadSetting {
    const char* name;
    const char* field;
    nlohmann::json value;  // null: the field is left out
    // Only a fragment of the reason, so the rest of the message can be reworded without breaking
    // the case.
    const char* reasonPart;
};

class BadAdsSetting : public AdsSettingAsset, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadAdsSetting, IsRefusedAtStartWithTheFileTheFieldAndTheReason) {
    const BadSetting& c = GetParam();
    nlohmann::json s = Shipped();
    // Null marks a field to remove, so this table cannot express a field that is present with the
    // value null.
    if (c.value.is_null()) {
        s.erase(c.field);
    } else {
        // Indexing adds a key that is absent, which is how the UnknownField case puts SkipAds into
        // the file.
        s[c.field] = c.value;
    }
    Write("ads/settings.json", s);
    try {
        Load();
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "ads/settings.json");
        EXPECT_EQ(e.jsonPath(), std::string("/") + c.field);
        EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos) << e.reason();
    }
    // The object's name comes from the scene and is valid, so finding it would mean that a
    // half-built scene was left behind after the refusal.
    EXPECT_EQ(world.FindPath("Ads"), nullptr) << "nothing of the scene is left";
}

// Each row spoils one field of otherwise shipped settings, so the error can only be about that
// field. The limits differ: a gap of 0 is allowed and -1 is not, while an idle time of 0 is
// already too small. For MissingIcon the error still points at the settings field, and the missing
// file appears in the reason.
const BadSetting kBad[] = {
    {"NegativeGap", "InterAdGap", -1, "must be from 0 to 3600"},
    {"IdleTimeZero", "IdleAdTime", 0, "must be from 1 to 3600"},
    {"AutoTimerTooLong", "AutoAdTimer", 100000, "must be from 1 to 3600"},
    {"GapAsText", "InterAdGap", "soon", "expected"},
    {"IdleTimeMissing", "IdleAdTime", nullptr, "is missing"},
    {"BadBannerId", "bannerIds", nlohmann::json::array({"banner-1"}), "is no ad-unit id"},
    {"IdsNotAList", "rewardedIds", "ca-app-pub-7391846205517638/3719264085", "expected a list"},
    {"BadAppId", "appID", "ca-app-pub-7391846205517638/4182093756", "is no application id"},
    {"UnknownAnchor", "BannerPos", "Middle", "unknown value"},
    {"AnchorOutOfRange", "MrecPos", 9, "no value numbered 9"},
    {"WidthOutOfRange", "StartingBannerWidth", 4, "no value numbered 4"},
    {"SwitchAsNumber", "TestAds", 1, "expected"},
    {"UnknownField", "SkipAds", true, "no field \"SkipAds\""},
    {"MissingIcon", "adLoadingIcon", "ads/none.json", "none.json"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadAdsSetting, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// The text stops in the middle of a value, so there is no field to blame and only the file and the
// reason are checked.
TEST_F(AdsSettingAsset, ABrokenFileIsRefusedAsNotJson) {
    std::ofstream(folder / "ads/settings.json") << "{\"TestAds\": fals";
    try {
        Load();
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "ads/settings.json");
        EXPECT_NE(e.reason().find("not valid JSON"), std::string::npos);
    }
}

}  // namespace
