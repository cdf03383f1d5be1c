/*
 * Plays the shipped bombs through the running game and checks their sounds, pictures, vibrations,
 * reload and place in the bomb module. The rows of kBombs drive it: the parameterised suites take
 * them whole or in part, and a catalogue test compares them with the files on disk. A test that
 * sets its bomb off calls SetOff after arriving and reckons its later waits from the fuse length
 * it returns. Those waits share one timeline: the reload button shows two seconds after the blast
 * and unlocks two seconds after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ShippedPlay.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_TimeBombHandler.h"
#include "bombs/BlastFlare.h"
#include "devices/HapticsManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "engine/UiSystem.h"
#include "gameplay/MS_UIManager.h"

namespace {

// Every bomb the catalogue of the gameplay scene lists, by the pick that reaches it.
const CatalogueItem kBombs[] = {
    {"C4Charge", WeaponType::TimeBomb, 0, "bombs/c4_charge.json"},
    {"DynamiteBundle", WeaponType::TimeBomb, 1, "bombs/dynamite_bundle.json"},
    {"AlarmClock", WeaponType::TimeBomb, 2, "bombs/alarm_clock.json"},
    {"PipeBomb", WeaponType::TimeBomb, 3, "bombs/pipe_bomb.json"},
    {"FragGrenade", WeaponType::Garnade, 0, "bombs/frag_grenade.json"},
    {"StickGrenade", WeaponType::Garnade, 1, "bombs/stick_grenade.json"},
    {"SmokeGrenade", WeaponType::Garnade, 2, "bombs/smoke_grenade.json"},
    {"BaseballGrenade", WeaponType::Garnade, 3, "bombs/baseball_grenade.json"},
};

// Both sides are multisets, so a prefab listed twice fails as surely as a missing one. The folder
// is read without descending, and any entry in it counts as a bomb, so a new prefab there needs a
// new row in kBombs.
TEST(ShippedBombCatalogue, TheTableHoldsEveryShippedBombOnce) {
    std::multiset<std::string> listed;
    for (const auto& row : kBombs) {
        listed.insert(row.prefab);
    }
    std::multiset<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PRANK_CONTENT_DIR) / "prefabs" / "bombs")) {
        shipped.insert("bombs/" + entry.path().filename().string());
    }
    EXPECT_EQ(listed, shipped);
}

// Levels over every channel in dBFS: a tick is a short click, plainly heard at its moment; a
// blast is loud over its first second; a bomb at rest makes no sound at all.
constexpr double kTickPeak = -20;
constexpr double kHeardRms = -40;
constexpr double kBlastRms = -25;
constexpr double kQuietPeak = -60;

class ShippedBomb : public ShippedPlay {
protected:
    bool IsTimeBomb() const { return item().kind == WeaponType::TimeBomb; }
    std::string Button(const char* name) const { return Item().name() + "/Panel/Buttons/" + name; }
    engine::Vector2 TriggerOnScreen() {
        engine::Transform* trigger = Item().transform().Find("Trigger");
        EXPECT_NE(trigger, nullptr);
        return engine::Camera::main(world())->WorldToScreenPoint(trigger->position()).XY();
    }
    /// Sets the bomb off as a player does: a time bomb set down to five seconds and started,
    /// a grenade's trigger pressed. Answers the seconds from then to the blast.
    double SetOff() {
        if (IsTimeBomb()) {
            // One press is enough because the setting moves in fives from the ten seconds a bomb
            // arrives with: 10 - 5 = 5.
            Click(Button("Less"));
            Click(Button("Start"));
            return 5 - kFrame;  // the start was the click's frame
        }
        Tap(TriggerOnScreen());
        // The fuse lasts one second, and the frame that handled the tap has already used 1/60 s of
        // it, leaving about 0.983 s.
        return 1 - kFrame;
    }
    std::vector<engine::ParticleSystem*> BlastEffects() const {
        std::vector<engine::ParticleSystem*> out;
        for (const auto& effect : MS_GameManger::Instance->blast) {
            out.push_back(effect.Get());
        }
        return out;
    }
    /// The reload button the gameplay screen offers for the bomb's kind.
    engine::Ref<engine::GameObject> ReloadOffer() const {
        return IsTimeBomb() ? MS_UIManager::inst->reloadTimeBomb : MS_UIManager::inst->reloadBomb;
    }
    /// The texts on screen now that read `text`.
    int Showing(const std::string& text) {
        int showing = 0;
        for (const engine::Text* label : world().FindObjectsOfType<engine::Text>()) {
            // A label in a hidden panel can still hold the text, so the object and its parents
            // must be active too. Callers compare with exactly 1, which also catches a duplicate
            // label.
            showing += label->text == text && label->gameObject().activeInHierarchy() ? 1 : 0;
        }
        return showing;
    }
    // Counts effects, not particles: one that emits and also shows its flare adds 1, not 2. The
    // flare is optional, and an effect without one is judged by its emission alone.
    int BlastsShowing() {
        int showing = 0;
        for (engine::ParticleSystem* effect : BlastEffects()) {
            const auto* flare = effect->gameObject().GetComponent<BlastFlare>();
            showing += Emits(*effect) || (flare && flare->shown()) ? 1 : 0;
        }
        return showing;
    }
};

// Plays the whole use first and measures afterwards, by cutting one recording into windows. For a
// time bomb the ticks fall at start + 0, 1, 2, 3 and 4 s and the blast at about start + 4.98 s; a
// grenade's blast comes at about start + 0.98 s.
TEST_P(ShippedBomb, IsHeardTickingOrFizzingAndBlastingAndIsSilentAtRest) {
    Arrive();
    const double idle = Now();
    Seconds(0.5);
    const double start = Now();
    const double fuse = SetOff();
    const double blastAt = start + fuse;
    // Runs on until 5 s after the blast, since the last window below ends 4.6 s after it and needs
    // recorded sound.
    Seconds(fuse + 5);
    const sound::WavFile heard = Heard();
    EXPECT_LT(sound::Measure(heard, idle, start).peak, kQuietPeak) << "before it is set off";
    if (IsTimeBomb()) {
        // Each tick must be heard within 0.15 s of its second and have died away 0.4 s in. The
        // quiet window stops 0.1 s short of the next tick: for tick 2 the windows are 2.0 to 2.15
        // and 2.4 to 2.9.
        for (int tick = 0; tick < 5; ++tick) {
            const double at = start + tick;
            EXPECT_GT(sound::Measure(heard, at, at + 0.15).peak, kTickPeak) << "tick " << tick;
            EXPECT_LT(sound::Measure(heard, at + 0.4, at + 0.9).peak, kQuietPeak)
                << "between ticks " << tick << " and " << tick + 1;
        }
    } else {
        const sound::Level fizz = sound::Measure(heard, start, blastAt);
        EXPECT_GT(fizz.rms, kHeardRms) << "the pin and the fuse, peak " << fizz.peak;
    }
    const sound::Level blast = sound::Measure(heard, blastAt, blastAt + 1);
    EXPECT_GT(blast.rms, kBlastRms) << "peak " << blast.peak;
    RecordProperty("blast_peak_dbfs", std::to_string(blast.peak));
    RecordProperty("blast_rms_dbfs", std::to_string(blast.rms));
    const sound::Level use = sound::Measure(heard, start, blastAt);
    RecordProperty("use_peak_dbfs", std::to_string(use.peak));
    RecordProperty("use_rms_dbfs", std::to_string(use.rms));
    // The reload clack at 2 s is over by 3 s; the longest blast is over by 3.5 s.
    EXPECT_LT(sound::Measure(heard, blastAt + 3.6, blastAt + 4.6).peak, kQuietPeak)
        << "after the blast";
}

TEST_P(ShippedBomb, ItsCountdownOrPinShowsWhileInUseAndTheBlastShowsOnlyWhileItLasts) {
    Arrive();
    EXPECT_EQ(BlastsShowing(), 0) << "on arrival";
    const double fuse = SetOff();
    Seconds(0.5);
    if (IsTimeBomb()) {
        auto& bomb = Handler<BS_TimeBombHandler>();
        std::vector<std::string> shown;
        // The samples fall at about 0.5, 1.5, 2.5 and 3.5 s, in the middle of a second each, so a
        // frame more or less does not shift a reading to the next number.
        for (int second = 0; second < 4; ++second) {
            // A clock has a needle and no seconds label, so the needle's angle serves as its
            // reading; a digital bomb's two labels join into one, such as "00:04".
            shown.push_back(bomb.isClock
                                ? std::to_string(bomb.needle->transform().localRotation())
                                : bomb.countDownMinutes->text + bomb.countDownSeconds->text);
            Seconds(1);
        }
        const std::set<std::string> distinct(shown.begin(), shown.end());
        EXPECT_EQ(distinct.size(), shown.size()) << "it changes every second";
        if (!bomb.isClock) {
            EXPECT_EQ(shown.front(), "00:04");
        }
    } else {
        auto& grenade = Handler<BS_BombHandler>();
        const engine::Vector3 rest = grenade.restingPin();
        Seconds(0.3);
        const engine::Vector3 flying = grenade.bombPin->transform().localPosition();
        // This is 0.8 s after SetOff. The fall only has to exceed one unit, while the sideways
        // shift must match changeInX to within 0.001.
        EXPECT_LT(flying.y, rest.y - 1) << "the pin falls";
        EXPECT_NEAR(flying.x, rest.x + grenade.changeInX, 1e-3) << "and has slid aside";
    }
    // The waits so far add up to 0.5 + 4 = 4.5 s for a time bomb and 0.5 + 0.3 = 0.8 s for a
    // grenade. The rest, about 0.58 s or 0.28 s, ends 0.1 s after the blast for both.
    Seconds(fuse + 0.1 - (IsTimeBomb() ? 4.5 : 0.8));
    EXPECT_FALSE(Item().activeSelf()) << "it went off";
    EXPECT_EQ(BlastsShowing(), 1) << "one blast";
    Seconds(2);
    EXPECT_EQ(BlastsShowing(), 0) << "two seconds after";
}

TEST_P(ShippedBomb, ItsReloadButtonBringsItBackReadyAfterTheBlast) {
    Arrive();
    const double fuse = SetOff();
    // The button shows 2 s after the blast and stays locked for 2 s more, so 4.1 s leaves a tenth
    // to spare. An earlier press would bring nothing back.
    Seconds(fuse + 4.1);
    const engine::Ref<engine::GameObject> reload =
        IsTimeBomb() ? MS_UIManager::inst->reloadTimeBomb : MS_UIManager::inst->reloadBomb;
    ASSERT_TRUE(reload->activeInHierarchy());
    Click(reload->Path());
    Seconds(0.1);
    EXPECT_TRUE(Item().activeSelf());
    EXPECT_FALSE(reload->activeInHierarchy());
    if (IsTimeBomb()) {
        auto& bomb = Handler<BS_TimeBombHandler>();
        EXPECT_EQ(bomb.countDown(), 10);
        EXPECT_TRUE(world().FindPath(Button("Start"))->activeInHierarchy());
    } else {
        EXPECT_EQ(Handler<BS_BombHandler>().bombPin->transform().localPosition(),
                  Handler<BS_BombHandler>().restingPin());
        // IsTriggered is a static member, not tied to one grenade object, so putting the pin back
        // does not clear it; the reload has to do that as well.
        EXPECT_FALSE(BS_BombHandler::IsTriggered);
    }
}

TEST_P(ShippedBomb, ItsFirstReloadOfferCanBePressedOnlyTwoSecondsAfterItShows) {
    Arrive();
    const double fuse = SetOff();
    Seconds(fuse + 2 + 0.1);
    const engine::Ref<engine::GameObject> reload = ReloadOffer();
    ASSERT_TRUE(reload->activeInHierarchy()) << "offered two seconds after the blast";
    auto* button = reload->GetComponent<engine::Button>();
    // Starts as true so that the check below also fails if the lambda never runs.
    bool pressed = true;
    world().RunBetweenFrames([&] { pressed = button->Click(); });
    world().Step(kFrame);
    EXPECT_FALSE(pressed) << "the first offer, as every later one, waits";
    EXPECT_FALSE(Item().activeSelf()) << "nothing brought back";
    // About 2.1 + 0.02 + 1.8 = 3.92 s have then passed since the blast, or 1.92 s since the offer,
    // so it is still locked. The next 0.2 s reach 2.12 s, just past the unlocking.
    Seconds(1.8);
    EXPECT_FALSE(button->interactable);
    Seconds(0.2);
    EXPECT_TRUE(button->interactable) << "two seconds after it showed";
}

TEST_P(ShippedBomb, OnlyAGrenadesBlastVibrates) {
    Arrive();
    world().trace().Clear();
    const double fuse = SetOff();
    Seconds(fuse + 3);
    ASSERT_FALSE(Item().activeSelf()) << "it went off";
    // Maps each vibration length in milliseconds to how often it occurred. Comparing whole maps
    // also rejects unexpected lengths: a time bomb that vibrated at its blast would add an entry
    // or a sixth count.
    std::map<long, int> vibrations;
    for (const auto& e : world().trace().Named("vibrate")) {
        ++vibrations[e.data["ms"].get<long>()];
    }
    const std::map<long, int> expected = IsTimeBomb()
                                             ? std::map<long, int>{{HapticsManager::kMediumMs, 5}}
                                             : std::map<long, int>{{HapticsManager::kHeavyMs, 1}};
    EXPECT_EQ(vibrations, expected) << "a time bomb's five ticks, or a grenade's blast";
}

TEST_P(ShippedBomb, ItsValuesAreTheOnesItsPrefabGives) {
    Arrive();
    if (IsTimeBomb()) {
        auto& bomb = Handler<BS_TimeBombHandler>();
        EXPECT_EQ(bomb.itemIndex, PrefabField("itemIndex").get<int>());
        EXPECT_EQ(bomb.isClock, PrefabField("isClock").get<bool>());
        EXPECT_EQ(bomb.tickSound->path(), PrefabField("tickSound").get<std::string>());
        EXPECT_EQ(bomb.needle != nullptr, bomb.isClock);
        EXPECT_EQ(bomb.countDownSeconds != nullptr, !bomb.isClock);
    } else {
        auto& grenade = Handler<BS_BombHandler>();
        EXPECT_EQ(grenade.itemIndex, PrefabField("itemIndex").get<int>());
        EXPECT_FLOAT_EQ(grenade.changeInX, PrefabField("changeInX").get<float>());
        EXPECT_FLOAT_EQ(grenade.velocityInY, PrefabField("velocityInY").get<float>());
        EXPECT_EQ(grenade.pinSound->path(), PrefabField("pinSound").get<std::string>());
    }
}

class ShippedTimeBomb : public ShippedBomb {};

constexpr const char* kSettingHint = "SET IT, THEN PRESS START";

TEST_P(ShippedTimeBomb, ItsSettingHintShowsOnlyWhileItCanBeSet) {
    Arrive();
    EXPECT_EQ(Showing(kSettingHint), 1) << "on arrival";
    SetOff();
    Seconds(1);
    EXPECT_EQ(Showing(kSettingHint), 0) << "while it counts";
    // That makes 5.5 s since the start of a five-second count. The 4 s waited further down then
    // reach past the unlocking of the reload button, 4 s after the blast.
    Seconds(4.5);
    ASSERT_FALSE(Item().activeSelf()) << "it went off";
    EXPECT_EQ(Showing(kSettingHint), 0) << "after the blast";
    Seconds(4);
    Click(ReloadOffer()->Path());
    Seconds(0.1);
    EXPECT_EQ(Showing(kSettingHint), 1) << "set up again";

    // The bomb module's screen shows the bomb's own hint, and it goes the same way.
    world().LoadScene("BombModule");
    Seconds(3.5);
    Click("Canvas/MainMenu/TimeBombs");
    Seconds(1.2);
    Click("Canvas/TimeBombList/Content/Item" + std::to_string(item().gunId));
    Seconds(3.5);
    ASSERT_TRUE(world().FindPath("Canvas/Play/TimeBombPlay")->activeInHierarchy());
    EXPECT_EQ(Showing(kSettingHint), 1) << "in the module";
    Click(Prefab()["root"]["name"].get<std::string>() + "/Panel/Buttons/Start");
    Seconds(1);
    EXPECT_EQ(Showing(kSettingHint), 0) << "counting in the module";
}

TEST_P(ShippedTimeBomb, TheScreensPanelsCoverItsOwnButtons) {
    Arrive();
    const engine::Rect start =
        engine::RectTransform::ScreenRectOf(*world().FindPath(Button("Start")));
    auto* ui = world().System<engine::UiSystem>();
    // Proves that the point hits Start while nothing covers it; without this, the check below
    // could pass for a point that never hit the button.
    ASSERT_EQ(&ui->ButtonAt(start.center())->gameObject(), world().FindPath(Button("Start")));
    Click("Canvas/Gameplay/Backgrounds");
    Seconds(1);
    engine::Button* over = ui->ButtonAt(start.center());
    EXPECT_TRUE(over == nullptr || over->gameObject().Path().starts_with("Canvas/BGPanel"))
        << "with the background chooser open, a press there is the chooser's";
}

// Follows a bomb through the module's menu, list and loading. Rows are numbered by gunId within
// their kind, so Item0 is looked for under TimeBombList or GrenadeList depending on the bomb.
TEST_P(ShippedBomb, TheBombModuleListsItWithItsOwnPictureAndBringsItToPlay) {
    Arrive();
    world().LoadScene("BombModule");
    Seconds(3.5);
    const bool timeBomb = IsTimeBomb();
    Click(timeBomb ? "Canvas/MainMenu/TimeBombs" : "Canvas/MainMenu/Grenades");
    Seconds(1.2);
    const std::string row = std::string(timeBomb ? "Canvas/TimeBombList" : "Canvas/GrenadeList") +
                            "/Content/Item" + std::to_string(item().gunId);
    engine::GameObject* button = world().FindPath(row);
    ASSERT_NE(button, nullptr);
    const engine::Rect onScreen = engine::RectTransform::ScreenRectOf(*button);
    EXPECT_GE(onScreen.y, 0) << "the list has slid into view";
    EXPECT_LE(onScreen.y + onScreen.height, kScreenHeight);
    // Relies on the prefab's layout: Body is the root's first child, and the component that names
    // its sprite is the first on it.
    const nlohmann::json body = Prefab()["root"]["children"][0];
    ASSERT_EQ(body["name"], "Body");
    const auto& picture = world().FindPath(row + "/Picture")->GetComponent<engine::Image>()->sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path(), body["components"][0]["fields"]["sprite"].get<std::string>());
    const bool locked = item().gunId >= 2;  // the first two of each kind are free
    EXPECT_EQ(world().FindPath(row + "/Badge")->activeSelf(), locked);

    Click(row);
    Seconds(3.5);
    const std::string name = Prefab()["root"]["name"];
    engine::GameObject* spawned = world().FindPath(name);
    ASSERT_NE(spawned, nullptr) << "the press brings " << name;
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_TRUE(world()
                    .FindPath(timeBomb ? "Canvas/Play/TimeBombPlay" : "Canvas/Play/GrenadePlay")
                    ->activeInHierarchy());
    EXPECT_FALSE(world().FindPath("Canvas/Loading")->activeSelf()) << "the loading is over";
    // A locked row costs one rewarded ad before the bomb comes, a free one none. The trace is not
    // cleared in this test, so an ad shown earlier would count too.
    EXPECT_EQ(world().trace().Count("ads.rewarded"), locked ? 1u : 0u);
}

class ShippedDigitalBomb : public ShippedBomb {};

// Eleven presses of five seconds take ten to 65, shown as 01:05. Because the count goes from 01:01
// straight to 00:59, it has one step fewer than its seconds, and the blast comes after 64 s
// instead of 65.
TEST_P(ShippedDigitalBomb, SetPastAMinuteItNeverShowsTheWholeMinuteAndBlastsASecondSooner) {
    Arrive();
    for (int press = 0; press < 11; ++press) {
        Click(Button("More"));
    }
    auto& bomb = Handler<BS_TimeBombHandler>();
    Seconds(0.1);
    ASSERT_EQ(bomb.countDownMinutes->text + bomb.countDownSeconds->text, "01:05");
    Click(Button("Start"));
    std::set<std::string> shown;
    for (int frame = 0; frame < 60 * 63; ++frame) {
        shown.insert(bomb.countDownMinutes->text + bomb.countDownSeconds->text);
        world().Step(kFrame);
    }
    EXPECT_EQ(shown.count("01:00"), 0u);
    EXPECT_EQ(shown.count("01:01"), 1u);
    EXPECT_EQ(shown.count("00:59"), 1u);
    EXPECT_TRUE(Item().activeSelf()) << "63 s in";
    Seconds(1);
    EXPECT_FALSE(Item().activeSelf()) << "gone off 64 s in";
}

INSTANTIATE_TEST_SUITE_P(Bombs, ShippedBomb, ::testing::ValuesIn(kBombs), ItemName);
// The digital test reads the minutes and seconds labels, so it takes only rows 0 and 1 of the
// table, picked by position.
INSTANTIATE_TEST_SUITE_P(DigitalBombs, ShippedDigitalBomb, ::testing::Values(kBombs[0], kBombs[1]),
                         ItemName);
// Takes the first four rows, so the time bombs must stay at the front of kBombs when a row is
// added or moved.
INSTANTIATE_TEST_SUITE_P(TimeBombs, ShippedTimeBomb,
                         ::testing::ValuesIn(std::begin(kBombs), std::begin(kBombs) + 4), ItemName);

// ---- every item its own ---------------------------------------------------------------------

/// The files one shipped bomb's prefab names for its art and sounds.
std::vector<std::string> OwnFiles(const nlohmann::json& root) {
    std::vector<std::string> out;
    const nlohmann::json& fields = root["components"][0]["fields"];
    for (const char* key : {"tickSound", "pinSound"}) {
        if (fields.contains(key)) {
            out.push_back(fields[key]);
        }
    }
    for (const auto& blast : fields["blastSounds"]) {
        out.push_back(blast);
    }
    // Looks only at the root's direct children; sprites on the root itself or deeper down are not
    // collected.
    for (const auto& child : root["children"]) {
        for (const auto& component : child.value("components", nlohmann::json::array())) {
            if (component["type"] == "SpriteRenderer") {
                out.push_back(component["fields"]["sprite"]);
            }
        }
    }
    return out;
}

TEST(ShippedBombScreens, EveryBombReloadButtonStartsLockedAsItIsAfterEachPress) {
    const std::pair<const char*, const char*> buttons[] = {
        {"Gameplay", "Canvas/Gameplay/TimeBombPanel/Reload"},
        {"Gameplay", "Canvas/Gameplay/GrenadePanel/Reload"},
        {"BombModule", "Canvas/Play/TimeBombPlay/Reload"},
        {"BombModule", "Canvas/Play/GrenadePlay/Reload"}};
    for (const auto& [scene, path] : buttons) {
        // A new game for each button, with stored settings kept in memory, so nothing carries over
        // from the one before. One frame is run after loading, before the button's state is read.
        app::Game game(app::GameOptions{PRANK_CONTENT_DIR, {}, true});
        game.Start();
        game.world().LoadScene(scene);
        game.world().Step(1.0 / 60);
        const engine::GameObject* reload = game.world().FindPath(path);
        ASSERT_NE(reload, nullptr) << path;
        EXPECT_FALSE(reload->GetComponent<engine::Button>()->interactable) << path;
    }
}

TEST(ShippedBombCatalogue, NoTwoBombsShareArtSoundsOrHowTheirPinFlies) {
    // A multiset keeps repeats, so a file named by two bombs, or twice by one, has a count above
    // 1. The pins go into a set instead: two grenades with the same pair of values would leave 3
    // entries, not 4.
    std::multiset<std::string> files;
    std::set<std::pair<float, float>> pins;
    for (const auto& row : kBombs) {
        std::ifstream in(std::string(PRANK_CONTENT_DIR) + "/prefabs/" + row.prefab);
        const nlohmann::json root = nlohmann::json::parse(in)["root"];
        const std::vector<std::string> own = OwnFiles(root);
        EXPECT_GE(own.size(), 3u) << row.name << ": its art, its tick or pin, its blast";
        files.insert(own.begin(), own.end());
        const nlohmann::json& fields = root["components"][0]["fields"];
        if (row.kind == WeaponType::Garnade) {
            pins.insert({fields["changeInX"].get<float>(), fields["velocityInY"].get<float>()});
        }
    }
    for (const std::string& file : files) {
        EXPECT_EQ(files.count(file), 1u) << file << " is used by more than one bomb";
    }
    EXPECT_EQ(pins.size(), 4u) << "each grenade throws its pin its own way";
}

}  // namespace
