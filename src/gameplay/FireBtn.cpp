/*
 * Describes the four fields of a fire-mode button under their member names.
 */
#include "gameplay/FireBtn.h"

#include "engine/Describer.h"

void FireBtn::Describe(engine::BasicDescriber<FireBtn>& d) {
    d.Field("Name", &FireBtn::Name).Field("CheckBox", &FireBtn::CheckBox);
    d.Field("Parent", &FireBtn::Parent).Field("Toggle", &FireBtn::Toggle);
}
