/*
 * Drives one panel through opening, closing and reopening in steps of kStep and compares what its
 * veil, body and parts do with a written timeline. BuildPanel sets up the panel and its designer
 * values, Sample records scales and alphas frame by frame, and ExpectPop holds each recording
 * against a start, durations and values. Side effects such as the click, the vibration, the ads
 * and the log are counted from the world's trace and log. MS_GameManger::GameMode and the gameplay
 * screen's AllowToPlay are shared state that opening and closing change, so the tests set or read
 * them around those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PanelWorld.h"
#include "PopTimeline.h"
#include "engine/Ease.h"
#include "engine/Trace.h"
#include "support/CaseNames.h"

namespace {

class PanelManagerTest : public PanelWorldTest {
protected:
    /// Runs frames of 0.02 s for `seconds` and samples `read` before the first and after each.
    std::vector<Samples> Sample(double seconds, const std::vector<std::function<float()>>& read) {
        // One list of samples per reader, in the same order as `read`, so out[i] belongs to
        // read[i].
        std::vector<Samples> out(read.size());
        // Sample times count from this call, so it has to follow OpenPanel or ClosePanel without a
        // frame between them if the expected times are to fit.
        const double t0 = world.time().time();
        auto take = [&] {
            for (std::size_t i = 0; i < read.size(); ++i) {
                out[i].emplace_back(world.time().time() - t0, read[i]());
            }
        };
        take();
        // Rounded because the division can come out just under a whole number, and a plain cast
        // would then drop a frame. For 0.5 s at 0.02 s this gives 25 frames and so 26 samples.
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            world.Step(kStep);
            take();
        }
        return out;
    }
};

TEST_F(PanelManagerTest, AClosedPanelIsScaledToNothing) {
    PanelParts p = BuildPanel(1, true);
    // A closed panel is hidden by its scale alone: its object stays active, which the last check
    // here confirms.
    EXPECT_EQ(p.panel->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(p.panel->isActive);
    EXPECT_TRUE(p.panel->gameObject().activeSelf());
}

struct TimelineCase {
    const char* name;
    float openDelay;
    float latePopTime;
    // The expected start of the late part, worked out by hand: openDelay plus latePopTime when
    // that is above zero, otherwise openDelay plus three times 0.15 s for each listed part. With
    // three parts and a delay of 0.3 s that is 0.3 + 1.35 = 1.65.
    double lateStart;
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelTimeline : public PanelManagerTest,
                      public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(PanelTimeline, OpeningFadesGrowsAndPopsThePartsInTurn) {
    const TimelineCase& c = GetParam();
    PanelParts p = BuildPanel(3, true, [&](PanelManager& m) {
        m.openDelay = c.openDelay;
        m.latePopTime = c.latePopTime;
    });
    world.Step(kStep);

    p.panel->OpenPanel();
    // The root jumps to full size at once; the visible growth is that of the body inside it.
    EXPECT_EQ(p.panel->transform().localScale(), engine::Vector3::One());
    EXPECT_TRUE(p.veil->gameObject().activeSelf());
    // The extra 0.5 s covers the late part's own 0.15 s of growth and 0.03 s of settling, with
    // still frames after it to show that it stays at 1.
    std::vector<Samples> s =
        Sample(c.lateStart + 0.5,
               {[&] { return p.veil->color.a; }, [&] { return ScaleOf(p.body); },
                [&] { return ScaleOf(p.parts[0]); }, [&] { return ScaleOf(p.parts[1]); },
                [&] { return ScaleOf(p.parts[2]); }, [&] { return ScaleOf(p.late); }});

    const double d = c.openDelay;
    // Each row gives the start, the time to the peak, the peak, the time to settle and the final
    // value. The parts begin when the body reaches its peak at d + 0.5 and follow 0.1 s apart, so
    // each starts before the one ahead has finished its 0.18 s.
    const std::vector<Pop> expected = {
        {"veil", d + 0.1, 0.5, 0.3f, 0, 0.3f},
        {"body", d, 0.5, 1.2f, 0.1, 1.0f},
        {"part 0", d + 0.5, 0.15, 1.2f, 0.03, 1.0f},
        {"part 1", d + 0.6, 0.15, 1.2f, 0.03, 1.0f},
        {"part 2", d + 0.7, 0.15, 1.2f, 0.03, 1.0f},
        {"late part", c.lateStart, 0.15, 1.2f, 0.03, 1.0f},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectPop(expected[i], s[i]);
    }
    // The curve is the tween library's default one, not chosen here.
    const float outQuad = engine::Evaluate(engine::Ease::OutQuad, 0.6f);
    // Both samples lie 0.6 of the way through a 0.5 s rise: the veil starts at d + 0.1 and is read
    // at d + 0.4, the body starts at d and is read at d + 0.3. OutQuad gives 0.84 there, so they
    // stand near 0.252 and 1.008.
    EXPECT_NEAR(SampleAt(s[0], d + 0.4), 0.3f * outQuad, 1e-4);
    EXPECT_NEAR(SampleAt(s[1], d + 0.3), 1.2f * outQuad, 1e-4);
    // The veil is only made see-through black: its colour channels stay black.
    EXPECT_EQ(p.veil->color, (engine::Color{0, 0, 0, 0.3f}));
    EXPECT_TRUE(p.panel->isActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelTimeline,
                         ::testing::Values(TimelineCase{"defaults", 0, 2.0f, 2.0},
                                           TimelineCase{"late part after the listed ones", 0, 0,
                                                        1.35},
                                           TimelineCase{"opening delayed", 0.3f, 0, 1.65}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so the spaces have to go.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PanelManagerTest, ClosingFadesTheVeilAndShrinksTheBodyAfterAPause) {
    PanelParts p = BuildPanel(2, false);
    p.panel->OpenPanel();
    world.Run(1.5, kStep);

    p.panel->ClosePanel();
    // The flag drops with the call itself, while the fade and the shrinking still have to run.
    EXPECT_FALSE(p.panel->isActive);
    // The last reader turns the veil's active flag into 1 or 0, so that being switched off can be
    // checked as a timeline like the others.
    std::vector<Samples> s =
        Sample(1.0, {[&] { return p.veil->color.a; }, [&] { return ScaleOf(p.body); },
                     [&] { return ScaleOf(p.panel); }, [&] { return ScaleOf(p.parts[0]); },
                     [&] { return p.veil->gameObject().activeSelf() ? 1.0f : 0.0f; }});

    ExpectPop({"veil", 0.0, 0.5, 0.0f, 0, 0.0f, 0.3f}, s[0]);
    // The body waits 0.2 s and then shrinks for 0.5 s, so it ends at 0.7 s, after the veil has
    // gone at 0.5 s.
    ExpectPop({"body", 0.2, 0.5, 0.0f, 0, 0.0f, 1.0f}, s[1]);
    // The root goes to nothing with the body's last frame; the listed parts are left alone.
    ExpectPop({"panel root", 0.7 - 1e-3, 0, 0.0f, 0, 0.0f, 1.0f}, s[2]);
    for (const auto& [t, scale] : s[3]) {
        EXPECT_FLOAT_EQ(scale, 1.0f) << "part 0 at " << t << " s";
    }
    ExpectPop({"veil shown", 0.5 - 1e-3, 0, 0.0f, 0, 0.0f, 1.0f}, s[4]);
    EXPECT_TRUE(p.panel->gameObject().activeSelf());
    // The click and the short vibration once more, for the closing.
    EXPECT_EQ(Count("sound.play"), 2u);
    EXPECT_EQ(Count("vibrate"), 2u);
}

TEST_F(PanelManagerTest, ReopeningPopsThePartsFromNothingAgain) {
    PanelParts p = BuildPanel(1, false);
    p.panel->OpenPanel();
    world.Run(1.5, kStep);
    p.panel->ClosePanel();
    world.Run(1.0, kStep);
    // Closing leaves the part at full size, so the zero read after the next OpenPanel can only
    // come from the opening resetting it.
    ASSERT_FLOAT_EQ(ScaleOf(p.parts[0]), 1.0f);

    p.panel->OpenPanel();
    EXPECT_FLOAT_EQ(ScaleOf(p.parts[0]), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(p.body), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(p.panel), 1.0f);
    EXPECT_TRUE(p.veil->gameObject().activeSelf());
    world.Run(1.0, kStep);
    EXPECT_FLOAT_EQ(ScaleOf(p.parts[0]), 1.0f);
    EXPECT_FLOAT_EQ(p.veil->color.a, 0.3f);
}

TEST_F(PanelManagerTest, ReopeningWhileTheLastClosingIsUnderWayEndsFullyOpen) {
    PanelParts p = BuildPanel(3, true, [](PanelManager& m) { m.latePopTime = 0; });
    p.panel->OpenPanel();
    // The second and third parts are still popping, the veil still fading in.
    world.Run(0.56, kStep);
    p.panel->ClosePanel();
    // The veil is fading out and the body waits to shrink.
    world.Run(0.1, kStep);

    p.panel->OpenPanel();
    // Left running, the interrupted closing would switch the veil off 0.4 s into this stretch and
    // take the root to nothing at 0.6 s. The 2.5 s also outlast the new opening, whose late part
    // starts at 1.35 s.
    world.Run(2.5, kStep);
    EXPECT_TRUE(p.veil->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p.veil->color.a, 0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(p.panel), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(p.body), 1.0f);
    for (const engine::RectTransform* part : p.parts) {
        EXPECT_FLOAT_EQ(ScaleOf(part), 1.0f) << part->gameObject().name();
    }
    EXPECT_FLOAT_EQ(ScaleOf(p.late), 1.0f);
}

TEST_F(PanelManagerTest, OpeningClicksVibratesAndPausesPlayOnce) {
    PanelParts p = BuildPanel(1, true);
    p.panel->OpenPanel();
    world.Step(kStep);
    EXPECT_EQ(Count("sound.play"), 1u);
    // Asserted and not just expected, because the next line reads the first entry.
    ASSERT_EQ(Count("vibrate"), 1u);
    EXPECT_EQ(Events("vibrate")[0]["ms"], 75);
    EXPECT_FALSE(MS_GameManger::GameMode);

    // Open again, with play resumed by someone else and the panel switched off meanwhile:
    // only the switching on happens.
    MS_GameManger::GameMode = true;
    p.panel->gameObject().SetActive(false);
    // Totals taken just before the second call: an unchanged trace length rules out any traced
    // event, not only the click and the vibration.
    const std::size_t tweens = RunningTweens();
    const std::size_t entries = world.trace().Entries().size();
    p.panel->OpenPanel();
    EXPECT_TRUE(p.panel->gameObject().activeSelf());
    EXPECT_EQ(RunningTweens(), tweens);
    EXPECT_EQ(world.trace().Entries().size(), entries);
    EXPECT_TRUE(MS_GameManger::GameMode);
    // Gives anything started with a delay the time to show itself before the counts are read
    // again.
    world.Run(0.5, kStep);
    EXPECT_EQ(Count("sound.play"), 1u);
    EXPECT_EQ(Count("vibrate"), 1u);
}

TEST_F(PanelManagerTest, ClosingAClosedPanelDoesNothingAtAll) {
    // Made a reload panel, with both flags below set to false, because a real closing sets them to
    // true. If they stay false, nothing was resumed.
    PanelParts p = BuildPanel(1, true, [](PanelManager& m) { m.ReloadPanel = true; });
    MS_GameManger::GameMode = false;
    ui->AllowToPlay = false;
    const std::size_t logLines = world.log().Lines().size();
    const std::size_t before = world.trace().Entries().size();

    p.panel->ClosePanel();
    world.Run(1.0, kStep);
    EXPECT_EQ(world.trace().Entries().size(), before);
    EXPECT_EQ(world.log().Lines().size(), logLines);
    EXPECT_EQ(RunningTweens(), 0u);
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_FALSE(ui->AllowToPlay);

    // Closing twice is the same as closing a closed panel.
    p.panel->OpenPanel();
    p.panel->ClosePanel();
    world.Run(1.0, kStep);
    const std::size_t entries = world.trace().Entries().size();
    // The real closing just above set this to true, so it is cleared again to make the second
    // closing's effect visible.
    MS_GameManger::GameMode = false;
    p.panel->ClosePanel();
    world.Run(1.0, kStep);
    EXPECT_EQ(world.trace().Entries().size(), entries);
    // The one hide belongs to the one closing that counted.
    EXPECT_EQ(Count("ads.mrec.hide"), 1u);
    EXPECT_FALSE(MS_GameManger::GameMode);
}

// ---- the reload panel ---------------------------------------------------------------------

struct ReloadCase {
    const char* name;
    bool reloadPanel;
    bool parentActive;
    // True only where the panel is a reload panel and its parent is active; the other two cases
    // each lack one of these.
    bool blocksPlay;  // clears AllowToPlay and shows the medium rectangle at the top
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelReload : public PanelManagerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(PanelReload, OpeningPausesAndClosingResumesPlay) {
    const ReloadCase& c = GetParam();
    PanelParts p = BuildPanel(1, false, [&](PanelManager& m) { m.ReloadPanel = c.reloadPanel; });
    // Switched after the panel is built, so the panel has already started under an active canvas
    // and only the opening meets the hidden parent.
    canvas->SetActive(c.parentActive);

    p.panel->OpenPanel();
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_EQ(ui->AllowToPlay, !c.blocksPlay);
    EXPECT_EQ(Count("ads.mrec.show"), c.blocksPlay ? 1u : 0u);
    const std::vector<nlohmann::json> moves = Events("ads.mrec.position");
    ASSERT_EQ(moves.size(), c.blocksPlay ? 1u : 0u);
    if (c.blocksPlay) {
        EXPECT_EQ(moves[0]["position"], "Top");
        // Shown first, then moved to the top.
        EXPECT_EQ(world.trace().Entries().back().event, "ads.mrec.position");
    }
    world.Run(1.0, kStep);

    p.panel->ClosePanel();
    // From here on the cases no longer differ: closing sets both flags and asks for the medium
    // rectangle to be hidden, even where opening never showed it.
    EXPECT_TRUE(MS_GameManger::GameMode);
    EXPECT_TRUE(ui->AllowToPlay);
    EXPECT_EQ(Count("ads.mrec.hide"), 1u);
    EXPECT_EQ(LogLines(" MS_UIManager.inst.AllowToPlay :: True"), 1u);
    EXPECT_EQ(LogLines(" MS_GameManger.GameMode :: True"), 1u);
    const auto& lines = world.log().Lines();
    ASSERT_GE(lines.size(), 2u);
    // Reading the last two lines fixes their order and shows that closing logs nothing after them.
    EXPECT_EQ(lines[lines.size() - 2].text, " MS_UIManager.inst.AllowToPlay :: True");
    EXPECT_EQ(lines.back().text, " MS_GameManger.GameMode :: True");
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelReload,
                         ::testing::Values(ReloadCase{"reload panel on screen", true, true, true},
                                           ReloadCase{"reload panel under a hidden parent", true,
                                                      false, false},
                                           ReloadCase{"other panel", false, true, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// ---- the late part ------------------------------------------------------------------------

struct LateCase {
    float latePopTime;
    int parts;
    float openDelay;
    // The expected start, by the same rule as lateStart above. The case of -1 with two parts and a
    // delay of 0.2 s gives 0.2 + 3 * 2 * 0.15 = 1.1, so a negative time counts as unset just as 0
    // does.
    double start;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << "latePopTime " << c.latePopTime << ", " << c.parts << " parts, openDelay "
        << c.openDelay;
}

class PanelLatePart : public PanelManagerTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(PanelLatePart, StartsAtItsTimeOrAfterTheListedPartsThreeTimesOver) {
    const LateCase& c = GetParam();
    PanelParts p = BuildPanel(c.parts, true, [&](PanelManager& m) {
        m.latePopTime = c.latePopTime;
        m.openDelay = c.openDelay;
    });
    p.panel->OpenPanel();
    std::vector<Samples> s = Sample(c.start + 0.5, {[&] { return ScaleOf(p.late); }});
    ExpectPop({"late part", c.start, 0.15, 1.2f, 0.03, 1.0f}, s[0]);
}

// With no listed parts and no time set, the late part starts at openDelay alone: at 0 in the first
// case and at 0.4 s in the fourth.
INSTANTIATE_TEST_SUITE_P(Cases, PanelLatePart,
                         ::testing::Values(LateCase{0, 0, 0, 0.0}, LateCase{0, 3, 0, 1.35},
                                           LateCase{-1, 2, 0.2f, 1.1}, LateCase{0, 0, 0.4f, 0.4},
                                           LateCase{2, 3, 0, 2.0}, LateCase{1, 0, 0.3f, 1.3}),
                         NamedAsPrinted());

TEST_F(PanelManagerTest, AMissingListedPartIsReportedAndTheOthersStillPop) {
    PanelParts p = BuildPanel(2, false);
    // The null goes between the two real parts, so the second one pops only if the panel carries
    // on past the gap.
    p.panel->sequentialPopupRTs.insert(p.panel->sequentialPopupRTs.begin() + 1, nullptr);
    p.panel->OpenPanel();
    // Read before any frame has run, so the report has to come from OpenPanel itself and not when
    // the missing part's turn would come.
    EXPECT_EQ(LogLines("Popup Object is null"), 1u);
    world.Run(1.5, kStep);
    EXPECT_FLOAT_EQ(ScaleOf(p.parts[0]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(p.parts[1]), 1.0f);
}

}  // namespace
