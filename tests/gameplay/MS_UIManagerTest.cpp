/*
 * Checks the gameplay screen's manager against a small world made for each test: settings toggles,
 * fire modes, meters, control groups, the reload panel, backgrounds, banners and scene changes. A
 * test usually stores settings, creates the objects the screen refers to, and builds the manager
 * with a callback that fills its fields, because stored values and fields have to be there when it
 * wakes. It then runs a frame where the first run matters, calls the manager directly or clicks a
 * button, and reads objects, stored values, the log or the trace. The trace gathers events from
 * the set-up too, so tests that count events often clear it just before the call under test.
 * MS_GameManger::GameMode is shared static state that says whether play is running, and several
 * tests depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneSource.h"
#include "engine/Text.h"
#include "engine/Trace.h"
#include "firearms/MuzzleHandler.h"
#include "gameplay/GameplayFixture.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/PanelManager.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_SoundManager.h"

namespace {

using engine::GameObject;

// Makes a new sprite object on each call, even for the same name. Tests compare the shared
// pointers, which means identity, so a sprite to be checked later has to be kept and not made
// again.
std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name) {
    return std::make_shared<engine::Sprite>("ui/" + name + ".json", 64.0f, 64.0f, 100.0f);
}

class MS_UIManagerTest : public GameplayFixture {
protected:
    const std::shared_ptr<const engine::Sprite> onSprite = MakeSprite("toggle_on");
    const std::shared_ptr<const engine::Sprite> offSprite = MakeSprite("toggle_off");

    /// The gameplay screen's manager, woken with the fields `configure` sets.
    MS_UIManager& Ui(std::function<void(MS_UIManager&, GameObject&)> configure = {}) {
        // The two toggle sprites are set before the caller's own fields, so a test can still
        // replace them. The callback is optional and is tested first, since calling an empty
        // std::function throws.
        return Build<MS_UIManager>("UI", [&](MS_UIManager& ui, GameObject& object) {
            ui.toggleOnSprite = onSprite;
            ui.toggleOffSprite = offSprite;
            if (configure) {
                configure(ui, object);
            }
        });
    }

    /// A settings button bound to `operation` of the manager with its own icon's path.
    engine::Button& ToggleButton(GameObject& ui, GameObject& panel, const std::string& name,
                                 const std::string& operation) {
        GameObject& object = world.CreateObject(name, &panel.transform());
        // The icon has to exist before the listener is added, because its path is the argument the
        // operation receives. It must also stay the button's first child, where IconOf looks for
        // it.
        GameObject& icon = world.CreateObject("Icon", &object.transform());
        icon.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.push_back({&ui, "MS_UIManager", operation, icon.Path()});
        return button;
    }

    // Follows the button's first child, so it only works on buttons laid out as ToggleButton does
    // it; a button without children would make front() undefined.
    static engine::Image& IconOf(const engine::Button& button) {
        return *button.transform().children().front()->gameObject().GetComponent<engine::Image>();
    }

    float MasterVolume() const { return world.System<engine::Audio>()->masterVolume(); }

    /// A controller playing a hand gun that can build its automatic-fire pool.
    MS_GameManger& HandGunController() {
        // The chosen weapon type is stored before the build, so that the controller finds the hand
        // gun selected when it starts.
        Store("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
        return Build<MS_GameManger>("GameManager", [&](MS_GameManger& gm, GameObject&) {
            gm.HandGunHandler = {GunPrefab<MuzzleHandler>(world, "Pistol", WeaponType::HandGun, 0)};
        });
    }

    // The operation names of the traced calls, in the order they happened; an empty list means
    // that nothing was called.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const auto& data : Events("call")) {
            calls.push_back(data.at("operation").get<std::string>());
        }
        return calls;
    }

    /// Where the first trace entry named `event` sits in the trace; -1 when there is none.
    int TraceIndex(const std::string& event, const std::string& object = "") {
        // Entries carry no time here, so tests compare positions: a smaller index happened
        // earlier. An entry without an object field reads as an empty name, and so it cannot match
        // when a caller asks for a particular object.
        const auto& entries = world.trace().Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].event == event &&
                (object.empty() || entries[i].data.value("object", "") == object)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// ---- settings toggles ---------------------------------------------------------------------

class StoredToggles : public MS_UIManagerTest,
                      public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

// Builds the manager over each mix of stored toggles and checks that starting up shows and applies
// the stored values without flipping them. A set-up that went through the press path would change
// the stored numbers, buzz or write settings, and each of these is checked separately.
TEST_P(StoredToggles, SurviveCreationAndTheFirstRunWithIconsAndVolumeMatching) {
    const auto [sound, flash, haptics] = GetParam();
    // All three toggles are stored before the manager is built, and the trace is cleared after
    // them, so that their own writes do not count in the check for setting.write.
    Store("SoundToggle", sound ? 1 : 0);
    Store("FlashLightToggle", flash ? 1 : 0);
    Store("HapticsToggle", haptics ? 1 : 0);
    world.trace().Clear();

    // The settings panel is closed at scene start: its buttons cannot be pressed yet.
    GameObject& settings = world.CreateObject("Settings");
    settings.SetActive(false);
    std::vector<engine::Button*> buttons;
    Ui([&](MS_UIManager& ui, GameObject& object) {
        buttons = {&ToggleButton(object, settings, "Sound", "SoundToggle"),
                   &ToggleButton(object, settings, "Flash", "FlashLightToggle"),
                   &ToggleButton(object, settings, "Haptics", "HapticsToggle")};
        for (auto* button : buttons) {
            ui.toggleButtons.emplace_back(button);
        }
    });
    Frames(1);

    EXPECT_EQ(Stored("SoundToggle"), sound ? 1 : 0);
    EXPECT_EQ(Stored("FlashLightToggle"), flash ? 1 : 0);
    EXPECT_EQ(Stored("HapticsToggle"), haptics ? 1 : 0);
    const bool states[] = {sound, flash, haptics};
    // Buttons and states share one order, sound, flash, haptics, so index 1 is the flash button in
    // both.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(IconOf(*buttons[i]).sprite, states[i] ? onSprite : offSprite)
            << buttons[i]->gameObject().name();
    }
    EXPECT_FLOAT_EQ(MasterVolume(), sound ? 1.0f : 0.0f);
    EXPECT_EQ(world.trace().Count("ui.click"), 0u) << "nobody pressed anything";
    // Setting up is no press: it never buzzes, and it writes none of the stored toggles.
    EXPECT_EQ(world.trace().Count("vibrate"), 0u);
    EXPECT_EQ(world.trace().Count("setting.write"), 0u);
    // A real press afterwards gives its feedback again, by the restored toggle.
    buttons[1]->gameObject().transform().parent()->gameObject().SetActive(true);
    world.trace().Clear();
    // The flash button is pressed and not the haptics one, because pressing haptics would flip the
    // very toggle that decides whether this press buzzes.
    buttons[1]->Click();
    EXPECT_EQ(world.trace().Count("vibrate"), haptics ? 1u : 0u);
    EXPECT_TRUE(world.log().Errors().empty());
}

// Two values for each of three toggles make eight runs, with names such as
// SoundOnFlashOffVibrationOn.
INSTANTIATE_TEST_SUITE_P(AllStoredStates, StoredToggles,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "SoundOn" : "SoundOff") +
                                    (std::get<1>(info.param) ? "FlashOn" : "FlashOff") +
                                    (std::get<2>(info.param) ? "VibrationOn" : "VibrationOff");
                         });

// Nothing is stored beforehand, so the manager starts from its default, on. The first press has to
// give 0, the off icon and volume 0; the second has to undo all three, which shows that icon,
// volume and stored value move together.
TEST_F(MS_UIManagerTest, PressingTheSoundToggleTwiceBringsEverythingBack) {
    GameObject& settings = world.CreateObject("Settings");
    engine::Button* sound = nullptr;
    Ui([&](MS_UIManager& ui, GameObject& object) {
        sound = &ToggleButton(object, settings, "Sound", "SoundToggle");
        ui.toggleButtons.emplace_back(sound);
    });
    Frames(1);
    ASSERT_EQ(IconOf(*sound).sprite, onSprite);

    ASSERT_TRUE(sound->Click());
    EXPECT_EQ(Stored("SoundToggle"), 0);
    EXPECT_EQ(IconOf(*sound).sprite, offSprite);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);

    ASSERT_TRUE(sound->Click());
    EXPECT_EQ(Stored("SoundToggle"), 1);
    EXPECT_EQ(IconOf(*sound).sprite, onSprite);
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
}

TEST_F(MS_UIManagerTest, AToggleWhoseIconIsMissingStillSwitchesAndSaysSo) {
    MS_UIManager& ui = Ui();
    // Calls the operation by name, as a button's listener would, with a path that leads to no
    // object. The toggle is still written, and the log has to name the path so that a wrong
    // binding can be found.
    ASSERT_TRUE(ui.CallOperation("HapticsToggle", "Nowhere/Icon"));
    EXPECT_EQ(Stored("HapticsToggle"), 0) << "switched off from its default, on";
    EXPECT_TRUE(world.log().Contains("Nowhere/Icon"));
}

// ---- fire modes ---------------------------------------------------------------------------

class FireModes : public MS_UIManagerTest {
protected:
    // Builds three fire buttons in the order Single, Auto, Shake. The position in the list is the
    // mode number that FireSetting takes, so type 1 means Auto, and changing the order would
    // change what each number selects.
    MS_UIManager& UiWithFireButtons() {
        return Ui([&](MS_UIManager& ui, GameObject&) {
            GameObject& back = world.CreateObject("Back");
            auto& click = back.AddComponent<engine::AudioSource>();
            click.clip = std::make_shared<engine::AudioClip>("ui/back.json", 0.1f);
            ui.BackBtn = &click;
            for (const char* name : {"Single", "Auto", "Shake"}) {
                GameObject& group = world.CreateObject(name);
                // The tick is a child of the group and the pressable button sits on the group
                // itself, so hiding the group hides both.
                GameObject& tick = world.CreateObject("Tick", &group.transform());
                FireBtn button;
                button.Name = name;
                button.Parent = &group;
                button.CheckBox = &tick;
                button.Toggle = &group.AddComponent<engine::Button>();
                ui.FireBtns.push_back(button);
            }
        });
    }

    // Reads the ticks in list order, so the result can be compared directly with a vector indexed
    // by mode.
    std::vector<bool> Ticks(const MS_UIManager& ui) const {
        std::vector<bool> out;
        for (const FireBtn& b : ui.FireBtns) {
            out.push_back(b.CheckBox->activeSelf());
        }
        return out;
    }
    std::vector<bool> Pressable(const MS_UIManager& ui) const {
        std::vector<bool> out;
        for (const FireBtn& b : ui.FireBtns) {
            out.push_back(b.Toggle->interactable);
        }
        return out;
    }
};

struct FireModeCase {
    int type;
    bool autoFire;
    bool useShake;
    // Only automatic fire needs the pool: type 1 expects 4 cartridges, types 0 and 2 expect none.
    int pool;  // the hand gun's cartridge pool after the change
};

// A separate class, so that the plain FireModes tests can share the helpers without taking a
// parameter.
class FireSettingModes : public FireModes, public ::testing::WithParamInterface<FireModeCase> {};

TEST_P(FireSettingModes, SetTheControllersFlagsTickOnlyTheChosenButtonAndRebuildEffects) {
    const FireModeCase& c = GetParam();
    MS_UIManager& ui = UiWithFireButtons();
    MS_GameManger& gm = HandGunController();
    Frames(1);  // the gun's first frame chooses single tap
    // Everything starts as the opposite of, or different from, what the case expects. For type 1
    // that is autoFire false, UseShake true, all buttons ticked and all locked, so a value that
    // FireSetting forgets to write shows up as a failure.
    gm.autoFire = !c.autoFire;
    gm.UseShake = !c.useShake;
    for (const FireBtn& b : ui.FireBtns) {
        b.CheckBox->SetActive(true);
        b.Toggle->interactable = false;
    }
    world.trace().Clear();

    ui.FireSetting(c.type);
    EXPECT_EQ(gm.autoFire, c.autoFire);
    EXPECT_EQ(gm.UseShake, c.useShake);
    // The chosen mode is ticked and locked, the others unticked and pressable. Type 1 gives ticks
    // {false, true, false} and pressable {true, false, true}.
    std::vector<bool> ticks(3, false);
    ticks[static_cast<std::size_t>(c.type)] = true;
    EXPECT_EQ(Ticks(ui), ticks);
    std::vector<bool> pressable(3, true);
    pressable[static_cast<std::size_t>(c.type)] = false;
    EXPECT_EQ(Pressable(ui), pressable);
    // The size is read after the change, so it shows that the gun's effects were rebuilt for the
    // new mode and not left from the mode chosen in its first frame.
    EXPECT_EQ(gm.currentHandGun()->BulletDrop.size(), static_cast<std::size_t>(c.pool));
    EXPECT_GE(TraceIndex("sound.play", "Back"), 0) << "the click of the mode buttons";
}

INSTANTIATE_TEST_SUITE_P(Types, FireSettingModes,
                         ::testing::Values(FireModeCase{0, false, false, 0},
                                           FireModeCase{1, true, false, 4},
                                           FireModeCase{2, false, true, 0}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// Tries the numbers just outside the valid range 0 to 2. Automatic mode is chosen first, so that
// flags or ticks reset by a refused call would differ from the expected state.
TEST_F(FireModes, AModeOutsideTheButtonListIsRefusedWithAnErrorLine) {
    MS_UIManager& ui = UiWithFireButtons();
    MS_GameManger& gm = HandGunController();
    Frames(1);
    ui.FireSetting(1);
    world.trace().Clear();
    for (int type : {-1, 3}) {
        ui.FireSetting(type);
        EXPECT_TRUE(gm.autoFire) << type;
        EXPECT_FALSE(gm.UseShake) << type;
        EXPECT_EQ(Ticks(ui), (std::vector<bool>{false, true, false})) << type;
    }
    // One error for each refused number, which also means that the valid call before them logged
    // none.
    EXPECT_EQ(world.log().Errors().size(), 2u);
    EXPECT_EQ(world.trace().Count("sound.play"), 0u);
}

// The argument is the shown state of the automatic group: false hides the group at index 1 and
// true shows it again, while the other two groups stay shown when it is hidden.
TEST_F(FireModes, SingleFireOnlyShowsOrHidesTheAutomaticButtonsGroup) {
    MS_UIManager& ui = UiWithFireButtons();
    ui.SetSingleFireOnly(false);
    EXPECT_FALSE(ui.FireBtns[1].Parent->activeSelf());
    EXPECT_TRUE(ui.FireBtns[0].Parent->activeSelf());
    EXPECT_TRUE(ui.FireBtns[2].Parent->activeSelf());
    ui.SetSingleFireOnly(true);
    EXPECT_TRUE(ui.FireBtns[1].Parent->activeSelf());
}

// ---- rounds, battery, control groups ------------------------------------------------------

TEST_F(MS_UIManagerTest, TheRoundsCounterShowsAnXAndTheCount) {
    auto& counter = world.CreateObject("Count").AddComponent<engine::Text>();
    MS_UIManager& ui = Ui([&](MS_UIManager& u, GameObject&) { u.bulletCountext = &counter; });
    // Goes from 12 to 0 to 5 on one counter, so the text has to be replaced each time and not
    // added to, and zero is written as x0 and not left blank.
    for (auto [count, text] : {std::pair{12, "x12"}, std::pair{0, "x0"}, std::pair{5, "x5"}}) {
        ui.SetCurrButtlletText(count);
        EXPECT_EQ(counter.text, text);
    }
}

class BatteryFill : public MS_UIManagerTest,
                    public ::testing::WithParamInterface<std::pair<WeaponType, bool>> {};

// UpdateGunRelatedUI has to come first, because UIBatteryFill decides by the kind it remembered.
// For a taser both meters go from full to 0.5; for a hand gun they keep their starting fill of 1.
TEST_P(BatteryFill, MovesTheMetersOnlyForTheElectricDevices) {
    const auto [kind, moves] = GetParam();
    std::vector<engine::Image*> meters;
    MS_UIManager& ui = Ui([&](MS_UIManager& u, GameObject&) {
        // Two meters, so that a fill that stopped after the first in the list would fail.
        for (int i = 0; i < 2; ++i) {
            meters.push_back(&world.CreateObject("Meter").AddComponent<engine::Image>());
            u.batteryFill.emplace_back(meters.back());
        }
    });
    ui.UpdateGunRelatedUI(kind);
    ui.UIBatteryFill(0.5f);
    for (engine::Image* meter : meters) {
        EXPECT_FLOAT_EQ(meter->fillAmount(), moves ? 0.5f : 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BatteryFill,
    ::testing::Values(std::pair{WeaponType::LightSaber, true}, std::pair{WeaponType::Taser, true},
                      std::pair{WeaponType::Trimmer, true}, std::pair{WeaponType::SciGun, false},
                      std::pair{WeaponType::HandGun, false}, std::pair{WeaponType::Vapes, false}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.first)); });

// The kind chosen and which of the four groups should be shown afterwards.
struct GroupsCase {
    WeaponType kind;
    // saber, gun, taser, trimmer
    std::vector<bool> after;
};

class ControlGroups : public MS_UIManagerTest, public ::testing::WithParamInterface<GroupsCase> {};

// Separates what the call shows from what it hides. The saber group is visible at the start and
// stays so for kinds that are not sabers, which is why the first expected value is true in each
// case.
TEST_P(ControlGroups, ShowTheKindsGroupAndTheGunGroupOnlyForGuns) {
    const GroupsCase& c = GetParam();
    // The saber group starts shown and the gun group hidden: only the gun group is ever hidden.
    GameObject& saber = world.CreateObject("Saber");
    GameObject& gun = world.CreateObject("Gun");
    GameObject& taser = world.CreateObject("TaserUI");
    GameObject& trimmer = world.CreateObject("TrimmerUI");
    gun.SetActive(false);
    taser.SetActive(false);
    trimmer.SetActive(false);
    MS_UIManager& ui = Ui([&](MS_UIManager& u, GameObject&) {
        u.lightSaberUIObjs = {&saber};
        u.lightGunUIObjs = {&gun};
        u.TaserUIObjs = {&taser};
        u.TrimmerUIObjs = {&trimmer};
    });
    ui.UpdateGunRelatedUI(c.kind);
    EXPECT_EQ(ui.currentWeaponType(), c.kind);
    EXPECT_EQ((std::vector<bool>{saber.activeSelf(), gun.activeSelf(), taser.activeSelf(),
                                 trimmer.activeSelf()}),
              c.after);

    // The gun group is forced on, so that it has something to hide even in the cases where the
    // first call left it hidden.
    gun.SetActive(true);
    ui.UpdateGunRelatedUI(WeaponType::Vapes);
    EXPECT_FALSE(gun.activeSelf()) << "no gun: the gun group goes";
    EXPECT_TRUE(saber.activeSelf()) << "the kind groups are never hidden here";
}

// Reading one row: for Taser the saber group stays on from the start, the gun group stays off, the
// taser group is switched on and the trimmer group is untouched, which gives {true, false, true,
// false}.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlGroups,
    ::testing::Values(GroupsCase{WeaponType::SciGun, {true, true, false, false}},
                      GroupsCase{WeaponType::Artillery, {true, true, false, false}},
                      GroupsCase{WeaponType::Sniper, {true, true, false, false}},
                      GroupsCase{WeaponType::LightSaber, {true, false, false, false}},
                      GroupsCase{WeaponType::Taser, {true, false, true, false}},
                      GroupsCase{WeaponType::Trimmer, {true, false, false, true}},
                      GroupsCase{WeaponType::TimeBomb, {true, false, false, false}}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.kind)); });

// ---- the reload panel ---------------------------------------------------------------------

class ReloadPanel : public MS_UIManagerTest {
protected:
    // Creates the panel and its two texts before any manager exists. The old texts are markers: if
    // they are still there after a call, the manager did not write them.
    void SetUp() override {
        GameObject& panelObject = world.CreateObject("ReloadPanel");
        panel = &panelObject.AddComponent<PanelManager>();
        caption = &world.CreateObject("Caption").AddComponent<engine::Text>();
        label = &world.CreateObject("Label").AddComponent<engine::Text>();
        caption->text = "old caption";
        label->text = "old label";
    }

    MS_UIManager& UiWithPanel() {
        return Ui([&](MS_UIManager& u, GameObject&) {
            u.reloadPanel = panel;
            u.reloadPanelCaptionText = caption;
            u.reloadPanelButtonText = label;
        });
    }

    PanelManager* panel = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* label = nullptr;
};

// The expected texts are held as strings, so a kind that has no text of its own can list the
// markers from SetUp.
struct PanelTextCase {
    WeaponType kind;
    std::string label;
    std::string caption;
};

class ReloadPanelTexts : public ReloadPanel, public ::testing::WithParamInterface<PanelTextCase> {};

// Play has to be running before the panel can open, so a frame is run first and GameMode is
// asserted. Opening then turns GameMode off, which is how other panels know that play is paused.
TEST_P(ReloadPanelTexts, AreSetByKindAndThePanelOpens) {
    const PanelTextCase& c = GetParam();
    MS_UIManager& ui = UiWithPanel();
    Frames(1);  // the first run brings the gameplay screen to the front
    ASSERT_TRUE(MS_GameManger::GameMode);

    ui.OpenReloadPanel(c.kind);
    EXPECT_EQ(label->text, c.label);
    EXPECT_EQ(caption->text, c.caption);
    EXPECT_TRUE(panel->isActive);
    EXPECT_FALSE(MS_GameManger::GameMode) << "the open panel pauses play";
}

const char* const kReload = "RELOAD";
const char* const kReloadCaption = "You need to reload Your Gun!";
const char* const kRecharge = "RECHARGE";
const char* const kRechargeCaption = "THE POWER HAS RUN OUT CHARGE IT TO USE!";

// The first four kinds ask for a reload and the next three for a recharge. Artillery has no text
// of its own: the panel still opens but keeps the old label and caption.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReloadPanelTexts,
    ::testing::Values(PanelTextCase{WeaponType::HandGun, kReload, kReloadCaption},
                      PanelTextCase{WeaponType::Rifles, kReload, kReloadCaption},
                      PanelTextCase{WeaponType::SciGun, kReload, kReloadCaption},
                      PanelTextCase{WeaponType::Sniper, kReload, kReloadCaption},
                      PanelTextCase{WeaponType::LightSaber, kRecharge, kRechargeCaption},
                      PanelTextCase{WeaponType::Taser, kRecharge, kRechargeCaption},
                      PanelTextCase{WeaponType::Trimmer, kRecharge, kRechargeCaption},
                      PanelTextCase{WeaponType::Artillery, "old label", "old caption"}),
    [](const auto& info) { return std::string(WeaponTypeName(info.param.kind)); });

// Checks that a request made while play is paused changes nothing: the panel stays closed and both
// texts keep their markers.
TEST_F(ReloadPanel, IsNotOpenedWhileAnotherPanelHasPausedPlay) {
    MS_UIManager& ui = UiWithPanel();
    Frames(1);
    // Set by hand after the first frame, because that frame brings the gameplay screen to the
    // front and would switch play back on.
    MS_GameManger::GameMode = false;
    ui.OpenReloadPanel(WeaponType::HandGun);
    EXPECT_FALSE(panel->isActive);
    EXPECT_EQ(label->text, "old label");
    EXPECT_EQ(caption->text, "old caption");
}

// Empties a real magazine, lets the gun itself open the panel, and then follows one reload request
// through ad, reload and closing.
TEST_F(ReloadPanel, TheReloadRequestAsksForAnInterstitialBeforeReloadingThenCloses) {
    MS_UIManager& ui = UiWithPanel();
    Store("SelectedWeaponType", static_cast<int>(WeaponType::HandGun));
    auto prefab = GunPrefab<MuzzleHandler>(world, "Pistol", WeaponType::HandGun, 0);
    {
        // The reload sound is added to the prefab before the controller is built, so the gun made
        // from it has the sound as well and its play is traced as Pistol/ReloadSound.
        GameObject& root = *prefab->root();
        auto& reloadSound = world.CreateTemplate("ReloadSound", &root.transform())
                                .AddComponent<engine::AudioSource>();
        reloadSound.clip = std::make_shared<engine::AudioClip>("sounds/reload.json", 0.3f);
        root.GetComponent<MuzzleHandler>()->_ReloadSound = &reloadSound;
    }
    MS_GameManger& gm = Build<MS_GameManger>(
        "GameManager", [&](MS_GameManger& m, GameObject&) { m.HandGunHandler = {prefab}; });
    Frames(1);
    MuzzleHandler* gun = gm.currentHandGun().Get();
    ASSERT_NE(gun, nullptr);
    // The loop runs one time more than the magazine holds: with 10 bullets, i goes from 0 to 10
    // and Fire is called 11 times. Stopping at i < bulletsCount would empty the gun without asking
    // for the panel.
    for (int i = 0; i <= gun->bulletsCount; ++i) {
        gun->Fire();  // the last one finds the magazine empty and asks for the panel
    }
    ASSERT_TRUE(panel->isActive);
    // Lets a second pass before clearing, so that what the shots and the opening panel trace in
    // that time is not mixed with the reload's own events.
    world.Run(1.0, kFrame);
    world.trace().Clear();

    ui.ReloadRequest();
    const auto ads = Events("ads.interstitial");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].at("placement"), "ReloadGun");
    const int reloadSound = TraceIndex("sound.play", "Pistol/ReloadSound");
    ASSERT_GE(reloadSound, 0);
    // TraceIndex gives -1 for a missing event, and -1 would pass this comparison. The ad count
    // asserted above rules that out, so a smaller index really means that the ad was asked for
    // first.
    EXPECT_LT(TraceIndex("ads.interstitial"), reloadSound);
    EXPECT_EQ(gun->remainingBulletCount(), gun->bulletsCount);
    EXPECT_FALSE(panel->isActive);
    // Closing the panel also has to switch play back on, or the next OpenReloadPanel would be
    // refused.
    EXPECT_TRUE(MS_GameManger::GameMode);
}

// The direct way to reload, next to the one with an ad. The trace is not cleared here, so the
// count of zero covers the set-up as well as the reload.
TEST_F(ReloadPanel, ReloadCurrentGunReloadsAndClosesWithoutAnAd) {
    MS_UIManager& ui = UiWithPanel();
    MS_GameManger& gm = HandGunController();
    Frames(1);
    ui.OpenReloadPanel(WeaponType::HandGun);
    gm.currentHandGun()->Fire();
    ui.ReloadCurrentGun();
    EXPECT_EQ(gm.currentHandGun()->remainingBulletCount(), gm.currentHandGun()->bulletsCount);
    EXPECT_FALSE(panel->isActive);
    EXPECT_EQ(world.trace().Count("ads.interstitial"), 0u);
}

// ---- backgrounds --------------------------------------------------------------------------

struct BackgroundCase {
    // The stored index, how many backgrounds the manager has, and the index expected on screen.
    // They differ when the stored index does not fit the list.
    int stored;
    int backgrounds;
    int shown;  // -1: the picture is left alone
};

class Backgrounds : public MS_UIManagerTest,
                    public ::testing::WithParamInterface<BackgroundCase> {};

// Checks two things that follow different rules: the picture falls back to the first background
// when the index is out of range, while the outlines compare with the stored number as it is.
TEST_P(Backgrounds, ShowTheStoredOneOrTheFirstWhenTheIndexIsOutOfRange) {
    const BackgroundCase& c = GetParam();
    Store("BGIndex", c.stored);
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    const auto before = MakeSprite("scene_default");
    auto& picture = world.CreateObject("Background").AddComponent<engine::Image>();
    picture.sprite = before;
    // Black at the start, so that white afterwards proves the manager set the colour, which it
    // does even when there is no background to show.
    picture.color = engine::Color::Black();
    std::vector<engine::Image*> outlines;
    Ui([&](MS_UIManager& u, GameObject&) {
        u.bgImage = &picture;
        for (int i = 0; i < c.backgrounds; ++i) {
            sprites.push_back(MakeSprite("bg" + std::to_string(i)));
            u.backgrounds.push_back({sprites.back(), i == 0});
        }
        // There are two buttons however many backgrounds the case has, so a stored index of 2 or
        // more matches neither outline.
        GameObject& chooser = world.CreateObject("Chooser");
        for (const char* name : {"BG0", "BG1"}) {
            GameObject& button = world.CreateObject(name, &chooser.transform());
            auto& handler = button.AddComponent<BGSelectionButtonHandler>();
            auto& outline =
                world.CreateObject("Outline", &button.transform()).AddComponent<engine::Image>();
            outline.color = engine::Color::Black();
            handler.outLineImage = &outline;
            outlines.push_back(&outline);
            u.BGsHandler.emplace_back(&handler);
        }
    });

    // Checked before any frame runs, so the picture has to be in place as soon as the manager has
    // been built.
    EXPECT_EQ(picture.sprite, c.shown < 0 ? before : sprites[static_cast<std::size_t>(c.shown)]);
    EXPECT_EQ(picture.color, engine::Color::White());
    // Every button paints its outline once it knows its place: green on the stored index.
    Frames(1);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        // Compared with the stored index and not the shown one. With 3 stored and 3 backgrounds
        // the picture shows background 0, yet both outlines are expected white; with 0 stored and
        // no backgrounds, the first outline is still green.
        const bool chosen = static_cast<int>(i) == c.stored;
        EXPECT_EQ(outlines[i]->color, (chosen ? engine::Color{0, 1, 0, 1} : engine::Color::White()))
            << i;
    }
}

// Covers the first, middle and last valid index of three, the first index past the end, one far
// past it, a negative one and an empty list. Only the empty list leaves the picture as it was.
INSTANTIATE_TEST_SUITE_P(Indices, Backgrounds,
                         ::testing::Values(BackgroundCase{1, 3, 1}, BackgroundCase{0, 3, 0},
                                           BackgroundCase{2, 3, 2}, BackgroundCase{3, 3, 0},
                                           BackgroundCase{7, 2, 0}, BackgroundCase{-1, 3, 0},
                                           BackgroundCase{0, 0, -1}),
                         [](const auto& info) {
                             // A test name may not contain a minus sign, so a negative index is
                             // spelled out: -1 with three backgrounds becomes StoredMinus1Of3.
                             const int stored = info.param.stored;
                             return "Stored" +
                                    (stored < 0 ? "Minus" + std::to_string(-stored)
                                                : std::to_string(stored)) +
                                    "Of" + std::to_string(info.param.backgrounds);
                         });

// ---- panels, palette, scenes --------------------------------------------------------------

struct BannerCase {
    bool bombShown;
    bool timeBombShown;
    // How many banners one panel change should ask for: one for each bomb panel that is shown.
    std::size_t banners;
};

class GameplayPanelBanners : public MS_UIManagerTest,
                             public ::testing::WithParamInterface<BannerCase> {};

// Switches away from the gameplay panel and back. The banner requests depend on the two bomb
// panels and not on which panel is opened, so both switches ask for the same number.
TEST_P(GameplayPanelBanners, AreAskedOnceForEachBombPanelOnScreen) {
    const BannerCase& c = GetParam();
    GameObject& gameplay = world.CreateObject("Gameplay");
    GameObject& bomb = world.CreateObject("Bomb");
    GameObject& timeBomb = world.CreateObject("TimeBomb");
    // The bomb panels are objects of their own and not children of the gameplay panel, so hiding
    // that one leaves their state as set here.
    bomb.SetActive(c.bombShown);
    timeBomb.SetActive(c.timeBombShown);
    MS_UIManager& ui = Ui([&](MS_UIManager& u, GameObject&) {
        u.gameplayPanel = &gameplay;
        u.gamePlayBomb = &bomb;
        u.gamePlayTimeBomb = &timeBomb;
    });
    world.trace().Clear();

    ui.ActivatePanel("Settings");
    EXPECT_FALSE(MS_GameManger::GameMode);
    EXPECT_FALSE(gameplay.activeSelf());
    EXPECT_EQ(world.trace().Count("ads.banner.show"), c.banners);
    EXPECT_EQ(world.trace().Count("ads.banner.position"), c.banners);

    ui.ActivatePanel("Gameplay");
    EXPECT_TRUE(MS_GameManger::GameMode);
    EXPECT_TRUE(gameplay.activeSelf());
    // The trace is not cleared between the two switches, so the count adds up: with both bombs
    // shown it is 2 after the first switch and 4 after the second.
    EXPECT_EQ(world.trace().Count("ads.banner.show"), 2 * c.banners);
}

INSTANTIATE_TEST_SUITE_P(BombPanels, GameplayPanelBanners,
                         ::testing::Values(BannerCase{false, false, 0}, BannerCase{true, false, 1},
                                           BannerCase{false, true, 1}, BannerCase{true, true, 2}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             const BannerCase& c = info.param;
                             // Both bombs are tested for first; otherwise that case would take the
                             // grenade's name, and two runs of one suite may not share a name.
                             return std::string(c.bombShown && c.timeBombShown ? "BothBombs"
                                                : c.bombShown                  ? "TheGrenade"
                                                : c.timeBombShown              ? "TheTimeBomb"
                                                                               : "NoBomb");
                         });

// The palette starts hidden, so the first call has to open it and the second to close it.
// ColorUsed on the controller has to follow the palette both times.
TEST_F(MS_UIManagerTest, ThePaletteButtonOpensAndClosesThePaletteAndTellsTheController) {
    GameObject& palette = world.CreateObject("Palette");
    palette.SetActive(false);
    MS_GameManger& gm = HandGunController();
    MS_UIManager& ui =
        Ui([&](MS_UIManager& u, GameObject&) { u.colorPaletteTransform = &palette; });
    ui.ActivateColorPalette();
    EXPECT_TRUE(palette.activeSelf());
    EXPECT_TRUE(gm.ColorUsed);
    ui.ActivateColorPalette();
    EXPECT_FALSE(palette.activeSelf());
    EXPECT_FALSE(gm.ColorUsed);
}

/// Three empty scenes by build index.
class ThreeScenes : public engine::SceneSource {
public:
    int SceneCount() const override { return 3; }
    std::string SceneName(int index) const override {
        static const char* const names[] = {"MainMenu", "WeaponsSelection", "Gameplay"};
        // The range is checked before the array is read, so a wrong index gives an empty name
        // instead of reading outside the three entries.
        return index >= 0 && index < 3 ? names[index] : "";
    }
    // Searches by name through SceneName, so both directions use the one table and cannot
    // disagree; an unknown name gives -1.
    int SceneIndex(const std::string& name) const override {
        for (int i = 0; i < 3; ++i) {
            if (SceneName(i) == name) {
                return i;
            }
        }
        return -1;
    }
    // Loading a scene adds nothing to the world, as the test only looks at the load event and at
    // what the old scene leaves behind.
    void Build(engine::World&, const std::string&) override {}
};

// ActiveScene destroys the manager it is called on, so ui must not be used after that line. The
// checks read the trace and the static inst, which has to be empty once the manager is gone.
TEST_F(MS_UIManagerTest, TheLeaveButtonLoadsTheSceneByBuildIndex) {
    world.SetSceneSource(std::make_shared<ThreeScenes>());
    MS_UIManager& ui = Ui([&](MS_UIManager& u, GameObject&) {
        u.BackBtn = &world.CreateObject("Back").AddComponent<engine::AudioSource>();
    });
    ui.ActiveScene(0);  // between frames the scene goes at once, this manager with it
    const auto loads = Events("scene.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].at("index"), 0);
    EXPECT_EQ(loads[0].at("name"), "MainMenu");
    EXPECT_FALSE(MS_UIManager::inst);
}

// ---- smoking items ----------------------------------------------------------------------

TEST_F(MS_UIManagerTest, WithoutTheScenesOtherPartsEveryButtonStillWorksWhatItCan) {
    MS_UIManager& ui = Ui();
    for (const char* operation :
         {"ActivateColorPalette", "ReloadCurrentGun", "ReloadRequest", "ShowBanner",
          "DestroyBigBanner", "IfExistingLighter", "IfExistingCigarette", "IfExistingCigar",
          "IfExistingPipe", "RechargeLighter", "RechargeCigarette", "RechargePipe",
          "ReloadSmokingPanel", "IfExistingTimeBomb", "IfExistingBomb", "ReloadTimeBomb",
          "ReloadTimeBombEnable", "ReloadBomb", "ReloadBombEnable"}) {
        EXPECT_TRUE(ui.CallOperation(operation)) << operation;
    }
    EXPECT_TRUE(ui.CallOperation("ActivatePanel", "Gameplay"));
    EXPECT_TRUE(MS_GameManger::GameMode);
    // Called directly and not by name, since these take arguments that are not strings. The panel,
    // meters, counter and fire buttons they would change are all absent.
    ui.OpenReloadPanel(WeaponType::HandGun);
    ui.UIBatteryFill(0.3f);
    ui.SetCurrButtlletText(3);
    ui.SetSingleFireOnly(true);
    EXPECT_EQ(Calls(), std::vector<std::string>{}) << "no bomb or smoking item to reach";
    // Three requests match ReloadRequest, ReloadTimeBomb and ReloadBomb, the operations that ask
    // for an ad in the reload and bomb tests. The request does not depend on there being anything
    // to reload.
    EXPECT_EQ(Events("ads.interstitial").size(), 3u) << "the ads are still asked for";
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
