/*
 * Runs the smoking module as a whole: item buttons ask SS_GameManager for an item, it creates one
 * from its catalogue, and the tests check the item in hand, its sounds, meters and panels. An item
 * is known by its index, which has to agree in three places: the button's place in its list, the
 * prefab's place in the catalogue and the picture's place in its row. Objects are built as
 * templates and adopted once their fields are filled in, so they wake fully set up. The later
 * tests cover the loading panel, the sliding list, the ads of a reload screen and the lighter's
 * buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmokingWorld.h"
#include "ads/TQ_AdsManager.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/ContentLoader.h"
#include "engine/Tweens.h"
#include "smoking/SS_AdCallerReload.h"
#include "smoking/SS_ItemBtnHandler.h"
#include "smoking/SS_LighterUiSlider.h"
#include "smoking/SS_LoadingManager.h"
#include "smoking/SS_SpritesManager.h"

namespace {

/// The smoking module around the gameplay controller: its spawner with the shipped catalogue,
/// its picture table, and item buttons made as the module's lists have them.
class TheModule : public SmokingWorld {
protected:
    // Builds the module before any button exists, since a button takes its picture from the table
    // and its item from the catalogue. The order of the names below fixes the indexes:
    // "meerschaum" stands third among the pipes and so is pipe 2.
    TheModule() : assets_(PRANK_CONTENT_DIR) {
        engine::GameObject& holder = world.CreateTemplate("Module");
        module = &holder.AddComponent<SS_GameManager>();
        module->cigarettes = Load({"classic_red", "menthol_breeze", "slim_gold", "black_clove"});
        module->cigars = Load({"havana_robusto", "cheroot"});
        module->pipes = Load({"churchwarden", "briar_bent", "meerschaum"});
        module->vapes = Load({"pod_mini", "box_mod", "pen_stick"});
        module->lighters = Load({"chrome_flip", "brass_classic", "black_matte", "jet_torch"});
        // The cigars are given the cigarette's meter, and the object that carries it as the bar to
        // colour.
        module->cigarInhaleMeter = cigaretteMeter;
        module->cigarInhaleBarColor = &cigaretteMeter->gameObject();
        module->cigarDrainPer = 30;
        world.Adopt(holder);
        auto& pictures = world.CreateObject("Sprites").AddComponent<SS_SpritesManager>();
        pictures.spritesDataBase.resize(15);
        // Fills just the rows the tests' buttons look in and leaves the others empty. Row and
        // place are written into the path, so a wrong lookup shows in the failure: picture 2 of
        // row 6 is "art/6_2.json".
        for (int row : {1, 4, 6, 13, SS_SpritesManager::kCigarRow}) {
            for (int i = 0; i < 4; ++i) {
                pictures.spritesDataBase[static_cast<std::size_t>(row)].sprites.push_back(
                    std::make_shared<engine::Sprite>(
                        "art/" + std::to_string(row) + "_" + std::to_string(i) + ".json", 10.0f,
                        10.0f, 100.0f));
            }
        }
        Frames(1);
    }

    // Keeps the order of `names`, because a prefab's position in the result is the index of its
    // item.
    std::vector<std::shared_ptr<const engine::Prefab>> Load(std::vector<std::string> names) {
        std::vector<std::shared_ptr<const engine::Prefab>> out;
        for (const std::string& name : names) {
            engine::ContentLoader loader(world, assets_);
            out.push_back(loader.LoadPrefab("prefabs/smoking/" + name + ".json"));
        }
        return out;
    }

    /// A list of item buttons of one kind; the button's place among them is its item.
    std::vector<SS_ItemBtnHandler*> List(WeaponType kind, int count, bool cigar = false) {
        engine::GameObject& list = world.CreateObject("List");
        std::vector<SS_ItemBtnHandler*> out;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& button = world.CreateTemplate("Item", &list.transform());
            auto& handler = button.AddComponent<SS_ItemBtnHandler>();
            handler.itemType = kind;
            handler.cigar = cigar;
            engine::GameObject& picture = world.CreateTemplate("Picture", &button.transform());
            picture.AddComponent<engine::Image>();
            handler.item = &picture;
            // The button wakes here, with its kind, cigar flag and picture already set. Adopting
            // the buttons in loop order gives button `i` place `i` in the list.
            world.Adopt(button, &list.transform());
            out.push_back(&handler);
        }
        Frames(1);
        return out;
    }

    // Counts the components of one type in the world, which shows an item left behind where the
    // module's own pointer would show just the latest.
    template <class T>
    int Live() {
        return static_cast<int>(world.FindObjectsOfType<T>().size());
    }

    SS_GameManager* module = nullptr;

private:
    engine::AssetLibrary assets_;
};

TEST_F(TheModule, TheThirdPipeButtonCreatesPipeTwoAndShowsPictureTwoOfTheirRow) {
    std::vector<SS_ItemBtnHandler*> pipes = List(WeaponType::Pipes, 3);
    // The index comes from the button's place in the list; the test never sets it.
    EXPECT_EQ(pipes[2]->itemIndex(), 2);
    EXPECT_EQ(pipes[2]->item->GetComponent<engine::Image>()->sprite->path(), "art/6_2.json");
    pipes[2]->OnPress();
    ASSERT_TRUE(module->currentPipe());
    EXPECT_EQ(module->currentPipe()->itemIndex, 2);
    EXPECT_EQ(module->currentPipe()->gameObject().name(), "Meerschaum");
    // The pipe can be reached through its static Inst and through the module, and both must lead
    // to the same object.
    EXPECT_EQ(SS_PipeHandler::Inst.Get(), module->currentPipe().Get());
    EXPECT_TRUE(ui->gamePlayPipe->activeSelf()) << "the pipe shows its panel";
}

TEST_F(TheModule, EveryButtonOfEveryListCreatesItsOwnItem) {
    struct Row {
        WeaponType kind;
        int count;
        bool cigar;
    };
    // Cigars have the same WeaponType as cigarettes and differ by the flag alone, so the choice of
    // `made` below has to test `cigar` before the kind.
    for (const Row row : {Row{WeaponType::Ciggrates, 4, false}, Row{WeaponType::Ciggrates, 2, true},
                          Row{WeaponType::Pipes, 3, false}, Row{WeaponType::Vapes, 3, false},
                          Row{WeaponType::Lighters, 4, false}}) {
        std::vector<SS_ItemBtnHandler*> buttons = List(row.kind, row.count, row.cigar);
        for (int i = 0; i < row.count; ++i) {
            buttons[static_cast<std::size_t>(i)]->OnPress();
            Frames(1);
            // The handlers are different types, so each branch is cast to their common base to
            // give the conditional one type.
            const SS_SmokingItem* made =
                row.cigar ? static_cast<SS_SmokingItem*>(module->currentCigar().Get())
                : row.kind == WeaponType::Ciggrates
                    ? static_cast<SS_SmokingItem*>(module->currentCigarette().Get())
                : row.kind == WeaponType::Pipes
                    ? static_cast<SS_SmokingItem*>(module->currentPipe().Get())
                : row.kind == WeaponType::Vapes
                    ? static_cast<SS_SmokingItem*>(module->currentVape().Get())
                    : static_cast<SS_SmokingItem*>(module->currentLighter().Get());
            // Stops the test here, as the checks below dereference the pointer.
            ASSERT_NE(made, nullptr) << static_cast<int>(row.kind) << " " << i;
            EXPECT_EQ(made->itemIndex, i);
            EXPECT_EQ(made->itemType, row.kind);
        }
    }
}

TEST_F(TheModule, ANewItemTakesThePlaceOfTheOneBeforeWhateverItsKind) {
    std::vector<SS_ItemBtnHandler*> cigarettes = List(WeaponType::Ciggrates, 2);
    std::vector<SS_ItemBtnHandler*> lighters = List(WeaponType::Lighters, 1);
    cigarettes[0]->OnPress();
    Frames(1);
    // The second press replaces the cigarette with a new one, so the count has to stay at one and
    // Inst has to follow to the new cigarette.
    cigarettes[0]->OnPress();
    Frames(1);
    EXPECT_EQ(Live<SS_CigaretteHandler>(), 1) << "the same button twice: still one in hand";
    EXPECT_EQ(SS_CigaretteHandler::Inst.Get(), module->currentCigarette().Get());
    lighters[0]->OnPress();
    Frames(1);
    EXPECT_EQ(Live<SS_CigaretteHandler>(), 0);
    EXPECT_EQ(Live<SS_LighterHandler>(), 1);
    // Inst must come out empty once its object is gone, or a later reload would reach for a
    // destroyed cigarette.
    EXPECT_FALSE(SS_CigaretteHandler::Inst) << "nothing reloads a cigarette that is gone";
}

TEST_F(TheModule, ACigarBurnsAtTheModulesRateOnTheModulesMeter) {
    std::vector<SS_ItemBtnHandler*> cigars = List(WeaponType::Ciggrates, 1, true);
    cigars[0]->OnPress();
    Frames(1);
    SS_CigarHandler& cigar = *module->currentCigar();
    // With no rate of its own the cigar falls back on the module's 30. InitializeCigar() is called
    // again because the rate is taken there, as `_drainPer` shows.
    cigar.ownDrainPer = 0;
    cigar.InitializeCigar();
    EXPECT_EQ(cigar._drainPer, 30);
    EXPECT_EQ(cigar._inhaleMeter.Get(), cigaretteMeter);
    Seconds(2);
    // 0.0025 x 30 a second.
    EXPECT_NEAR(SS_CigarHandler::kFullLength - cigar.BodyY(), 0.15f, 0.005f);
}

TEST_F(TheModule, ACigarBreathesOnceADrawAndItsMeterIsWhiteAgainForTheNext) {
    std::vector<SS_ItemBtnHandler*> cigars = List(WeaponType::Ciggrates, 1, true);
    cigars[0]->OnPress();
    Frames(1);
    SS_CigarHandler& cigar = *module->currentCigar();
    // Leaves out the sounds of the cigar's creation, so the counts below belong to the draws.
    world.trace().Clear();
    const engine::Image& bar = *cigaretteMeter->gameObject().GetComponent<engine::Image>();
    Hold();
    Seconds(1.5);
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 1) << "the breath is not restarted every step";
    EXPECT_TRUE(Playing(SS_SoundManager::kInhale));
    // 6.5 s of holding in all, long enough for the draw to end in a cough, which the next steps
    // depend on.
    Seconds(5);
    ASSERT_EQ(Plays(SS_SoundManager::kCough), 1);
    Release();
    Seconds(0.2);
    EXPECT_EQ(bar.color, (engine::Color{1, 0, 0, 1})) << "red while a full draw empties";
    Seconds(3);
    // A cigar burnt to its end could not show a second draw, so the test stops if this one is
    // finished.
    ASSERT_FALSE(cigar.isComplete);
    Hold();
    Frames(3);
    EXPECT_EQ(bar.color, engine::Color::White());
    // A total over both draws: one breath for each.
    EXPECT_EQ(Plays(SS_SoundManager::kInhale), 2);
}

TEST_F(TheModule, TheReloadButtonGivesTheItemInHandAFreshStart) {
    std::vector<SS_ItemBtnHandler*> vapes = List(WeaponType::Vapes, 1);
    vapes[0]->OnPress();
    Frames(1);
    SS_VapeHandler& vape = *module->currentVape();
    // Puts the battery far below empty at once instead of waiting for it to run down; the frames
    // after it let the vape notice and raise its panel.
    controller->UpdateVapeBattery = -700;
    Frames(3);
    ASSERT_TRUE(vape.isReload);
    ASSERT_TRUE(reloadPipe->activeSelf());
    // The refill of the item comes first and the return from the panel second, the same order as
    // for the lighter's recharge.
    module->ReloadCurrent();
    ui->ReloadSmokingPanel();
    Frames(3);
    EXPECT_FALSE(vape.isReload);
    EXPECT_FALSE(reloadPipe->activeSelf());
}

TEST_F(TheModule, TheLoadingPanelHoldsTheItemsForThreeSeconds) {
    engine::GameObject& panel = world.CreateTemplate("Loading");
    panel.AddComponent<SS_LoadingManager>();
    world.Adopt(panel);
    // No frame has passed yet: the flag is up as soon as the panel wakes, so the items are held
    // from the start.
    EXPECT_TRUE(MS_GameManger::LoadingOn);
    Seconds(2.9);
    EXPECT_TRUE(MS_GameManger::LoadingOn);
    EXPECT_TRUE(panel.activeSelf());
    // 2.9 s and then 3.1 s: the two checks close in on the three seconds from both sides.
    Seconds(0.2);
    EXPECT_FALSE(MS_GameManger::LoadingOn);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(TheModule, AListSlidesIntoPlaceEachTimeItIsShown) {
    engine::GameObject& canvas = *world.FindPath("Canvas");
    engine::GameObject& list = world.CreateTemplate("List", &canvas.transform());
    list.AddComponent<engine::RectTransform>();
    auto& slider = list.AddComponent<SS_LighterUiSlider>();
    engine::GameObject& content = world.CreateTemplate("Content", &list.transform());
    auto& rect = content.AddComponent<engine::RectTransform>();
    // The place the slide starts from, which has to be set before the adoption wakes the slider.
    rect.anchoredPosition = {0, -440};
    slider.content = &rect;
    world.Adopt(list, &canvas.transform());
    // Read at 0.45 s, 0.95 s and 1.45 s: before the slide, in the middle of it and after its end.
    Seconds(0.45);
    EXPECT_EQ(rect.anchoredPosition.y, -440) << "it waits half a second";
    Seconds(0.5);
    EXPECT_GT(rect.anchoredPosition.y, -440);
    EXPECT_LT(rect.anchoredPosition.y, SS_LighterUiSlider::kRestY);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, SS_LighterUiSlider::kRestY);
    list.SetActive(false);
    list.SetActive(true);
    // Checked with no frame in between: showing the list puts the content back at its start at
    // once, so it does not flash in its resting place.
    EXPECT_EQ(rect.anchoredPosition.y, -440) << "shown again, it slides in again";
    Seconds(1.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, SS_LighterUiSlider::kRestY);
}

TEST_F(TheModule, AReloadScreenAsksForAnInterstitialAndHoldsTheTopRectangle) {
    // The ads manager has to stand before the holder is adopted, because the holder asks for its
    // ad as it wakes; the events are read straight afterwards, without a frame.
    world.CreateObject("Ads").AddComponent<TQ_AdsManager>();
    engine::GameObject& holder = world.CreateTemplate("ReloadHolder");
    holder.AddComponent<SS_AdCallerReload>().adPlacement = "SmokingReloadCigarette";
    world.Adopt(holder);
    const auto asked = Events("ads.interstitial");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["placement"], "SmokingReloadCigarette");
    EXPECT_EQ(Events("ads.mrec.show").size(), 1u);
    EXPECT_EQ(Events("ads.mrec.position").back()["position"], "Top");
    // Hiding the screen must also take its rectangle down, or it would stay over the game.
    holder.SetActive(false);
    EXPECT_EQ(Events("ads.mrec.hide").size(), 1u);
}

TEST_F(TheModule, TheOpenAndCloseButtonsMoveTheLidWithOneClickEach) {
    std::vector<SS_ItemBtnHandler*> lighters = List(WeaponType::Lighters, 1);
    lighters[0]->OnPress();
    Frames(2);
    world.trace().Clear();
    module->LighterOpen();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(SS_LighterTop::Inst->transform().position().x, SS_LighterTop::kOpenX);
    EXPECT_EQ(Plays(SS_SoundManager::kLidClick), 1);
    // The flame lights with the flint's strike over it.
    std::vector<std::string> clips;
    for (const auto& played : Events("sound.play")) {
        clips.push_back(played["clip"]);
    }
    // The order matters too: flame and strike sound when the lid passes the threshold, and the
    // click comes last, when the lid reaches its open end.
    EXPECT_EQ(clips, (std::vector<std::string>{"chrome_flip_flame", "chrome_flip_strike",
                                               "chrome_flip_click"}));
    module->LighterClose();
    Seconds(0.4);
    EXPECT_EQ(SS_LighterTop::Inst->transform().position().x, 0);
    // One more than after the opening: shutting clicks once as well.
    EXPECT_EQ(Plays(SS_SoundManager::kLidClick), 2);
    EXPECT_FALSE(Playing(SS_SoundManager::kFlame));
}

}  // namespace
