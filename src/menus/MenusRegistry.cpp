/*
 * Adds the menus' component types to the registry the caller passes in, one Add for each type. It
 * keeps no state of its own, so the caller decides when the types are added and to which registry.
 */
#include "menus/MenusRegistry.h"

#include "engine/ComponentRegistry.h"
#include "menus/BGSelectionButtonHandler.h"
#include "menus/LightSaberSelectionButtonHandler.h"
#include "menus/LoadingBarFill.h"
#include "menus/LoadingManager.h"
#include "menus/LoadingPanelManager.h"
#include "menus/MS_SelectionButtonHandler.h"
#include "menus/ModeSelectionButton.h"
#include "menus/ModuleSelectionButton.h"
#include "menus/OffAnim.h"
#include "menus/OnAnim.h"
#include "menus/PanelManager.h"
#include "menus/SelectionHandler.h"
#include "menus/SetStarting_pos.h"
#include "menus/SpriteManager.h"
#include "menus/TandemSelectionPanelManger.h"
#include "menus/WeaponTypeSelectionManger.h"
#include "menus/offObject.h"

// The type is the template argument and nothing else is passed, so each class must be declared by
// one of the headers above. A new component here needs both its include and its Add line.
void RegisterMenusComponents(engine::ComponentRegistry& registry) {
    registry.Add<PanelManager>();
    registry.Add<OnAnim>();
    registry.Add<OffAnim>();
    registry.Add<offObject>();
    registry.Add<SetStarting_pos>();
    registry.Add<BGSelectionButtonHandler>();
    registry.Add<WeaponTypeSelectionManger>();
    registry.Add<ModeSelectionButton>();
    registry.Add<ModuleSelectionButton>();
    registry.Add<LoadingManager>();
    registry.Add<LoadingBarFill>();
    registry.Add<SelectionHandler>();
    registry.Add<TandemSelectionPanelManger>();
    registry.Add<MS_SelectionButtonHandler>();
    registry.Add<SpriteManager>();
    registry.Add<LoadingPanelManager>();
    registry.Add<LightSaberSelectionButtonHandler>();
}
