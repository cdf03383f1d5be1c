/*
 * Connects the bomb classes to the engine's two lookup tables. One function adds component types
 * to the registry it is given; the other files static values under "Class.Field" names, through
 * which they can be read and written as data. Both must run before anything looks these names up.
 */
#include "bombs/BombsRegistry.h"

#include "bombs/BS_AdCallerReload.h"
#include "bombs/BS_AudioHandler.h"
#include "bombs/BS_BombHandler.h"
#include "bombs/BS_GameManager.h"
#include "bombs/BS_HandlingBigBanner.h"
#include "bombs/BS_ItemBtnHandler.h"
#include "bombs/BS_LoadingManager.h"
#include "bombs/BS_SoundManager.h"
#include "bombs/BS_SpritesManager.h"
#include "bombs/BS_TimeBombHandler.h"
#include "bombs/BS_TriggerBomb.h"
#include "bombs/BS_UIManager.h"
#include "bombs/BS_UiSlider.h"
#include "bombs/BlastFlare.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldCodec.h"
#include "engine/StaticFields.h"

void RegisterBombsComponents(engine::ComponentRegistry& registry) {
    registry.Add<BS_TimeBombHandler>();
    registry.Add<BS_BombHandler>();
    registry.Add<BS_TriggerBomb>();
    registry.Add<BS_SoundManager>();
    registry.Add<BS_GameManager>();
    registry.Add<BS_UIManager>();
    registry.Add<BS_ItemBtnHandler>();
    registry.Add<BS_SpritesManager>();
    registry.Add<BS_LoadingManager>();
    registry.Add<BS_HandlingBigBanner>();
    registry.Add<BS_UiSlider>();
    registry.Add<BS_AudioHandler>();
    registry.Add<BS_AdCallerReload>();
    registry.Add<BlastFlare>();
}

void RegisterBombsStatics() {
    // A plain static variable is registered directly, while the sound setting below sits behind
    // functions and needs a getter and setter pair.
    engine::StaticFields::RegisterVariable("BS_BombHandler.IsTriggered",
                                           BS_BombHandler::IsTriggered);
    engine::StaticFields::Register("BS_SoundManager.SetSound",
                                   {[] { return nlohmann::json(BS_SoundManager::SetSound()); },
                                    [](const nlohmann::json& j) {
                                        // Gives the setter a defined value, false, should Read
                                        // leave the variable untouched.
                                        bool muted = false;
                                        engine::detail::NoContext none;
                                        engine::FieldCodec<bool>::Read(j, muted, none);
                                        // Going through SetSound rather than writing a field keeps
                                        // this path the same as a change made in code.
                                        BS_SoundManager::SetSound(muted);
                                    }});
}
