/*
 * Runs the splash screen in simulated time and watches it from outside: the bar's x position shows
 * the fill, and a log line written by the end event shows that it finished. The tests cover the
 * normal two-speed run, the fast finish and a splash without a bar. Make builds the object with
 * its event wired up, after which the tests only let time pass and look.
 */
#include <cmath>

#include "AdsWorld.h"
#include "ads/TQ_SplashScreenManager.h"
#include "engine/RectTransform.h"

namespace {

class Splash : public AdsWorldTest {
protected:
    /// A splash whose bar starts at x = -1000 and whose end event writes the example line.
    TQ_SplashScreenManager& Make() {
        // Built as a template and adopted last. A component added to a live object starts at once,
        // as the bare splash below shows by logging its error, so the bar and the event have to be
        // set before that.
        engine::GameObject& root = world.CreateTemplate("Splash");
        engine::GameObject& bar = world.CreateTemplate("Fill", &root.transform());
        auto& rect = bar.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {-1000, 12};
        auto& splash = root.AddComponent<TQ_SplashScreenManager>();
        splash.loadingFillRT = &rect;
        engine::ButtonBinding binding;
        binding.target = &root;
        binding.component = "TQ_SplashScreenManager";
        binding.operation = "SplashScreenEndedExample";
        splash.onSplashScreenEnded.push_back(binding);
        world.Adopt(root);
        return splash;
    }
    float BarX() {
        auto* fill = world.FindPath("Splash/Fill");
        // Once the splash is gone there is no bar, and NAN fails any comparison instead of passing
        // for a position.
        return fill ? fill->GetComponent<engine::RectTransform>()->anchoredPosition.x : NAN;
    }
    std::size_t Endings() {
        std::size_t n = 0;
        for (const auto& line : world.log().Lines()) {
            // The comparison adds 1 for a matching line and 0 otherwise.
            n += line.text == "Splash Screen Ended";
        }
        return n;
    }
};

// With the defaults (7 s, slowing down at 0.7) the bar reaches 0.7 after 2.45 s, then a quarter
// of the speed: full after 6.65 s.
struct BarAt {
    const char* name;
    double seconds;
    float fill;
};

class SplashBar : public Splash, public ::testing::WithParamInterface<BarAt> {};

TEST_P(SplashBar, SlidesFastThenSlowly) {
    Make();
    Seconds(GetParam().seconds);
    // The bar moves 1000 units from empty to full, so a fill of 2/7 after one second puts it near
    // -714. The tolerance of 2 units is 0.002 of the bar.
    EXPECT_NEAR(BarX(), -1000 + 1000 * GetParam().fill, 2.0f);
}

// Past 2.45 s the fill grows by 0.5/7 a second. At 6.6 s that is 4.15 s of slow running: 0.7 +
// 0.296 = 0.996, just short of full.
const BarAt kBar[] = {
    {"AtStart", 0, 0},
    {"AfterOneSecond", 1, 2.0f / 7},
    {"AtTheSlowDown", 2.45, 0.7f},
    {"TwoSecondsLater", 4.45, 0.7f + 2 * 0.5f / 7},
    {"JustBeforeTheEnd", 6.6, 0.7f + 4.15f * 0.5f / 7},
};

INSTANTIATE_TEST_SUITE_P(Table, SplashBar, ::testing::ValuesIn(kBar),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splash, FullAfter665SecondsItRaisesItsEventOnceAndGoes) {
    auto& splash = Make();
    Seconds(6.6);
    EXPECT_TRUE(TQ_SplashScreenManager::isLoading);
    EXPECT_EQ(Endings(), 0u);
    EXPECT_LT(splash.lastFill(), 1.0f);
    // The clock passes 6.65 s in this step and the object goes away, so the splash reference must
    // not be used afterwards.
    Seconds(0.1);
    EXPECT_FALSE(TQ_SplashScreenManager::isLoading);
    EXPECT_FALSE(TQ_SplashScreenManager::_instance);
    EXPECT_EQ(Endings(), 1u);
    EXPECT_EQ(world.FindPath("Splash"), nullptr);
    Seconds(5);
    EXPECT_EQ(Endings(), 1u);
}

// The fast part covers 0.925 in 0.37 s. The other 0.075 at 0.5/7 a second takes 1.05 s, which
// makes 1.42 s, so the checks at 1.3 s and 1.5 s lie on either side of the end.
TEST_F(Splash, AFastFinishRunsOnlyUpTo0925) {
    Make();
    TQ_SplashScreenManager::FillImmediately();
    Seconds(0.4);
    EXPECT_GT(BarX(), -1000 + 925 - 5) << "0.925 after about 0.37 s";
    Seconds(0.9);
    EXPECT_EQ(Endings(), 0u) << "the last 0.075 runs at normal speed";
    Seconds(0.2);
    EXPECT_EQ(Endings(), 1u) << "full after about 1.42 s";
}

TEST_F(Splash, AFastFinishAskedPast0925ChangesNothing) {
    auto& a = Make();
    // At 6.2 s the fill is 0.7 + 3.75 * 0.5/7, about 0.968, already past the limit of the fast
    // part.
    Seconds(6.2);
    const float before = a.lastFill();
    ASSERT_GT(before, 0.925f);
    TQ_SplashScreenManager::FillImmediately();
    Frames(1);
    // One frame at the slow speed adds about 0.0012, while a fast frame would add about 0.04, so
    // the tolerance tells them apart clearly.
    EXPECT_NEAR(a.lastFill() - before, 1.0f / 60 / 7 * 0.5f, 1e-5f);
}

TEST_F(Splash, WithoutABarItSaysSoAndStillEndsOnTime) {
    engine::GameObject& root = world.CreateObject("Bare");
    root.AddComponent<TQ_SplashScreenManager>();
    EXPECT_EQ(world.log().Errors().size(), 1u);
    // The fill is counted without the bar, so the end still comes at 6.65 s.
    Seconds(6.7);
    EXPECT_FALSE(TQ_SplashScreenManager::isLoading);
    EXPECT_EQ(world.FindPath("Bare"), nullptr);
}

}  // namespace
