/*
 * Registers the picture list under the name "ButtonSprites" for its describer.
 */
#include "menus/ModeSelecionSprites.h"

#include "engine/Describer.h"

void ModeSelecionSprites::Describe(engine::BasicDescriber<ModeSelecionSprites>& d) {
    d.Field("ButtonSprites", &ModeSelecionSprites::ButtonSprites);
}
