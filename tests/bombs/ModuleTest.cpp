/*
 * Checks the bomb module's screens, item spawner, item buttons, ad holders and play controls, each
 * built in code from a few objects rather than loaded as a scene. Fixtures wire a component's
 * fields on a template and then adopt it into the world, so the component comes alive with its
 * references in place. Tests then switch objects on and off or call the component, advance the
 * clock, and compare object state and traced events. Timed behaviour is mostly probed just before
 * and just after it falls due, and the trace is cleared where earlier events would blur the
 * answer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BombWorld.h"
#include "bombs/BS_AdCallerReload.h"
#include "bombs/BS_AudioHandler.h"
#include "bombs/BS_GameManager.h"
#include "bombs/BS_HandlingBigBanner.h"
#include "bombs/BS_ItemBtnHandler.h"
#include "bombs/BS_LoadingManager.h"
#include "bombs/BS_SpritesManager.h"
#include "bombs/BS_UIManager.h"
#include "bombs/BS_UiSlider.h"
#include "core/PrefManager.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "support/CaseNames.h"

namespace {

class Module : public BombWorld {
protected:
    /// The times, from now, at which the trace has each of these ad events.
    std::vector<std::string> AdEvents() const {
        // Events keep their trace order, and a position is appended to the name when there is one:
        // "ads.banner.position" with position Bottom becomes "ads.banner.position Bottom". Other
        // data, such as a placement, is left out.
        std::vector<std::string> out;
        for (const auto& e : world.trace().Entries()) {
            if (e.event.starts_with("ads.")) {
                out.push_back(e.event + (e.data.contains("position")
                                             ? " " + e.data["position"].get<std::string>()
                                             : std::string()));
            }
        }
        return out;
    }
};

// ---- panels -------------------------------------------------------------------------------

struct PanelCase {
    // Serves both as the argument to ActivePanel and as the printed name of the test case.
    const char* name;
    std::vector<bool> shown;  // main menu, grenades, time bombs, grenade play, time-bomb play
    bool loading;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class Panels : public Module, public ::testing::WithParamInterface<PanelCase> {
protected:
    // Builds the screen manager with six stand-alone panels. Call it once per test, since panels_
    // is appended to and never cleared.
    BS_UIManager& Screens() {
        engine::GameObject& holder = world.CreateTemplate("Screens");
        auto& screens = holder.AddComponent<BS_UIManager>();
        // The order matters: the first five match the order of PanelCase::shown, and the loading
        // panel comes last because Shown and panels_.back() rely on it.
        for (auto* field :
             {&screens.mainMenuPanel, &screens.bombSelectionPanel, &screens.timeBombSelectionPanel,
              &screens.gamePlayBomb, &screens.gamePlayTimeBomb, &screens.loadingPanel}) {
            *field = &world.CreateObject("Panel" + std::to_string(panels_.size()));
            panels_.push_back(field->Get());
        }
        world.Adopt(holder);
        return screens;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // Leaves out the loading panel at the end. Adding to i instead of subtracting from size()
        // keeps the unsigned arithmetic from wrapping when there are no panels.
        for (std::size_t i = 0; i + 1 < panels_.size(); ++i) {
            out.push_back(panels_[i]->activeSelf());
        }
        return out;
    }
    std::vector<engine::GameObject*> panels_;
};

TEST_P(Panels, ShowOneScreenAndPassThroughLoadingToTheMenuAndThePlayScreens) {
    const PanelCase& c = GetParam();
    BS_UIManager& screens = Screens();
    // The module opens its main menu by itself at start, so that has to be over before the panel
    // under test is chosen.
    FinishSceneStart();
    screens.ActivePanel(c.name);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(panels_.back()->activeSelf(), c.loading);
    // A click is expected exactly where the loading panel stays away. That includes "Nowhere",
    // which matches no screen: it hides all five and still clicks.
    EXPECT_EQ(HeardFrom("Click").size(), c.loading ? 0u : 1u) << "moves the player sees click";
}

INSTANTIATE_TEST_SUITE_P(
    Names, Panels,
    ::testing::Values(PanelCase{"MainMenu", {true, false, false, false, false}, true},
                      PanelCase{"Bomb_Selection", {false, true, false, false, false}, false},
                      PanelCase{"TimeBomb_Selection", {false, false, true, false, false}, false},
                      PanelCase{"Bomb_GamePlay", {false, false, false, true, false}, true},
                      PanelCase{"TimeBomb_GamePlay", {false, false, false, false, true}, true},
                      PanelCase{"Nowhere", {false, false, false, false, false}, false}),
    NamedAsPrinted());

TEST_F(Panels, TheModuleOpensOnItsMainMenuAndPlacesTheBannerASecondLater) {
    Screens();
    world.Step(kFrame);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(panels_.back()->activeSelf());
    EXPECT_EQ(BS_UIManager::Inst.Get(), world.FindObjectOfType<BS_UIManager>());
    const double started = world.time().time();
    // Drops whatever the first frame traced, so the lists below hold only what comes after it.
    world.trace().Clear();
    RunUntil(started + 1 - kFrame);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{});
    RunUntil(started + 1);
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"ads.banner.show", "ads.banner.position Bottom"}));
}

// ---- the spawner --------------------------------------------------------------------------

class Spawner : public Module {
protected:
    // Fills both catalogues before the spawner goes live, in file-list order. The tests' item
    // numbers refer to that order, for example time bomb 0 is "C4 Charge" and 3 is "Pipe Bomb".
    BS_GameManager& Spawns() {
        engine::GameObject& holder = world.CreateTemplate("Module");
        auto& spawner = holder.AddComponent<BS_GameManager>();
        for (const char* file : kTimeBombFiles) {
            spawner.timeBombs.push_back(Prefab(file));
        }
        for (const char* file : kGrenadeFiles) {
            spawner.bombs.push_back(Prefab(file));
        }
        world.Adopt(holder);
        FinishSceneStart();
        return spawner;
    }
};

TEST_F(Spawner, ANewPickReplacesThePreviousItemOfItsKindAndSetsTheNewOneUp) {
    BS_GameManager& spawner = Spawns();
    spawner.SpawnTimeBomb(WeaponType::TimeBomb, 0);
    // A Ref turns false once its object is destroyed, which lets the test ask about the old bomb
    // after the swap; a plain pointer could not answer that.
    engine::Ref<BS_TimeBombHandler> first = spawner.currentTimeBomb();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "C4 Charge");
    // The countdown has to be running when the bomb is replaced, or the silence checked later
    // would prove nothing.
    first->StartCountDown();
    Seconds(2);

    spawner.SpawnTimeBomb(WeaponType::TimeBomb, 3);
    EXPECT_FALSE(first) << "the previous bomb is gone";
    BS_TimeBombHandler* second = spawner.currentTimeBomb();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "Pipe Bomb");
    EXPECT_EQ(BS_TimeBombHandler::Inst.Get(), second) << "set up for play";
    EXPECT_FLOAT_EQ(second->needleAngle(), -60);
    EXPECT_EQ(world.FindObjectsOfType<BS_TimeBombHandler>().size(), 1u);
    // Counted after the swap, so a single tick in the next twelve seconds could only come from a
    // countdown that outlived its bomb or from the new bomb, which was never started.
    const std::size_t ticks = HeardFrom("DigitalTick").size();
    Seconds(12);
    EXPECT_EQ(HeardFrom("DigitalTick").size(), ticks) << "the old countdown died with it";

    spawner.SpawnBomb(WeaponType::Garnade, 1);
    spawner.SpawnBomb(WeaponType::Garnade, 2);
    EXPECT_EQ(world.FindObjectsOfType<BS_BombHandler>().size(), 1u);
    EXPECT_EQ(spawner.currentBomb()->gameObject().name(), "Smoke Grenade");
    EXPECT_TRUE(spawner.currentTimeBomb()) << "a grenade leaves the time bomb alone";
}

TEST_F(Spawner, APickTheCatalogueDoesNotHoldRemovesTheOldItemAndBringsNothing) {
    BS_GameManager& spawner = Spawns();
    spawner.SpawnBomb(WeaponType::Garnade, 0);
    engine::Ref<BS_BombHandler> first = spawner.currentBomb();
    // The catalogue has no grenade 7. The old grenade is removed all the same, so a failed pick
    // leaves the player with none instead of the previous one.
    spawner.SpawnBomb(WeaponType::Garnade, 7);
    EXPECT_FALSE(first);
    EXPECT_EQ(spawner.currentBomb(), nullptr);
    spawner.SpawnBomb(WeaponType::TimeBomb, 0);
    EXPECT_EQ(spawner.currentBomb(), nullptr) << "a time bomb is no grenade";
}

TEST_F(Spawner, WhenTwoEntriesShareAnIdentityTheLastOneIsFound) {
    BS_GameManager& spawner = Spawns();
    // The copy goes to the end of the list, not to position 1, yet carries the same identity as
    // the entry there. The search therefore matches on what the prefab says it is, and a later
    // match wins over an earlier one.
    spawner.timeBombs.push_back(Prefab(kTimeBombFiles[1]));
    BS_TimeBombHandler* found = spawner.SearchTimeBomb(WeaponType::TimeBomb, 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, spawner.timeBombs.back()->root()->GetComponent<BS_TimeBombHandler>());
}

// ---- item buttons -------------------------------------------------------------------------

class ItemButtons : public Spawner {
protected:
    /// A list of three time-bomb buttons, the third locked, with their pictures and badges.
    std::vector<BS_ItemBtnHandler*> List() {
        // The picture table is adopted before the list, so it is already live when the buttons
        // come up and need their sprites.
        engine::GameObject& pictures = world.CreateTemplate("Pictures");
        auto& table = pictures.AddComponent<BS_SpritesManager>();
        table.spritesDataBase.resize(12);
        for (int i = 0; i < 3; ++i) {
            sprites_.push_back(std::make_shared<engine::Sprite>(
                "art/bomb" + std::to_string(i) + ".json", 100.0f, 100.0f, 100.0f));
            // Only row 11 is filled and the others stay empty, so a button that read a different
            // row would not find its picture.
            table.spritesDataBase[11].sprites.push_back(sprites_.back());
        }
        world.Adopt(pictures);
        engine::GameObject& list = world.CreateTemplate("List");
        std::vector<BS_ItemBtnHandler*> buttons;
        // No index is given to the buttons. Each works it out from its place among the list's
        // children, so the creation order here decides which item a button stands for.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& b =
                world.CreateTemplate("Button" + std::to_string(i), &list.transform());
            auto& handler = b.AddComponent<BS_ItemBtnHandler>();
            handler.itemType = WeaponType::TimeBomb;
            handler.item = &world.CreateTemplate("Picture", &b.transform());
            handler.item->AddComponent<engine::Image>();
            handler.adLogo = &world.CreateTemplate("Badge", &b.transform());
            handler.isAd = i == 2;
            buttons.push_back(&handler);
        }
        world.Adopt(list);
        return buttons;
    }
    std::vector<std::shared_ptr<const engine::Sprite>> sprites_;
};

TEST_F(ItemButtons, EachButtonIsTheItemAtItsPlaceInTheListWithThatItemsPicture) {
    Spawns();
    std::vector<BS_ItemBtnHandler*> buttons = List();
    // The buttons settle their index, picture and badge when they start, so a frame must pass
    // before any of these can be read.
    world.Step(kFrame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->itemIndex(), i);
        EXPECT_EQ(buttons[i]->item->GetComponent<engine::Image>()->sprite, sprites_[i]);
        EXPECT_EQ(buttons[i]->adLogo->activeSelf(), i == 2) << "the badge on the locked one";
    }
    buttons[1]->OnPress();
    EXPECT_EQ(BS_GameManager::Inst->currentTimeBomb()->gameObject().name(), "Dynamite Bundle");
    EXPECT_EQ(world.trace().Count("ads.rewarded"), 0u) << "a free item asks for no ad";
    EXPECT_EQ(HeardFrom("Click").size(), 1u);
}

TEST_F(ItemButtons, ALockedItemAsksForTheAdAndComesAtOnceKeepingItsBadge) {
    Spawns();
    std::vector<BS_ItemBtnHandler*> buttons = List();
    world.Step(kFrame);
    // The press does two things at once: it asks for the ad and spawns the item without waiting
    // for the outcome. Nothing is unlocked by it, so the badge and the stored state stay as they
    // were.
    buttons[2]->OnPress();
    const auto ads = world.trace().Named("ads.rewarded");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].data["placement"], "UnlockBomb");
    EXPECT_EQ(BS_GameManager::Inst->currentTimeBomb()->gameObject().name(), "Alarm Clock");
    EXPECT_TRUE(buttons[2]->adLogo->activeSelf());
    EXPECT_FALSE(PrefManager::IsWeaponUnlocked(WeaponType::TimeBomb, 2));
}

TEST_F(ItemButtons, OnlyAWatchedAdUnlocksTheItemForGoodAndTakesItsBadgeAway) {
    Spawns();
    std::vector<BS_ItemBtnHandler*> buttons = List();
    world.Step(kFrame);
    // RewardFor returns the callback that takes the ad's outcome. Calling it directly tests both
    // outcomes without running an ad: false changes nothing, true unlocks.
    BS_ItemBtnHandler::RewardFor(buttons[2], WeaponType::TimeBomb, 2)(false);
    EXPECT_TRUE(buttons[2]->isAd);
    EXPECT_TRUE(buttons[2]->adLogo->activeSelf());
    EXPECT_FALSE(PrefManager::IsWeaponUnlocked(WeaponType::TimeBomb, 2));
    BS_ItemBtnHandler::RewardFor(buttons[2], WeaponType::TimeBomb, 2)(true);
    EXPECT_FALSE(buttons[2]->isAd);
    EXPECT_FALSE(buttons[2]->adLogo->activeSelf());
    // The unlock is stored as 1 under the type name and the index joined by an underscore, here
    // "TimeBomb_2". Prefs must read the same state, or the two item lists would disagree.
    EXPECT_EQ(store.Get("TimeBomb_2").value_or(0), 1);
    EXPECT_TRUE(Prefs::IsWeaponUnlocked(WeaponType::TimeBomb, 2)) << "the item selection agrees";
}

TEST_F(ItemButtons, ARewardThatComesAfterTheListHasGoneStillUnlocksTheItem) {
    Spawns();
    std::vector<BS_ItemBtnHandler*> buttons = List();
    world.Step(kFrame);
    // The callback is made while the button exists and called after it is destroyed. It has to
    // unlock from the type and index it was given and cope with a button that is gone.
    auto reward = BS_ItemBtnHandler::RewardFor(buttons[2], WeaponType::TimeBomb, 2);
    world.Destroy(*world.FindPath("List"));
    // Lets the destruction take full effect before the reward arrives.
    world.Step(kFrame);
    reward(true);
    EXPECT_TRUE(PrefManager::IsWeaponUnlocked(WeaponType::TimeBomb, 2));
}

TEST_F(ItemButtons, AnItemUnlockedInTheItemSelectionShowsNoBadgeHere) {
    Spawns();
    // The unlock comes before the list is built because the buttons look it up as they start. List
    // marks the third one as an ad item, and the start must turn that off.
    PrefManager::UnlockWeapon(WeaponType::TimeBomb, 2);
    std::vector<BS_ItemBtnHandler*> buttons = List();
    world.Step(kFrame);
    EXPECT_FALSE(buttons[2]->isAd);
    EXPECT_FALSE(buttons[2]->adLogo->activeSelf());
    buttons[2]->OnPress();
    EXPECT_EQ(world.trace().Count("ads.rewarded"), 0u);
}

// ---- loading panel and ad holders ---------------------------------------------------------

TEST_F(Module, TheLoadingPanelStandsThreeSecondsWithTheMediumRectangleForTheFirstTwoAndAHalf) {
    engine::GameObject& panel = world.CreateObject("Loading");
    // Switched off before the component is added, so that its first showing happens at a moment
    // the test chooses and can time. The other show-and-hide tests do the same.
    panel.SetActive(false);
    panel.AddComponent<BS_LoadingManager>();
    FinishSceneStart();
    const double shown = world.time().time();
    panel.SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ads.mrec.show", "ads.mrec.position Top"}));
    // The two limits are separate: the ad goes at 2.5 seconds while the panel stays up until 3, so
    // the ad is gone before the screen beneath is revealed.
    RunUntil(shown + 2.5 - kFrame);
    EXPECT_EQ(world.trace().Count("ads.mrec.hide"), 0u);
    RunUntil(shown + 2.5);
    EXPECT_EQ(world.trace().Count("ads.mrec.hide"), 1u);
    RunUntil(shown + 3 - kFrame);
    EXPECT_TRUE(panel.activeSelf());
    RunUntil(shown + 3);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Module, ShownAgainBeforeItsTimeIsUpTheLoadingPanelStandsItsFullTimeAgain) {
    engine::GameObject& panel = world.CreateObject("Loading");
    panel.SetActive(false);
    panel.AddComponent<BS_LoadingManager>();
    FinishSceneStart();
    panel.SetActive(true);
    Seconds(1);
    panel.SetActive(false);
    Seconds(1);
    // The panel is first shown at 0, hidden at 1 and shown again at 2. A timer left from the first
    // showing would end at 3, only one second into the second, so checking at 2.9 seconds catches
    // it.
    const double again = world.time().time();
    panel.SetActive(true);
    RunUntil(again + 2.9);
    EXPECT_TRUE(panel.activeSelf()) << "the first showing's time does not take it down";
    RunUntil(again + 3);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Module, ABigBannerHolderShowsItsAdThreeSecondsInAndNeverAfterItsScreenHasGone) {
    engine::GameObject& screen = world.CreateObject("List");
    screen.SetActive(false);
    screen.AddComponent<BS_HandlingBigBanner>();
    FinishSceneStart();
    screen.SetActive(true);
    // Half a frame short of three seconds, the ad is not yet due; the single frame that follows
    // crosses the limit.
    Seconds(3 - kFrame / 2);
    EXPECT_EQ(world.trace().Count("ads.mrec.show"), 0u);
    Frames(1);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ads.mrec.show", "ads.mrec.position Top"}));
    world.trace().Clear();
    screen.SetActive(false);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"ads.mrec.hide"});
    screen.SetActive(true);
    Seconds(1);
    screen.SetActive(false);
    // Hiding the screen traces a hide event of its own, as checked above, so the trace is cleared
    // after the hide and not before.
    world.trace().Clear();
    Seconds(5);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{}) << "left before its ad came";
}

TEST_F(Module, TheBannerHiderHidesTheBannerWhileItsScreenShowsAndBringsItBackAtTheBottom) {
    engine::GameObject& screen = world.CreateObject("Loading");
    screen.SetActive(false);
    screen.AddComponent<BS_AdCallerReload>();
    FinishSceneStart();
    screen.SetActive(true);
    // No frame is stepped between the switch and the check: the banner must react in the same call
    // that shows or hides the screen.
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"ads.banner.hide"});
    world.trace().Clear();
    screen.SetActive(false);
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"ads.banner.show", "ads.banner.position Bottom"}));
}

// ---- the sliding list, the mute mark, the play controls -----------------------------------

TEST_F(Module, AListSlidesInFromItsStartToItsPlaceEachTimeItShows) {
    engine::GameObject& list = world.CreateObject("Content");
    list.SetActive(false);
    auto& rect = list.AddComponent<engine::RectTransform>();
    auto& slider = list.AddComponent<BS_UiSlider>();
    slider.startingPos = -1400;
    slider.targetPosition = -180;
    slider.content = &rect;
    FinishSceneStart();
    // The second showing starts with the list resting at -180 from the first, so it proves that
    // the position is reset to -1400 each time.
    for (int showing = 0; showing < 2; ++showing) {
        list.SetActive(true);
        EXPECT_EQ(rect.anchoredPosition.y, -1400);
        Seconds(0.3 - kFrame / 2);
        EXPECT_EQ(rect.anchoredPosition.y, -1400) << "it waits before it slides";
        float last = rect.anchoredPosition.y;
        for (int frame = 0; frame < 50; ++frame) {
            Frames(1);
            // Equality is allowed because the list stands still once it has arrived, and the 50
            // frames run on past that point. The check after the loop makes sure it did arrive.
            EXPECT_GE(rect.anchoredPosition.y, last) << "only ever upwards";
            last = rect.anchoredPosition.y;
        }
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -180);
        list.SetActive(false);
    }
}

TEST_F(Module, AMuteMarkShowsWheneverItsScreenAppearsWhileTheModuleIsMuted) {
    engine::GameObject& button = world.CreateObject("Sound");
    button.SetActive(false);
    engine::GameObject& mark = world.CreateObject("Cross", &button.transform());
    button.AddComponent<BS_AudioHandler>().cross = &mark;
    FinishSceneStart();
    // The mute is changed while the button is hidden, both here and on the way back. The mark can
    // therefore not depend on being told; it has to read the module's state as its screen appears.
    bank().SoundControl();
    ASSERT_TRUE(BS_SoundManager::SetSound());
    button.SetActive(true);
    EXPECT_TRUE(mark.activeSelf());
    button.SetActive(false);
    bank().SoundControl();
    button.SetActive(true);
    EXPECT_FALSE(mark.activeSelf());
}

TEST_F(Module, ThePlayControlsFadeOutUnpressableAndComeBackAtOnce) {
    engine::GameObject& holder = world.CreateTemplate("Screens");
    auto& screens = holder.AddComponent<BS_UIManager>();
    engine::GameObject& controls = world.CreateObject("Controls");
    auto& group = controls.AddComponent<engine::CanvasGroup>();
    screens.gamePlayCanvas = &controls;
    world.Adopt(holder);
    FinishSceneStart();
    screens.DisableGamePlayCanvas();
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    // The fade takes half a second, so this is the middle of it, with alpha strictly between 0 and
    // 1. Input was already off before the fade began.
    Seconds(0.25);
    EXPECT_GT(group.alpha(), 0);
    EXPECT_LT(group.alpha(), 1);
    screens.EnableGamePlayCanvas();
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_EQ(group.alpha(), 1);
    // Enabling sets alpha to 1 at once, but a fade still running would pull it down again. One
    // second is longer than what was left of it.
    Seconds(1);
    EXPECT_EQ(group.alpha(), 1) << "the fade that was under way is over";
    screens.DisableGamePlayCanvas();
    Seconds(0.5 + kFrame);
    EXPECT_EQ(group.alpha(), 0);
}

}  // namespace
