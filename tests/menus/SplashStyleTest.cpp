/*
 * Holds the start-up splash to the look and wording of the other shipped screens. One test reads
 * the scene files from disk as JSON and compares their loading captions. The others run the
 * shipped menus through the fixture, set the splash's objects beside their menu counterparts, and
 * follow the bar's fill frame by frame until the splash goes. The expected title, sprites and
 * tagline colour are read from the menu's own objects, so a restyled menu has to take the splash
 * with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedMenus.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

// The start-up splash is the game's first picture: it looks like the game's other screens and
// says what they say.

namespace {

class ShippedSplash : public ShippedMenus, public ::testing::Test {};

// Walks depth first and appends to `out`, an object's own texts before its children's. A missing
// "components" or "children" key counts as an empty list, and a Text without a "text" field is
// passed over.
void CollectTexts(const nlohmann::json& object, std::vector<std::string>& out) {
    for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "Text" && c.contains("fields") && c["fields"].contains("text")) {
            out.push_back(c["fields"]["text"].get<std::string>());
        }
    }
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
        CollectTexts(child, out);
    }
}

}  // namespace

TEST(ShippedScreens, EveryLoadingCaptionReadsTheSame) {
    int captions = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PRANK_CONTENT_DIR) / "scenes")) {
        std::ifstream in(entry.path());
        const nlohmann::json scene = nlohmann::json::parse(in);
        std::vector<std::string> texts;
        for (const nlohmann::json& object : scene["objects"]) {
            CollectTexts(object, texts);
        }
        for (const std::string& text : texts) {
            // The upper-case copy serves to find a caption, while the comparison uses the text as
            // stored: "Loading..." is found through "LOADING..." and then fails.
            std::string upper = text;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (upper.starts_with("LOADING")) {
                EXPECT_EQ(text, "LOADING...") << entry.path().filename();
                ++captions;
            }
        }
    }
    // Without this floor a scan that found no caption would pass.
    EXPECT_GE(captions, 5) << "the splash and the four loading screens";
}

TEST_F(ShippedSplash, WearsTheMenusBackgroundTitleAndColours) {
    ASSERT_TRUE(Shown("SplashCanvas"));
    auto sprite = [&](const std::string& path) {
        const auto* image = Object(path).GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->path() : std::string();
    };
    EXPECT_EQ(sprite("SplashCanvas"), sprite("Canvas/Background"));
    // Two missing sprites would both give an empty path and compare equal.
    EXPECT_FALSE(sprite("SplashCanvas").empty());
    const auto& title = Part<engine::Text>("SplashCanvas/Logo/Title");
    const auto& menuTitle = Part<engine::Text>("Canvas/Selection/Title");
    EXPECT_EQ(title.text, menuTitle.text);
    EXPECT_EQ(title.fontSize, menuTitle.fontSize);
    EXPECT_EQ(Part<engine::Text>("SplashCanvas/Logo/Tagline").color,
              Part<engine::Text>("Canvas/Selection/Subtitle").color)
        << "the game's yellow";
    EXPECT_EQ(sprite("SplashCanvas/Bar/Fill"), sprite("Canvas/Loading/Bar/Fill"));
}

// The fill slides in from beyond the screen's left edge, so no part of it shows outside its
// groove, and ends flush with the groove's right end.
TEST_F(ShippedSplash, TheFillSlidesInFromOffTheScreenToTheGroovesEnd) {
    const engine::Rect groove = engine::RectTransform::ScreenRectOf(Object("SplashCanvas/Bar"));
    EXPECT_FLOAT_EQ(groove.x, 0);
    EXPECT_FLOAT_EQ(groove.width, world().screenSize().x);
    float lastRight = -1;
    // The ten-second bound ends the loop if the splash never goes; the check after it then fails.
    while (Shown("SplashCanvas") && Now() < 10) {
        const engine::Rect fill =
            engine::RectTransform::ScreenRectOf(Object("SplashCanvas/Bar/Fill"));
        EXPECT_GE(fill.x + fill.width, lastRight) << "at " << Now() << " s";
        EXPECT_LE(fill.x + fill.width, groove.x + groove.width + 0.01f);
        EXPECT_GE(fill.y, groove.y);
        EXPECT_LE(fill.y + fill.height, groove.y + groove.height);
        lastRight = fill.x + fill.width;
        Frames(1);
    }
    EXPECT_FALSE(Shown("SplashCanvas"));
    // `lastRight` keeps the value of the last frame that showed the splash: on a groove 1000 wide
    // it must be past 990.
    EXPECT_GT(lastRight, groove.width * 0.99f) << "full before it went";
}
