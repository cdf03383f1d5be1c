/*
 * Adds the smoking module's component types to the engine's registry, which lets scene content
 * create them by type name. A new component here needs both its header above and its own line in
 * the function.
 */
#include "smoking/SmokingRegistry.h"

#include "engine/ComponentRegistry.h"
#include "smoking/AshBurning.h"
#include "smoking/BS_AshBurning.h"
#include "smoking/LighterUiSlider.h"
#include "smoking/SS_AdCallerReload.h"
#include "smoking/SS_AshBurning.h"
#include "smoking/SS_CigarHandler.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_GameManager.h"
#include "smoking/SS_ItemBtnHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_LighterTop.h"
#include "smoking/SS_LighterUiSlider.h"
#include "smoking/SS_LoadingManager.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_SoundManager.h"
#include "smoking/SS_SpritesManager.h"
#include "smoking/SS_UIManager.h"
#include "smoking/SS_VapeHandler.h"
#include "smoking/SmokingTabs.h"

// SS_SmokingItem is not in the list because its Reload is pure virtual, so no object of that type
// can exist. AshBurning, SS_AshBurning and BS_AshBurning are separate types in spite of their
// names, as are the two lighter sliders, so one entry does not cover another.
void RegisterSmokingComponents(engine::ComponentRegistry& registry) {
    registry.Add<SS_SoundManager>();
    registry.Add<SS_AshBurning>();
    registry.Add<AshBurning>();
    registry.Add<BS_AshBurning>();
    registry.Add<SS_CigaretteHandler>();
    registry.Add<SS_CigarHandler>();
    registry.Add<SS_PipeHandler>();
    registry.Add<SS_VapeHandler>();
    registry.Add<SS_LighterHandler>();
    registry.Add<SS_LighterTop>();
    registry.Add<SS_GameManager>();
    registry.Add<SS_ItemBtnHandler>();
    registry.Add<SS_SpritesManager>();
    registry.Add<SS_LoadingManager>();
    registry.Add<SS_LighterUiSlider>();
    registry.Add<LighterUiSlider>();
    registry.Add<SS_AdCallerReload>();
    registry.Add<SS_UIManager>();
    registry.Add<SmokingTabs>();
}
