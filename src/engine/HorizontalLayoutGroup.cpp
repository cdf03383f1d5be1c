/*
 * Centres a row in two passes: the first adds up widths and counts children, the second places
 * each one from a running left edge. Both choose children through InRow, since a disagreement
 * would push the row off centre.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/Describer.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

void HorizontalLayoutGroup::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("spacing", &HorizontalLayoutGroup::spacing);
    d.Method("Layout", &HorizontalLayoutGroup::Layout);
}

void HorizontalLayoutGroup::OnEnable() {
    Layout();
}

void HorizontalLayoutGroup::Update() {
    Layout();
}

RectTransform* HorizontalLayoutGroup::InRow(const Transform& child) const {
    const GameObject& object = child.gameObject();
    // Tests the child's own flag, so its place doesn't depend on whether the group's ancestors are
    // active.
    return object.activeSelf() ? object.GetComponent<RectTransform>() : nullptr;
}

void HorizontalLayoutGroup::Layout() {
    float width = 0;
    int count = 0;
    for (const Transform* child : transform().children()) {
        if (const RectTransform* rect = InRow(*child)) {
            width += rect->sizeDelta.x;
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    // Widths 100 and 50 with spacing 10 make 160: left starts at -80, and pivots of 0.5 put the
    // children at -30 and 55.
    width += spacing * static_cast<float>(count - 1);
    // From the row's left end, measured from the group's middle.
    float left = -width / 2;
    for (const Transform* child : transform().children()) {
        RectTransform* rect = InRow(*child);
        if (!rect) {
            continue;
        }
        const float w = rect->sizeDelta.x;
        // The pivot sits on the anchor plus anchoredPosition, pivot.x of the width from the left.
        rect->anchoredPosition.x = left + w * rect->pivot.x;
        left += w + spacing;
    }
}

}  // namespace engine
