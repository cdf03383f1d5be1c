#include "menus/MenusRegistry.h"

#include "engine/ComponentRegistry.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/MenuShortcut.h"
#include "menus/OffAnim.h"
#include "menus/OnAnim.h"
#include "menus/PanelManager.h"
#include "menus/SetStarting_pos.h"
#include "menus/offObject.h"

void RegisterMenusComponents(engine::ComponentRegistry& registry) {
    registry.Add<PanelManager>();
    registry.Add<OnAnim>();
    registry.Add<OffAnim>();
    registry.Add<offObject>();
    registry.Add<SetStarting_pos>();
    registry.Add<BGSelectionButtonHandler>();
    registry.Add<MenuShortcut>();
}
