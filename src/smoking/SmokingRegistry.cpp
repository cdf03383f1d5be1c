#include "smoking/SmokingRegistry.h"

#include "engine/ComponentRegistry.h"
#include "smoking/SS_CigaretteHandler.h"
#include "smoking/SS_LighterHandler.h"
#include "smoking/SS_PipeHandler.h"
#include "smoking/SS_SoundManager.h"

void RegisterSmokingComponents(engine::ComponentRegistry& registry) {
    registry.Add<SS_SoundManager>();
    registry.Add<SS_LighterHandler>();
    registry.Add<SS_CigaretteHandler>();
    registry.Add<SS_PipeHandler>();
}
