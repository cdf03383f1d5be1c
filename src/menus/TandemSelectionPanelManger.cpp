/*
 * Fills one kind's panel with buttons when it wakes, sized and placed from the number of catalogue
 * items. The count comes through SpriteManager, so its table must be awake first; otherwise the
 * count is 0 and no buttons are made. GetBtnUnlocked works apart from the buttons and answers from
 * the panel's list or the catalogue.
 */
#include "menus/TandemSelectionPanelManger.h"

#include <algorithm>
#include <string>

#include "engine/ContentLimits.h"
#include "engine/Describer.h"
#include "engine/World.h"
#include "menus/MS_SelectionButtonHandler.h"
#include "menus/SpriteManager.h"

void TandemSelectionPanelManger::Describe(engine::Describer& d) {
    Component::Describe(d);
    // The declared range for `columns` leaves out 0, by which MakeButtons would divide.
    d.Field("MyPanelType", &TandemSelectionPanelManger::MyPanelType)
        .Field("buttonUnlockedValue", &TandemSelectionPanelManger::buttonUnlockedValue)
        .Field("itemButton", &TandemSelectionPanelManger::itemButton)
        .Field("itemsArea", &TandemSelectionPanelManger::itemsArea)
        .Field("comingSoon", &TandemSelectionPanelManger::comingSoon)
        .Field("columns", &TandemSelectionPanelManger::columns)
        .Within({1, 8})
        .Field("spacing", &TandemSelectionPanelManger::spacing)
        .Field("tallestButton", &TandemSelectionPanelManger::tallestButton);
}

void TandemSelectionPanelManger::Awake() {
    MakeButtons();
}

// The panel's list wins wherever it has an entry, even a false one. With two entries, index 1
// reads the list and index 2 the item's own flag; a negative index gives false.
bool TandemSelectionPanelManger::GetBtnUnlocked(int index) const {
    if (index >= 0 && index < static_cast<int>(buttonUnlockedValue.size())) {
        return buttonUnlockedValue[static_cast<std::size_t>(index)];
    }
    const auto& items = SpriteManager::Catalogue().Items(MyPanelType);
    return index >= 0 && index < static_cast<int>(items.size()) &&
           items[static_cast<std::size_t>(index)].unlockByDefault;
}

void TandemSelectionPanelManger::MakeButtons() {
    const int count = static_cast<int>(SpriteManager::Catalogue().Items(MyPanelType).size());
    // Set before the early return below, so that a kind without items still gets its notice.
    if (comingSoon) {
        comingSoon->SetActive(count == 0);
    }
    engine::RectTransform* area = itemsArea.Get();
    if (!itemButton || !area || count == 0) {
        return;
    }
    // Rounds up so a part-filled row counts: 5 items in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const engine::Vector2 room = area->sizeDelta;
    // Gaps lie only between buttons, so there is one fewer than columns: 1000 wide with a gap of
    // 40 and 2 columns gives (1000 - 40) / 2 = 480.
    const float width =
        (room.x - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float height =
        std::min(tallestButton,
                 (room.y - spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& button = world().CloneTemplate(*itemButton, &area->transform());
        button.name("Item" + std::to_string(i));
        if (auto* handler = button.GetComponent<MS_SelectionButtonHandler>()) {
            handler->MyWeaponType = MyPanelType;
        }
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            // Anchors and pivot share the top-left corner, so positions count from there and rows
            // go down as negative y. Item 3 in 2 columns is in column 1, row 1.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
            rect->sizeDelta = {width, height};
            rect->anchoredPosition = {static_cast<float>(i % columns) * (width + spacing.x),
                                      -static_cast<float>(i / columns) * (height + spacing.y)};
        }
        // Activated only after its kind and rectangle are set.
        button.SetActive(true);
        world().Adopt(button, &area->transform());
    }
}
