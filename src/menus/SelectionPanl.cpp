/*
 * Registers the artwork record's three members with the describer, each under its own member name.
 */
#include "menus/SelectionPanl.h"

#include "engine/Describer.h"

void SelectionPanl::Describe(engine::BasicDescriber<SelectionPanl>& d) {
    d.Field("tittleSprite", &SelectionPanl::tittleSprite)
        .Field("ButtonSprites", &SelectionPanl::ButtonSprites)
        .Field("SelectionButtonTittles", &SelectionPanl::SelectionButtonTittles);
}
