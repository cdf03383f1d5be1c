/*
 * Builds a grid of item buttons from the catalogue once, then keeps it fitted to the area that
 * holds it. Awake creates the buttons and runs the first layout; OnEnable and Update compare the
 * area's size with the one recorded in laidOutIn_ and lay out again when they differ. No list of
 * buttons is stored: each layout finds them among the area's children by the name prefix they were
 * given.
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
    d.Field("MyPanelType", &TandemSelectionPanelManger::MyPanelType)
        .Field("buttonUnlockedValue", &TandemSelectionPanelManger::buttonUnlockedValue)
        .Field("itemButton", &TandemSelectionPanelManger::itemButton)
        .Field("itemsArea", &TandemSelectionPanelManger::itemsArea)
        .Field("comingSoon", &TandemSelectionPanelManger::comingSoon)
        .Field("columns", &TandemSelectionPanelManger::columns)
        .Within({1, 8})
        .Field("spacing", &TandemSelectionPanelManger::spacing)
        .Field("tallestButton", &TandemSelectionPanelManger::tallestButton)
        .Field("mostGrowth", &TandemSelectionPanelManger::mostGrowth)
        .Within({1, 3})
        .Field("widestGap", &TandemSelectionPanelManger::widestGap);
}

void TandemSelectionPanelManger::Awake() {
    MakeButtons();
}

// The designer's list wins wherever it has an entry, even a false one. With three entries, index 2
// reads the list and index 3 the catalogue. A negative index, or one past both, gives false.
bool TandemSelectionPanelManger::GetBtnUnlocked(int index) const {
    if (index >= 0 && index < static_cast<int>(buttonUnlockedValue.size())) {
        return buttonUnlockedValue[static_cast<std::size_t>(index)];
    }
    const auto& items = SpriteManager::Catalogue().Items(MyPanelType);
    return index >= 0 && index < static_cast<int>(items.size()) &&
           items[static_cast<std::size_t>(index)].unlockByDefault;
}

void TandemSelectionPanelManger::OnEnable() {
    // The screen may have changed while the panel was hidden.
    if (AreaChanged()) {
        LayOutButtons();
    }
}

void TandemSelectionPanelManger::Update() {
    if (AreaChanged()) {
        LayOutButtons();
    }
}

bool TandemSelectionPanelManger::AreaChanged() const {
    const engine::RectTransform* area = itemsArea.Get();
    // A negative width means no layout has run yet; it stays so for a kind without items, because
    // MakeButtons returns before laying out.
    if (!area || laidOutIn_.x < 0) {
        return false;
    }
    const engine::Rect room = engine::RectTransform::PlacementOf(area->gameObject()).rect;
    return room.width != laidOutIn_.x || room.height != laidOutIn_.y;
}

void TandemSelectionPanelManger::MakeButtons() {
    const int count = static_cast<int>(SpriteManager::Catalogue().Items(MyPanelType).size());
    if (comingSoon) {
        // Comes before the early return, so the notice is switched on or off even when the
        // template or the area is missing.
        comingSoon->SetActive(count == 0);
    }
    engine::RectTransform* area = itemsArea.Get();
    if (!itemButton || !area || count == 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& button = world().CloneTemplate(*itemButton, &area->transform());
        // LayOutButtons picks its children by this prefix; changed here alone, the buttons would
        // never be placed.
        button.name("Item" + std::to_string(i));
        if (auto* handler = button.GetComponent<MS_SelectionButtonHandler>()) {
            handler->MyWeaponType = MyPanelType;
        }
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            // With both anchors on one point, sizeDelta is the button's own size, and positions
            // count from the area's top-left corner.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        }
        button.SetActive(true);
        world().Adopt(button, &area->transform());
    }
    LayOutButtons();
}

void TandemSelectionPanelManger::LayOutButtons() {
    engine::RectTransform* area = itemsArea.Get();
    if (!area) {
        return;
    }
    std::vector<engine::RectTransform*> buttons;
    for (engine::Transform* child : area->transform().children()) {
        if (child->gameObject().name().starts_with("Item")) {
            if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
                buttons.push_back(rect);
            }
        }
    }
    const engine::Rect placed = engine::RectTransform::PlacementOf(area->gameObject()).rect;
    laidOutIn_ = {placed.width, placed.height};
    const int count = static_cast<int>(buttons.size());
    if (count == 0) {
        return;
    }
    // Rounds up so a part-filled last row counts: 5 items in 2 columns give (5 + 1) / 2 = 3 rows.
    // Needs columns to be at least 1.
    const int rows = (count + columns - 1) / columns;
    const float width =
        (placed.width - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // The list is drawn for the reference screen; the height a taller phone adds goes first to
    // the cards, which grow up to mostGrowth times their reference height, then to the gaps
    // between the rows, up to widestGap. What is left stays under the last row, as on the
    // reference screen.
    const float designed = engine::RectTransform::PlacementOn(
                               area->gameObject(), engine::WorldSettings::kReferenceScreen)
                               .rect.height;
    const float base =
        std::min(tallestButton,
                 (designed - spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    const float extra = std::max(0.0f, placed.height - designed);
    float height = base;
    float gap = spacing.y;
    if (extra > 0) {
        // Say 3 rows, base 440, spacing 40, 600 extra and growth 1.4: the height is min(640, 616)
        // = 616, which uses 528, and the remaining 72 widens each of the two gaps by 36, to 76.
        height = std::min(base + extra / static_cast<float>(rows), base * mostGrowth);
        const float rest = extra - (height - base) * static_cast<float>(rows);
        // A single row has no gap, and rows - 1 would divide by zero.
        if (rows > 1) {
            gap = std::min(spacing.y + rest / static_cast<float>(rows - 1),
                           std::max(spacing.y, widestGap));
        }
    }
    for (int i = 0; i < count; ++i) {
        engine::RectTransform& rect = *buttons[static_cast<std::size_t>(i)];
        rect.sizeDelta = {width, height};
        // Fills row by row: item 3 of a two-column grid has 3 % 2 = 1 and 3 / 2 = 1, so second
        // column, second row. Y is negated because rows go down from the top.
        rect.anchoredPosition = {static_cast<float>(i % columns) * (width + spacing.x),
                                 -static_cast<float>(i / columns) * (height + gap)};
    }
}
