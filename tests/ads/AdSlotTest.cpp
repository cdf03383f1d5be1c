/*
 * Tests the per-format ad slots and the adapter that keeps them. The first tests use the slot
 * table alone: each served format has its own storage, and a handle leads back to the format that
 * holds it. Two parameterised suites then start the manager and run one body over a table of
 * formats, picking the field or the id list through a pointer to member. The last tests set an
 * adapter added by hand against one the manager made, which gets its settings and reports the
 * network's start through the manager's link.
 */
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "AdsWorld.h"
#include "ads/AdSlot.h"
#include "support/FieldsOf.h"

namespace {

using platform::AdHandle;

// Stands in where a field read needs a context but the value is a plain number or switch. An asset
// lookup throws, so a field that wrongly asked for one would fail the test.
class NoContext : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("no assets here");
    }
};

TEST(AdSlots, EachServedFormatHasItsOwnSlotAndNativeAdHasNone) {
    AdSlots slots;
    for (AdFormat format : platform::kServedFormats) {
        EXPECT_EQ(slots[format].imp.format(), format) << platform::AdFormatName(format);
        // Each format gets a different number, checked in a second loop after all are written. Two
        // formats sharing a slot would show up there, because the later write would have replaced
        // the earlier one.
        slots[format].index = static_cast<int>(format) + 10;
    }
    for (AdFormat format : platform::kServedFormats) {
        EXPECT_EQ(slots[format].index, static_cast<int>(format) + 10)
            << platform::AdFormatName(format);
    }
    EXPECT_THROW(slots[AdFormat::NativeAd], std::out_of_range);
}

// A slot can answer to three handles at once. Rewarded holds 7 as its current ad while 5 is still
// on screen, so both must lead to Rewarded, while 6 is in no slot and gives nullopt.
TEST(AdSlots, AnAdIsFoundByItsCurrentLoadingOrOnScreenHandle) {
    AdSlots slots;
    slots[AdFormat::MREC].handle = 4;
    slots[AdFormat::Rewarded].handle = 7;
    slots[AdFormat::Rewarded].onScreen = 5;
    slots[AdFormat::AppOpen].loadingHandle = 9;
    EXPECT_EQ(slots.FormatOf(4), AdFormat::MREC);
    EXPECT_EQ(slots.FormatOf(7), AdFormat::Rewarded);
    EXPECT_EQ(slots.FormatOf(5), AdFormat::Rewarded);
    EXPECT_EQ(slots.FormatOf(9), AdFormat::AppOpen);
    EXPECT_EQ(slots.FormatOf(6), std::nullopt);
    EXPECT_EQ(slots.FormatOf(0), std::nullopt) << "none is no one's, though most slots hold none";
}

// ---- the designer names over the slots ----

struct SlotName {
    const char* name;
    AdFormat format;
    // Exactly one of the two member pointers is set in each row; the test takes the number branch
    // when this one is not null.
    int AdSlot::*index;  // the field when it is a number
    bool AdSlot::*flag;  // the field when it is a switch
};

// GoogleTest finds this by argument-dependent lookup and prints the row by its name in failure
// messages, so it must stay in the namespace of SlotName.
void PrintTo(const SlotName& n, std::ostream* out) {
    *out << n.name;
}

class DescribedSlotField : public AdsWorldTest, public testing::WithParamInterface<SlotName> {};

TEST_P(DescribedSlotField, ReadsAndWritesTheFormatsSlotOnly) {
    Start();
    TQ_ADmob& adapter = admob();
    const FieldsOf fields(adapter);
    const FieldsOf::Field* field = fields.Find(GetParam().name);
    ASSERT_NE(field, nullptr) << "described under its name";
    NoContext context;
    const AdFormat format = GetParam().format;
    if (GetParam().index) {
        field->Read(3, context);
        // The call binds tighter than the member pointer operator, so this takes the slot first
        // and then the field that the row points to.
        EXPECT_EQ(adapter.slot(format).*GetParam().index, 3);
        // The slot is changed behind the field's back from 3 to 5. Writing 5 then shows that the
        // described field reads the slot itself and keeps no copy.
        adapter.slot(format).*GetParam().index = 5;
        EXPECT_EQ(field->Write(), 5);
        EXPECT_THROW(field->Read("three", context), engine::FieldError);
        EXPECT_EQ(adapter.slot(format).*GetParam().index, 5) << "a refused value changes nothing";
    } else {
        field->Read(true, context);
        EXPECT_TRUE(adapter.slot(format).*GetParam().flag);
        adapter.slot(format).*GetParam().flag = false;
        EXPECT_EQ(field->Write(), false);
    }
    // No time is run after Start, so the other slots still have their starting values, and a
    // change in one of them can only come from a name bound to the wrong format.
    for (AdFormat other : platform::kServedFormats) {
        if (other != format) {
            const AdSlot& slot = adapter.slot(other);
            EXPECT_EQ(slot.index, 0) << platform::AdFormatName(other);
            EXPECT_FALSE(slot.shown || slot.loading || slot.presenting)
                << platform::AdFormatName(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TQ_ADmob, DescribedSlotField,
    testing::Values(SlotName{"bannerIndex", AdFormat::Banner, &AdSlot::index, nullptr},
                    SlotName{"mrecIndex", AdFormat::MREC, &AdSlot::index, nullptr},
                    SlotName{"interIndex", AdFormat::Interstitial, &AdSlot::index, nullptr},
                    SlotName{"rewardIndex", AdFormat::Rewarded, &AdSlot::index, nullptr},
                    SlotName{"appOpenIndex", AdFormat::AppOpen, &AdSlot::index, nullptr},
                    SlotName{"bannerStatus", AdFormat::Banner, nullptr, &AdSlot::shown},
                    SlotName{"_mrecStatus", AdFormat::MREC, nullptr, &AdSlot::shown},
                    SlotName{"_loadingAppOpen", AdFormat::AppOpen, nullptr, &AdSlot::loading},
                    SlotName{"_mIsShowingAppOpenAd", AdFormat::AppOpen, nullptr,
                             &AdSlot::presenting}),
    [](const testing::TestParamInfo<SlotName>& info) {
        std::string name = info.param.name;
        // GoogleTest wants letters and digits in a case name, so _mrecStatus becomes mrecStatus.
        // Names must still differ once the underscores are gone.
        std::erase(name, '_');
        return name;
    });

// ---- one request for every format ----

struct FormatCase {
    AdFormat format;
    // Picks the settings list that feeds this format, so the test body needs no switch over
    // formats.
    std::vector<std::string> TQ_AdsSetting::*ids;
    // The event name without its last part: the test adds the position of the id, giving for
    // example RequestingBannerFlouringId0 and then RequestingBannerFlouringId1.
    const char* requestEvent;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << platform::AdFormatName(c.format);
}

class FormatWaterfall : public AdsWorldTest, public testing::WithParamInterface<FormatCase> {};

// Follows one format from a refused first id to a filled second one. The load requests, the slot's
// index, its handle and the analytics events must all tell the same story.
TEST_P(FormatWaterfall, AFirstIdThatFailsGivesWayToTheSecondWhoseAdTheSlotThenHolds) {
    const AdFormat format = GetParam().format;
    const auto s = Settings();
    const std::vector<std::string>& ids = (*s).*GetParam().ids;
    // The rule has to be in place before Start, or the first id could be requested and filled
    // without it.
    network().SetRule(ids[0], {0.0, 0.5});
    Start(s);
    UntilAdsLoaded();
    if (format == AdFormat::MREC) {
        // Never preloaded: asked for when a screen wants it.
        TQ_AdsManager::ShowMREC();
    }
    Seconds(1.2);
    const std::vector<std::string> loads = Loads(platform::AdFormatKey(format));
    // Fatal on purpose, since the next lines index the first two entries; the exact count is
    // checked afterwards and does not stop the test.
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0], ids[0]);
    EXPECT_EQ(loads[1], ids[1]);
    EXPECT_EQ(loads.size(), 2u) << "the second filled: nothing more is asked for";
    const AdSlot& slot = admob().slot(format);
    EXPECT_EQ(slot.index, 1);
    EXPECT_EQ(slot.imp.adUnit(), ids[1]);
    EXPECT_EQ(slot.imp.format(), format);
    EXPECT_TRUE(admob().IsLoaded(slot.handle)) << "the slot holds the ad that filled";
    EXPECT_FALSE(slot.loading);
    EXPECT_TRUE(WasSent("firebase", std::string(GetParam().requestEvent) + "0"));
    EXPECT_TRUE(WasSent("firebase", std::string(GetParam().requestEvent) + "1"));
    // Only the first id of the format under test was made to fail, so the other formats must still
    // stand at their first id, index 0.
    for (AdFormat other : platform::kServedFormats) {
        if (other != format) {
            EXPECT_EQ(admob().slot(other).index, 0) << platform::AdFormatName(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TQ_ADmob, FormatWaterfall,
    testing::Values(
        FormatCase{AdFormat::Banner, &TQ_AdsSetting::bannerIds, "RequestingBannerFlouringId"},
        FormatCase{AdFormat::MREC, &TQ_AdsSetting::mrecIds, "RequestingMrecFlouringId"},
        FormatCase{AdFormat::Interstitial, &TQ_AdsSetting::interstitialIds,
                   "RequestingInterstitialFlouringId"},
        FormatCase{AdFormat::Rewarded, &TQ_AdsSetting::rewardedIds, "RequestingRewardedFlouringId"},
        FormatCase{AdFormat::AppOpen, &TQ_AdsSetting::appOpenIds, "RequestingAppOpenFlouringId"}),
    [](const testing::TestParamInfo<FormatCase>& info) {
        // The format's name serves as the case name, so each format can appear only once in this
        // table.
        return std::string(platform::AdFormatName(info.param.format));
    });

// ---- the link the manager hands in ----

TEST_F(AdsWorldTest, AnAdapterNoManagerMadeAsksForNothingAndTellsNoOne) {
    engine::GameObject& object = world.CreateObject("Lone adapter");
    TQ_ADmob& adapter = object.AddComponent<TQ_ADmob>();
    bool told = false;
    // The callback list is static and this lambda refers to a local variable. The fixture's
    // constructor clears the list, so the next test never calls into this one's ended stack frame.
    TQ_AdsManager::OnAdmobInitSuccess.push_back([&] { told = true; });
    adapter.Initialize();
    Seconds(1);
    // The adapter finishes its own start even with no manager to tell, so the missing callback is
    // not just a start that never happened.
    EXPECT_TRUE(adapter.isInitialized);
    EXPECT_FALSE(told) << "no manager was handed the network's start";
    for (AdFormat format : platform::kServedFormats) {
        adapter.Request(format);
        EXPECT_EQ(adapter.slot(format).handle, 0u) << "no settings, no unit ids";
    }
    EXPECT_TRUE(Loads("banner").empty());
}

TEST_F(AdsWorldTest, TheManagerHearsTheNetworksStartThroughTheLinkItHandedIn) {
    bool told = false;
    TQ_AdsManager::OnAdmobInitSuccess.push_back([&] { told = true; });
    Start();
    // At this point the network has only been told to start; its own initialisation time is still
    // to run, so the callback must not have come yet.
    Seconds(kNetworkStarts);
    EXPECT_FALSE(told);
    UntilAdsLoaded();
    EXPECT_TRUE(told);
    // Three banner ids are configured, but the first one fills, so a single request is enough. A
    // lone adapter would have made none.
    EXPECT_EQ(Loads("banner").size(), 1u) << "the settings came through the link";
}

}  // namespace
