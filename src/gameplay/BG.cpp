/*
 * Exposes both fields of a background under their member names.
 */
#include "gameplay/BG.h"

#include "engine/Describer.h"

void BG::Describe(engine::BasicDescriber<BG>& d) {
    d.Field("sprite", &BG::sprite).Field("unlockedByDefault", &BG::unlockedByDefault);
}
