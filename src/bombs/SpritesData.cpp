/*
 * Names the row's two fields so that content can fill them.
 */
#include "bombs/SpritesData.h"

#include "engine/Describer.h"

void SpritesData::Describe(engine::BasicDescriber<SpritesData>& d) {
    d.Field("item", &SpritesData::item).Field("sprites", &SpritesData::sprites);
}
