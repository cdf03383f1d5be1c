/*
 * Exercises a cache of colour squares that is keyed by four floats and limited in size. Small
 * squares with a marker in their red channel show which entry a lookup returned, and buffer
 * addresses show when a dropped buffer can be used again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "colorpicker/HSBTextureCache.h"

namespace {

using Colours = std::vector<engine::Color>;

// Four pixels are enough, as only the marker in the first one is read back.
TextureData Square(float marker) {
    return TextureData{std::make_shared<Colours>(4, engine::Color{marker, 0, 0, 1}), nullptr};
}

// Gives -1 for a missing entry or buffer, which no marker used here can equal. A buffer that is
// present must not be empty.
float MarkerOf(const TextureData* data) {
    return data && data->ColorData ? data->ColorData->front().r : -1;
}

// Different numbers give different hues, so Key(3), with hue 0.03, is an entry of its own.
HSBColor Key(int i) {
    return HSBColor(static_cast<float>(i) / 100, 1, 1, 1);
}

TEST(HSBTextureCache, AKeyGivesBackTheSquareMadeForItAndOnlyForAllFourFloatsEqual) {
    HSBTextureCache cache(8);
    cache.Add({0.5f, 1, 1, 1}, Square(1));
    // Differs from the first key in alpha alone and must not replace it.
    cache.Add({0.5f, 1, 1, 0.5f}, Square(2));
    EXPECT_EQ(MarkerOf(cache.Find({0.5f, 1, 1, 1})), 1);
    EXPECT_EQ(MarkerOf(cache.Find({0.5f, 1, 1, 0.5f})), 2);
    EXPECT_EQ(cache.Find({0.5f, 1, 0.999f, 1}), nullptr);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(HSBTextureCache, StaysWithinItsCapacityDroppingTheLeastRecentlyUsed) {
    HSBTextureCache cache(3);
    for (int i = 0; i < 3; ++i) {
        cache.Add(Key(i), Square(static_cast<float>(i)));
    }
    // The lookup itself renews the entry. The order of age becomes 1, 2, 0, so adding 3 drops 1
    // and adding 4 drops 2.
    ASSERT_NE(cache.Find(Key(0)), nullptr);  // 0 is now fresher than 1 and 2
    cache.Add(Key(3), Square(3));
    cache.Add(Key(4), Square(4));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find(Key(1)), nullptr);
    EXPECT_EQ(cache.Find(Key(2)), nullptr);
    // Whatever is still held is its own square.
    EXPECT_EQ(MarkerOf(cache.Find(Key(0))), 0);
    EXPECT_EQ(MarkerOf(cache.Find(Key(3))), 3);
    EXPECT_EQ(MarkerOf(cache.Find(Key(4))), 4);
}

TEST(HSBTextureCache, ARepeatedKeyReplacesItsSquareWithoutTakingMoreRoom) {
    HSBTextureCache cache(2);
    cache.Add(Key(0), Square(0));
    cache.Add(Key(1), Square(1));
    // The cache is full here, but a key it already holds needs no room, so key 1 must survive.
    cache.Add(Key(0), Square(7));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(MarkerOf(cache.Find(Key(0))), 7);
    EXPECT_EQ(MarkerOf(cache.Find(Key(1))), 1);
}

TEST(HSBTextureCache, MakingRoomHandsBackTheDroppedBufferOnlyWhenNobodyElseHoldsIt) {
    HSBTextureCache cache(2);
    TextureData first = Square(0);
    // The address is taken before the move, which leaves the local pointer empty.
    Colours* firstBuffer = first.ColorData.get();
    cache.Add(Key(0), std::move(first));
    TextureData second = Square(1);
    // A second owner, standing for a square still on display after the cache lets it go.
    std::shared_ptr<Colours> stillShown = second.ColorData;
    cache.Add(Key(1), std::move(second));

    // The cache is full, so its oldest entry, key 0, goes; nothing else owns that buffer, so it is
    // returned for reuse.
    EXPECT_EQ(cache.MakeRoom().get(), firstBuffer);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.MakeRoom(), nullptr);  // not full: nothing dropped
    cache.Add(Key(2), Square(2));
    // Null has two meanings: nothing was dropped, or the dropped buffer has another owner. The
    // lookup that follows shows this is the second.
    EXPECT_EQ(cache.MakeRoom(), nullptr);  // key 1's buffer is still shown elsewhere
    EXPECT_EQ(cache.Find(Key(1)), nullptr);
    EXPECT_EQ(stillShown->front().r, 1);
}

TEST(HSBTextureCache, CountsTheBytesOfColoursItHolds) {
    HSBTextureCache cache(4);
    cache.Add(Key(0), Square(0));
    cache.Add(Key(1), TextureData{std::make_shared<Colours>(100), nullptr});
    // The four colours of the small square and the 100 of the other make 104.
    EXPECT_EQ(cache.ByteCount(), 104 * sizeof(engine::Color));
}

}  // namespace
