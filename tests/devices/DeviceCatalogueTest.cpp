/*
 * Runs one scenario over three devices: the controller spawns the catalogue entry matching both
 * kind and number, the device starts, drains, reloads and is replaced, and a number without an
 * entry is logged as an error. The scenario handles devices only as engine::Component; the
 * functions in each RowCase cast to the concrete class and read its fields, because the saber
 * names them differently from the other two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "devices/DeviceWorld.h"

namespace {

/// How the controller tells one device of a kind from another, and what starting it sets.
struct RowCase {
    const char* name;
    WeaponType kind;
    WeaponType otherKind;
    // Gives kind and number together, since the number alone doesn't identify an entry. These
    // functions cast by reference, so a component of the wrong class throws std::bad_cast.
    std::function<std::pair<WeaponType, int>(engine::Component&)> identity;
    std::function<void(engine::Component&, WeaponType)> setKind;
    std::function<float(engine::Component&)> battery;
    std::function<float(engine::Component&)> remaining;
    // Reads the class's static instance when called, as a base pointer that can be compared with
    // the controller's current item.
    std::function<engine::Component*()> published;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

RowCase SaberRow() {
    return {
        "LightSaber",
        WeaponType::LightSaber,
        WeaponType::SciGun,
        [](engine::Component& c) {
            auto& saber = dynamic_cast<GunHandler&>(c);
            return std::pair{saber.gunType, saber.gunID};
        },
        [](engine::Component& c, WeaponType kind) { dynamic_cast<GunHandler&>(c).gunType = kind; },
        [](engine::Component& c) { return dynamic_cast<GunHandler&>(c).lightSaberBatteryTime(); },
        [](engine::Component& c) { return dynamic_cast<GunHandler&>(c).remainingLightSaberTime(); },
        [] { return static_cast<engine::Component*>(GunHandler::inst.Get()); }};
}

// Declared without a general body: a device class with no specialisation fails to build.
template <class T>
float RemainingOf(T& device);
template <>
float RemainingOf(TaserHandler& device) {
    return device.remainingLightTeaserTime();
}
template <>
float RemainingOf(TrimmerHandler& device) {
    return device.remainingLightTrimmerTime();
}

// Serves both classes because their fields share names; the taser's battery time is also read from
// _trimmerBatteryTime.
template <class T>
RowCase DeviceRow(const char* name, WeaponType kind, WeaponType otherKind) {
    return {name,
            kind,
            otherKind,
            [](engine::Component& c) {
                auto& device = dynamic_cast<T&>(c);
                return std::pair{device.WeaponType, device.TaserId};
            },
            [](engine::Component& c, WeaponType k) { dynamic_cast<T&>(c).WeaponType = k; },
            [](engine::Component& c) { return dynamic_cast<T&>(c)._trimmerBatteryTime; },
            [](engine::Component& c) { return RemainingOf(dynamic_cast<T&>(c)); },
            [] { return static_cast<engine::Component*>(T::inst.Get()); }};
}

class DeviceRows : public DeviceWorld, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DeviceRows, TheControllerSpawnsTheMatchingDeviceStartsReloadsAndReplacesIt) {
    const RowCase& c = GetParam();
    DeviceDesign design;
    design.kind = c.kind;
    // Has the wanted number, 1, but reports another kind, so the catalogue holds two entries
    // numbered 1.
    auto wrongKind = Prefab(design, 1);
    c.setKind(*wrongKind->root()->Components().front(), c.otherKind);

    // The controller is filled in while still a template and adopted last, because the first frame
    // spawns from its kind, number and catalogue.
    engine::GameObject& holder = world.CreateTemplate("GameManager");
    auto& gm = holder.AddComponent<MS_GameManger>();
    gm.Testing = true;
    gm.Guntype = static_cast<int>(c.kind);
    gm.DemoTest = 1;
    gm.FlashImage = flashImage().GetComponent<engine::Image>();
    Catalogue(gm, c.kind) = {Prefab(design, 0), Prefab(design, 1), wrongKind};
    world.Adopt(holder);
    Frames(1);

    engine::Ref<engine::Component> first = gm.currentItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(c.identity(*first), (std::pair{c.kind, 1}));
    EXPECT_EQ(c.published(), first.Get()) << "started: it published itself";
    EXPECT_EQ(ui().currentWeaponType(), c.kind);
    EXPECT_FLOAT_EQ(c.battery(*first), 15);
    // An empty list here lets the last check compare the whole error list with a single message.
    EXPECT_TRUE(world.log().Errors().empty());

    Seconds(1);
    // About 14 seconds should remain; 14.5 leaves room for how frames are counted.
    EXPECT_LT(c.remaining(*first), 14.5f);
    gm.ReloadGun();
    EXPECT_FLOAT_EQ(c.remaining(*first), 15);

    gm.SpawnGun(0);
    // A Ref turns false once its target is destroyed, which a raw pointer couldn't show.
    EXPECT_FALSE(first) << "the old copy is destroyed";
    engine::Component* second = gm.currentItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(c.identity(*second), (std::pair{c.kind, 0}));

    gm.SpawnGun(7);
    EXPECT_EQ(world.log().Errors(),
              std::vector<std::string>{"No gun of type: " + std::string(WeaponTypeName(c.kind)) +
                                       " with GunID: 7 was found!"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceRows,
    ::testing::Values(SaberRow(),
                      DeviceRow<TaserHandler>("Taser", WeaponType::Taser, WeaponType::Trimmer),
                      DeviceRow<TrimmerHandler>("Trimmer", WeaponType::Trimmer, WeaponType::Taser)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
