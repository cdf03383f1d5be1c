#pragma once

#include "engine/Component.h"

namespace engine {

class RectTransform;

/// Lays its active children out in a row across its middle, in sibling order and `spacing`
/// apart, so a child switched off leaves no gap and the row stays centred. Only the children's
/// x moves: each is anchored at the middle of the group across (anchor x 0.5) and is as wide as
/// its sizeDelta.x. The row is laid out when the group comes on and every frame after, so a
/// child switched on or off before the frame's every-frame calls is in its place when the
/// frame is drawn.
class HorizontalLayoutGroup : public Component {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    /// Pixels between neighbours.
    float spacing = 0;

    static void Describe(Describer& d);

    void OnEnable() override;
    void Update() override;

    /// Places the active children now.
    void Layout();

private:
    /// The child's rectangle when it takes a place in the row.
    RectTransform* InRow(const Transform& child) const;
};

}  // namespace engine
