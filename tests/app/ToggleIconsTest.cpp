#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ShippedGameplay.h"
#include "core/WeaponType.h"
#include "engine/RectTransform.h"

namespace {

struct SettingsToggle {
    const char* name;
    const char* button;  // under Canvas/Gameplay/Settings
};
void PrintTo(const SettingsToggle& t, std::ostream* out) {
    *out << t.name;
}

class ToggleIcon : public ShippedGameplay, public ::testing::WithParamInterface<SettingsToggle> {
public:
    std::string Button() const {
        return std::string("Canvas/Gameplay/Settings/") + GetParam().button;
    }
    /// Where the toggle's own icon (the speaker, the bolt, the phone) is drawn.
    engine::Rect IconArea() {
        return engine::RectTransform::ScreenRectOf(Object(Button() + "/Icon"));
    }
};

/// The pixels of an area where one picture differs from another: where a part is drawn.
std::vector<std::pair<int, int>> Differing(const Picture& a, const Picture& b, engine::Rect area) {
    std::vector<std::pair<int, int>> out;
    a.ForEach(area, [&](int x, int y) {
        if (!Picture::Near(a.At(x, y), b.At(x, y), 8)) {
            out.emplace_back(x, y);
        }
    });
    return out;
}

double Brightness(std::uint32_t c) {
    return (Picture::Red(c) + Picture::Green(c) + Picture::Blue(c)) / (3.0 * 255);
}

// A toggle is read by its icon: switched off, the icon itself looks switched off (dimmed and
// struck through), yet stays recognisable under the mark.
TEST_P(ToggleIcon, ShowsOffOnTheIconItselfAndStaysReadable) {
    Play(WeaponType::HandGun, 0);
    const engine::Rect icon = IconArea();
    auto withoutIcon = [&] {
        Object(Button() + "/Icon").SetActive(false);
        const Picture picture = Render();
        Object(Button() + "/Icon").SetActive(true);
        return picture;
    };
    const Picture on = Render();
    const auto glyph = Differing(on, withoutIcon(), icon);
    ASSERT_GT(glyph.size(), 200u) << "no icon drawn";

    Tap(CentreOf(Button()));
    Frames(2);
    const Picture off = Render();
    const Picture offWithoutIcon = withoutIcon();
    double lit = 0;
    double dimmed = 0;
    int shown = 0;
    for (const auto& [x, y] : glyph) {
        lit += Brightness(on.At(x, y));
        dimmed += Brightness(off.At(x, y));
        shown += Picture::Near(off.At(x, y), offWithoutIcon.At(x, y), 8) ? 0 : 1;
    }
    EXPECT_GT(off.ChangedShare(on, icon), 0.3) << "off looks like on where the icon is";
    EXPECT_LT(dimmed, 0.75 * lit) << "the icon is not dimmed";
    EXPECT_GT(shown, static_cast<int>(glyph.size() / 2)) << "the icon is lost under the mark";

    Tap(CentreOf(Button()));
    Frames(2);
    EXPECT_EQ(Render().ChangedShare(on, icon, 0), 0.0) << "switched on again, it looks as before";
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, ToggleIcon,
                         ::testing::Values(SettingsToggle{"Sound", "Sound"},
                                           SettingsToggle{"Flashlight", "Flash"},
                                           SettingsToggle{"Vibration", "Vibration"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
